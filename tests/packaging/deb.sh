#!/usr/bin/env bash
# Checks the Debian package the way a school's Linux computers meet it: lintian and the
# desktop and AppStream validators on its files, then a fresh minimal Debian 12 root where
# apt-get installs it, the installed tessaro shows its window, and apt-get purge removes
# every file of it again.
# Usage: deb.sh PATH/tessaro_VERSION_ARCH.deb   (as root or with sudo; needs the network)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deb=$(realpath "$1")
mirror=${TESSARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}

failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# shellcheck source=../../scripts/lib/xserver.sh
. "$root/scripts/lib/xserver.sh"
start_xserver 96
work=$(mktemp -d)
chroot_dir=$work/debian12
app_pid=
cleanup() {
    [ -z "$app_pid" ] || "${sudo[@]}" kill "$app_pid" 2>/dev/null || true
    stop_xserver
    # An interrupted debootstrap leaves /proc mounted in the root.
    awk -v root="$work/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mount; do "${sudo[@]}" umount -l "$mount"; done
    "${sudo[@]}" rm -rf --one-file-system "$work"
}
trap cleanup EXIT   # in place of the one start_xserver set
trap 'exit 143' TERM INT   # stopped from outside: clean up all the same

echo "== Dateien des Pakets =="
lintian --fail-on error,warning "$deb" || fail "lintian meldet Fehler oder Warnungen"

files=$work/files
mkdir "$files"
dpkg-deb -x "$deb" "$files"
desktop-file-validate "$files/usr/share/applications/tessaro.desktop" ||
    fail "desktop-file-validate lehnt den Menüeintrag ab"
appstreamcli validate --no-net --pedantic --no-color \
    "$files/usr/share/metainfo/org.example.tessaro.metainfo.xml" ||
    fail "appstreamcli lehnt die Metainfo-Datei ab"

# What the package has to hold, apart from the icons checked below.
for path in usr/bin/tessaro usr/share/applications/tessaro.desktop \
            usr/share/metainfo/org.example.tessaro.metainfo.xml \
            usr/share/man/man1/tessaro.1.gz \
            usr/share/doc/tessaro/copyright usr/share/doc/tessaro/changelog.gz; do
    [ -f "$files/$path" ] || fail "im Paket fehlt /$path"
done
# A PNG's width and height are the big-endian numbers at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" 2>/dev/null |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'; }
for size in 16 24 32 48 64 128 256 512; do
    icon=$files/usr/share/icons/hicolor/${size}x${size}/apps/tessaro.png
    [ "$(png_size "$icon")" = "${size}x${size}" ] ||
        fail "kein ${size}x${size}-Symbol unter /usr/share/icons/hicolor"
done

# The window needs Qt's X11 plug-in and its font, which no library link reveals.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation2 qt6-qpa-plugins; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends nennt $package nicht: $depends"
done

echo "== Installation in ein frisches Debian 12 =="
"${sudo[@]}" debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap scheiterte"; exit 1; }
in_root() { "${sudo[@]}" chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
                HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
"${sudo[@]}" cp "$deb" "$chroot_dir/tmp/"
in_root apt-get update -qq
# Without recommended packages, so that Depends alone has to be enough.
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; fail "apt-get install scheiterte"; exit 1; }
in_root dpkg-query -W -f='${Version}\n' tessaro

echo "== Das installierte Programm zeigt sein Fenster =="
# The root reaches the X server through its abstract socket, which a chroot does not hide.
"${sudo[@]}" chroot "$chroot_dir" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" tessaro >"$work/tessaro.log" 2>&1 &
app_pid=$!
if window=$(wait_for_window Tessaro "$app_pid"); then
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    echo "Fenster \"Tessaro\" sichtbar, $geometry"
    [ "$geometry" = 1118x718 ] || fail "das Fenster misst $geometry statt 1118x718"
else
    cat "$work/tessaro.log" >&2
    fail "das installierte tessaro zeigt kein Fenster"
fi
"${sudo[@]}" kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=

echo "== apt-get purge entfernt alle Dateien des Pakets =="
in_root apt-get purge -y -qq tessaro >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log" >&2; fail "apt-get purge scheiterte"; }
"${sudo[@]}" rm -f "$chroot_dir/tmp/$(basename "$deb")"
status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' tessaro 2>/dev/null || true)
[ -z "$status" ] || [[ $status == [up]n* ]] ||
    fail "dpkg führt tessaro nach purge noch mit dem Status $status"
while read -r path; do
    path=${path#.}
    [ -n "$path" ] && [ -d "$files$path" ] && continue   # shared folders such as /usr/share stay
    [ ! -e "$chroot_dir$path" ] || fail "nach purge noch da: $path"
done < <(cd "$files" && find . -mindepth 1)
leftovers=$("${sudo[@]}" find "$chroot_dir" -xdev -iname '*tessaro*' -printf '/%P\n')
[ -z "$leftovers" ] || fail "nach purge bleiben Dateien:"$'\n'"$leftovers"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Debian-Paket in Ordnung: $(basename "$deb")"
