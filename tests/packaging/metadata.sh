#!/usr/bin/env bash
# Checks what the packages in a dist folder tell about Tessaro besides its version: each names
# the project's licence the same way (the .deb's copyright file, software-centre entry and
# manual page, the MSI's comments and the licence text it installs, the copyright of
# Tessaro.exe), the README and LICENSE agree with it, and no package carries a placeholder
# address or points to a website the project does not have.
# Usage: metadata.sh DIST PACKAGE_INFO   (PACKAGE_INFO: the package-info.sh of the build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(realpath "$1")
# shellcheck source=/dev/null
. "$2"
deb=$dist/tessaro_${TESSARO_VERSION}_$(dpkg --print-architecture).deb
msi=$dist/Tessaro-$TESSARO_VERSION.msi
exe=$dist/Tessaro.exe

failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}

for file in "$deb" "$msi" "$exe"; do
    [ -f "$file" ] || { echo "FEHLER: $file fehlt" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The licence's short name in Debian's copyright files and its text under
# /usr/share/common-licenses, for each SPDX identifier the project might choose.
licence_table=(
    "GPL-2.0-only       GPL-2     GPL-2"
    "GPL-2.0-or-later   GPL-2+    GPL-2"
    "GPL-3.0-only       GPL-3     GPL-3"
    "GPL-3.0-or-later   GPL-3+    GPL-3"
    "LGPL-2.1-only      LGPL-2.1  LGPL-2.1"
    "LGPL-2.1-or-later  LGPL-2.1+ LGPL-2.1"
    "LGPL-3.0-only      LGPL-3    LGPL-3"
    "LGPL-3.0-or-later  LGPL-3+   LGPL-3"
    "MPL-2.0            MPL-2.0   MPL-2.0"
    "Apache-2.0         Apache-2.0 Apache-2.0"
)
debian_name='' common_text=''
for row in "${licence_table[@]}"; do
    read -r spdx name text <<<"$row"
    [ "$spdx" = "$TESSARO_LICENSE" ] && { debian_name=$name; common_text=$text; }
done
[ -n "$debian_name" ] ||
    { echo "FEHLER: $TESSARO_LICENSE steht nicht in der Tabelle von $0" >&2; exit 1; }

echo "== Lizenz $TESSARO_LICENSE =="
cmp -s "$root/LICENSE" "/usr/share/common-licenses/$common_text" ||
    fail "LICENSE ist nicht der Text von /usr/share/common-licenses/$common_text"
# The README's section on the licence names it.
awk '/^## / { inside = ($0 == "## Lizenz") } inside' "$root/README.md" | grep -qF -- "$TESSARO_LICENSE" ||
    fail "README.md: der Abschnitt „Lizenz“ fehlt oder nennt $TESSARO_LICENSE nicht"

files=$work/deb
mkdir "$files"
dpkg-deb -x "$deb" "$files"
copyright=$files/usr/share/doc/tessaro/copyright
# The paragraph for all files names the licence; a stand-alone paragraph of that name says
# where Debian keeps its text.
files_licence=$(awk -v RS= '/^Files: \*\n/' "$copyright" | sed -n 's/^License: //p')
[ "$files_licence" = "$debian_name" ] ||
    fail ".deb: copyright nennt für Files: * „$files_licence“ statt $debian_name"
licence_paragraph=$(awk -v RS= -v head="License: $debian_name" 'index($0, head "\n") == 1' "$copyright")
grep -qF "/usr/share/common-licenses/$common_text" <<<"$licence_paragraph" ||
    fail ".deb: copyright hat keinen Absatz „License: $debian_name“, der auf /usr/share/common-licenses/$common_text verweist"
if [[ $debian_name == *+ ]]; then
    grep -qE 'any later version|jede spätere Version' <<<"$licence_paragraph" ||
        fail ".deb: copyright lässt bei $debian_name „or any later version“ aus"
fi
copyright_line="${TESSARO_COPYRIGHT_YEARS//–/-} $TESSARO_PUBLISHER"
awk -v RS= '/^Files: \*\n/' "$copyright" | grep -qxF "Copyright: $copyright_line" ||
    fail ".deb: copyright nennt nicht „Copyright: $copyright_line“"

metainfo=$files/usr/share/metainfo/invalid.tessaro.tessaro.metainfo.xml
project_licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
[ "$project_licence" = "$TESSARO_LICENSE" ] ||
    fail ".deb: Metainfo nennt project_license „$project_licence“"
zcat "$files/usr/share/man/man1/tessaro.1.gz" | grep -qF -- "($TESSARO_LICENSE)" ||
    fail ".deb: die Handbuchseite nennt $TESSARO_LICENSE nicht"

msi_property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
msi_comments=$(msiinfo suminfo "$msi" | sed -n 's/^Comments: //p')
for value in "$msi_comments" "$(msi_property ARPCOMMENTS)"; do
    [[ $value == *"Lizenz: $TESSARO_LICENSE"* ]] ||
        fail "MSI: die Kommentare nennen nicht „Lizenz: $TESSARO_LICENSE“: $value"
done
# Where it goes under Program Files is checked under Wine by msi.sh.
mkdir "$work/msi"
msiextract -C "$work/msi" "$msi" >/dev/null
licence_file=$(find "$work/msi" -path '*/Tessaro/LICENSE.txt')
[ -n "$licence_file" ] && cmp -s "$root/LICENSE" "$licence_file" ||
    fail "MSI: enthält nicht LICENSE als Tessaro\\LICENSE.txt"

# In the version resource the name LegalCopyright is followed by its value, both UTF-16,
# the value aligned to four bytes.
notice="© $TESSARO_COPYRIGHT_YEARS $TESSARO_PUBLISHER, $TESSARO_LICENSE"
python3 - "$exe" "$notice" <<'PYTHON' || fail "Tessaro.exe: LegalCopyright ist nicht „$notice“"
import re, sys
data = open(sys.argv[1], "rb").read()
def utf16(text): return re.escape(text.encode("utf-16-le"))
if not re.search(utf16("LegalCopyright") + b"\0\0(?:\0\0)?" + utf16(sys.argv[2]) + b"\0\0", data):
    sys.exit(1)
PYTHON

echo "== Adressen =="
control=$(dpkg-deb -f "$deb")
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "$TESSARO_PUBLISHER <$TESSARO_CONTACT>" ] ||
    fail ".deb: Maintainer ist „$maintainer“ statt „$TESSARO_PUBLISHER <$TESSARO_CONTACT>“"
if [ -z "$TESSARO_HOMEPAGE" ]; then
    # Without a website no package points to one.
    grep -q '^Homepage:' <<<"$control" && fail ".deb: Homepage ohne Webseite: $(grep '^Homepage:' <<<"$control")"
    grep -q '<url' "$metainfo" && fail ".deb: Metainfo nennt eine Adresse: $(grep '<url' "$metainfo")"
    grep -q '<screenshot' "$metainfo" && fail ".deb: Metainfo zeigt ein Bildschirmfoto, das es ohne Webseite nicht gibt"
    for name in ARPURLINFOABOUT ARPHELPLINK; do
        [ -z "$(msi_property "$name")" ] || fail "MSI: $name ohne Webseite: $(msi_property "$name")"
    done
else
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$TESSARO_HOMEPAGE" ] || fail ".deb: Homepage ist nicht $TESSARO_HOMEPAGE"
    grep -qF "<url type=\"homepage\">$TESSARO_HOMEPAGE</url>" "$metainfo" ||
        fail ".deb: Metainfo nennt $TESSARO_HOMEPAGE nicht"
    [ "$(msi_property ARPURLINFOABOUT)" = "$TESSARO_HOMEPAGE" ] || fail "MSI: ARPURLINFOABOUT ist nicht $TESSARO_HOMEPAGE"
fi

# No placeholder address or id of the example domains anywhere in what is shipped: every file of the
# .deb (compressed ones unpacked), its control data, every table of the MSI, and Tessaro.exe,
# in UTF-8 and UTF-16.
placeholder='example\.(org|com|net)|(org|com|net)\.example'
utf16_placeholder=$(python3 -c 'import sys; print("".join(c + r"\x00" for c in sys.argv[1]))' 'example.')
found=$( { grep -rlaE "$placeholder" "$files" || true
           find "$files" -name '*.gz' -exec sh -c 'zcat "$1" | grep -qaE "$2" && echo "$1"' _ {} "$placeholder" \;
           grep -qE "$placeholder" <<<"$control" && echo "DEBIAN/control"
           # msiinfo writes a table's binary columns (the icon) as files into a folder of its name.
           mkdir "$work/tables"
           (cd "$work/tables" && msiinfo tables "$msi" | while read -r table; do
                msiinfo export "$msi" "$table" >"$table.idt" 2>/dev/null || true
            done)
           grep -rlaE "$placeholder" "$work/tables" | sed "s|^$work/tables/|MSI: Tabelle |"
           msiinfo suminfo "$msi" | grep -qaE "$placeholder" && echo "MSI: Zusammenfassung"
           grep -qaE "$placeholder" "$exe" && echo "Tessaro.exe (UTF-8)"
           LC_ALL=C grep -qaP "${utf16_placeholder}(o\\x00r\\x00g|c\\x00o\\x00m|n\\x00e\\x00t)" "$exe" &&
               echo "Tessaro.exe (UTF-16)"
           true; } | sed "s|^$files|.deb: |")
[ -z "$found" ] || fail "Platzhalter-Adressen (example.org und Co.) in:"$'\n'"$found"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Lizenz ($TESSARO_LICENSE), Copyright und Adressen stimmen in allen Paketen."
