#!/usr/bin/env bash
# Checks the MSI the way school IT deploys it, under Wine in a private prefix: a silent
# install puts Tessaro.exe under Program Files\Tessaro with a Start menu entry and an entry
# under installed programs and the licence text beside the program, the entry starts the
# program and its window shows, a silent uninstall removes everything; a newer version
# replaces an older one, an older one does not replace a newer one.
# Usage: msi.sh PATH/Tessaro-VERSION.msi PATH/Tessaro.exe PACKAGE_INFO
#        (PACKAGE_INFO: the package-info.sh of the Windows build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
msi=$(realpath "$1")
exe=$(realpath "$2")
# shellcheck source=/dev/null
. "$3"

failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}

# shellcheck source=../../scripts/lib/xserver.sh
. "$root/scripts/lib/xserver.sh"
# shellcheck source=../../scripts/lib/wine.sh
. "$root/scripts/lib/wine.sh"
start_xserver 96
work=$(mktemp -d)
trap 'stop_xserver; rm -rf "$work"' EXIT   # in place of the one start_xserver set
start_wine

drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/Tessaro"
# Windows puts the shortcut of a per-machine install into the Start menu of all users;
# Wine 8 puts it into the Start menu of the installing user. Either counts, never both.
start_menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
             "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")

msiexec() {
    local status=0
    wine msiexec "$@" >/dev/null 2>&1 || status=$?
    wineserver -w
    return "$status"
}

# Versions of the entries named Tessaro under installed programs, one a line.
installed_versions() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '
            /^HKEY_/ { if (name == "Tessaro") print version; name = ""; version = "" }
            $1 == "DisplayName" { name = $3 }
            $1 == "DisplayVersion" { version = $3 }
            END { if (name == "Tessaro") print version }'
}

# The value of NAME in the uninstall entry of the product with the given code.
entry_value() {
    wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{$1}" /v "$2" \
        2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

shortcuts() {
    local menu
    for menu in "${start_menus[@]}"; do
        [ ! -e "$menu/Tessaro.lnk" ] || echo "$menu/Tessaro.lnk"
    done
}

leftovers() {
    find "$drive_c" -iname '*tessaro*' -printf '%P\n'
    wine reg query 'HKLM\Software\Tessaro' >/dev/null 2>&1 && echo 'HKLM\Software\Tessaro'
    installed_versions | sed 's/^/Eintrag unter installierten Programmen: Tessaro /'
    return 0
}

product_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductCode" { print $2 }' |
               tr -d '{}')
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductVersion" { print $2 }')
msi_windows=$(winepath -w "$msi")

echo "== msiexec /i $(basename "$msi") /qn =="
msiexec /i "$msi_windows" /qn || fail "die stille Installation endete mit Status $?"
cmp -s "$exe" "$program_dir/Tessaro.exe" ||
    fail "unter Program Files\\Tessaro liegt nicht das Tessaro.exe des Pakets"
cmp -s "$root/LICENSE" "$program_dir/LICENSE.txt" ||
    fail "unter Program Files\\Tessaro liegt nicht LICENSE als LICENSE.txt"
[ ! -e "$drive_c/Program Files (x86)/Tessaro" ] || fail "32-Bit-Ordner statt Program Files"
[ "$(installed_versions)" = "$version" ] ||
    fail "unter installierten Programmen steht nicht genau einmal Tessaro $version: $(installed_versions)"
# Without a website the entry names none.
for expected in "Publisher=$TESSARO_PUBLISHER" "DisplayVersion=$version" \
                "URLInfoAbout=$TESSARO_HOMEPAGE" "HelpLink=$TESSARO_HOMEPAGE" "NoModify=0x1"; do
    value=$(entry_value "$product_code" "${expected%%=*}")
    [ "$value" = "${expected#*=}" ] || fail "im Eintrag steht ${expected%%=*}=$value statt ${expected#*=}"
done
comments=$(entry_value "$product_code" Comments)
[[ $comments == *"Lizenz: $TESSARO_LICENSE" ]] ||
    fail "die Kommentare im Eintrag nennen nicht „Lizenz: $TESSARO_LICENSE“: $comments"
# The programs list shows the icon that Windows Installer keeps for the product.
[ -s "$drive_c/windows/Installer/{$product_code}/tessaro.ico" ] ||
    fail "Windows Installer hat das Symbol für die installierten Programme nicht abgelegt"

mapfile -t links < <(shortcuts)
if [ ${#links[@]} -ne 1 ]; then
    fail "statt eines Eintrags \"Tessaro\" im Startmenü: ${#links[@]}"
else
    echo "Startmenü: ${links[0]#"$drive_c/"}"
    echo "== Der Startmenü-Eintrag startet das Programm =="
    wine start /unix "${links[0]}" >/dev/null 2>&1 || fail "der Startmenü-Eintrag startet nichts"
    if window=$(wait_for_window Tessaro); then
        echo "Fenster \"Tessaro\" sichtbar, $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
    else
        fail "das installierte Tessaro.exe zeigt kein Fenster"
    fi
    wineserver -k
    wineserver -w
fi

echo "== msiexec /x $(basename "$msi") /qn =="
msiexec /x "$msi_windows" /qn || fail "die stille Deinstallation endete mit Status $?"
left=$(leftovers)
[ -z "$left" ] || fail "nach der Deinstallation bleibt:"$'\n'"$left"

echo "== Eine neuere Version ersetzt die ältere =="
# The same package one patch version on, with the product code a new version gets.
IFS=. read -r major minor patch <<<"$version"
newer_version=$major.$minor.$((patch + 1))
mkdir "$work/newer"
cp "$root/packaging/windows/tessaro.wxs" "$root/resources/windows/tessaro.ico" "$exe" "$work/newer/"
cp "$root/LICENSE" "$work/newer/LICENSE.txt"
(cd "$work/newer" && wixl -a x64 -o newer.msi -D Version="$newer_version" \
    -D ProductCode="$(cat /proc/sys/kernel/random/uuid)" -D Publisher="$TESSARO_PUBLISHER" \
    -D License="$TESSARO_LICENSE" -D Homepage="$TESSARO_HOMEPAGE" tessaro.wxs)
newer_windows=$(winepath -w "$work/newer/newer.msi")
msiexec /i "$msi_windows" /qn || fail "die Installation von $version endete mit Status $?"
msiexec /i "$newer_windows" /qn || fail "die Installation von $newer_version endete mit Status $?"
[ "$(installed_versions)" = "$newer_version" ] ||
    fail "nach dem Update stehen unter installierten Programmen: $(installed_versions | tr '\n' ' ')"
[ -f "$program_dir/Tessaro.exe" ] || fail "nach dem Update fehlt Tessaro.exe"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "nach dem Update nicht genau ein Startmenü-Eintrag"
if msiexec /i "$msi_windows" /qn; then
    fail "die ältere Version $version ließ sich über $newer_version installieren"
fi
[ "$(installed_versions)" = "$newer_version" ] ||
    fail "der Versuch mit der älteren Version änderte die installierten Programme: $(installed_versions)"
msiexec /x "$newer_windows" /qn || fail "die Deinstallation von $newer_version endete mit Status $?"
left=$(leftovers)
[ -z "$left" ] || fail "nach der Deinstallation von $newer_version bleibt:"$'\n'"$left"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "MSI in Ordnung: $(basename "$msi")"
