#!/usr/bin/env bash
# Checks the Debian package the way a school's Linux computers meet it: lintian and the
# desktop and AppStream validators on its files and, meanwhile, for Debian 12 and Debian 13
# side by side, a fresh minimal root where apt-get installs it, the installed tessaro shows its
# window, and apt-get purge removes every file of it again.
# Each release's minimal root is made with debootstrap once and kept as a tarball in a cache
# outside the checkout; every run unpacks a new copy of it, so that each run installs into an
# untouched system.
# Each root is made ready (unpacked, apt-get update, the libraries every build of the package
# needs downloaded but not installed) before the package is looked at, so a caller can start
# this while the package is still being built and the network waits pass meanwhile.
# Usage: deb.sh PATH/tessaro_VERSION_ARCH.deb   (as root or with sudo; needs the network)
#        deb.sh --wait-for FILE   the same, once FILE holds the path of the package (a line);
#                                 "-" there instead means there is none: ends with an error
# Settings from the environment:
#   TESSARO_DEBIAN_RELEASES     releases to try (default: bookworm trixie)
#   TESSARO_DEBIAN_MIRROR       Debian mirror (default: http://deb.debian.org/debian)
#   TESSARO_DEBIAN_CACHE        folder of the cached roots
#                               (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tessaro/debian)
#   TESSARO_DEBIAN_CACHE_DAYS   a cached root older than this many days is made anew (default: 30)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deb=
ready_file=
if [ "${1:-}" = --wait-for ]; then
    ready_file=$2
else
    deb=$(realpath "$1")
fi
read -r -a releases <<<"${TESSARO_DEBIAN_RELEASES:-bookworm trixie}"
mirror=${TESSARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${TESSARO_DEBIAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaro/debian}
cache_days=${TESSARO_DEBIAN_CACHE_DAYS:-30}
arch=$(dpkg --print-architecture)

failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# shellcheck source=../../scripts/lib/xserver.sh
. "$root/scripts/lib/xserver.sh"
work=$(mktemp -d)
release_pids=() lintian_pid=''
unmount_all() {
    # An interrupted debootstrap leaves /proc mounted in the root.
    awk -v root="$1/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mount; do "${sudo[@]}" umount -l "$mount"; done
}
cleanup() {
    local pid
    # Each release runs in a process group of its own: stopping the group stops its apt-get
    # or debootstrap at once, and the release then cleans up after itself.
    for pid in "${release_pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
    [ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null || true
    wait || true
    unmount_all "$work"
    "${sudo[@]}" rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT   # stopped from outside: clean up all the same

# The package's files, for the checks below and for the check that purge removes them all:
# unpacked as soon as the package is there; the path of the package is then in $work/deb.
files=$work/files
unpack_package() {
    if [ -n "$ready_file" ]; then
        until [ -s "$ready_file" ]; do sleep 1; done
        deb=$(head -n 1 "$ready_file")
        if [ "$deb" = - ]; then
            echo "FEHLER: kein Debian-Paket zum Prüfen" >&2
            exit 1
        fi
        deb=$(realpath "$deb")
    fi
    mkdir "$files"
    dpkg-deb -x "$deb" "$files"
    echo "$deb" >"$work/deb.part"
    mv "$work/deb.part" "$work/deb"
}
# await_package: in a release, waits until the package's files are unpacked.
await_package() {
    until [ -s "$work/deb" ]; do sleep 1; done
    deb=$(cat "$work/deb")
}

release_name() {
    case $1 in
        bookworm) echo "Debian 12 (bookworm)" ;;
        trixie) echo "Debian 13 (trixie)" ;;
        *) echo "Debian $1" ;;
    esac
}

# usable_root DIR: DIR holds a root in which apt-get can run.
usable_root() { [ -x "$1/usr/bin/apt-get" ] && "${sudo[@]}" chroot "$1" /bin/true 2>/dev/null; }

# fresh_root RELEASE DIR: puts a new minimal root of RELEASE into DIR, unpacked from the cache;
# makes it with debootstrap and caches it when the cache holds none, an old one or a broken one.
fresh_root() {
    local release=$1 dir=$2 tarball=$cache/$1-$arch-minbase.tar
    if [ -f "$tarball" ] && [ -z "$(find "$tarball" -mtime +"$cache_days")" ]; then
        if "${sudo[@]}" mkdir "$dir" &&
           "${sudo[@]}" tar --numeric-owner -C "$dir" -xf "$tarball" 2>"$dir.tar.log" && usable_root "$dir"; then
            echo "Grundsystem aus dem Zwischenspeicher: $tarball"
            return 0
        fi
        echo "Der Zwischenspeicher $tarball ist unbrauchbar ($(tail -n 1 "$dir.tar.log"));" \
             "debootstrap legt ihn neu an."
        "${sudo[@]}" rm -rf --one-file-system "$dir"
    fi
    echo "debootstrap $release von $mirror"
    if ! "${sudo[@]}" debootstrap --variant=minbase "$release" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 ||
       ! usable_root "$dir"; then
        tail -20 "$dir.debootstrap.log" >&2
        return 1
    fi
    # Written under a name of its own and renamed once complete, so that an interrupted run,
    # or two runs at once, never leave a half-written tarball under the cache's name.
    "${sudo[@]}" mkdir -p "$cache"
    part=$tarball.part.$BASHPID
    if "${sudo[@]}" tar --numeric-owner -C "$dir" -cf "$part" . && "${sudo[@]}" mv -f "$part" "$tarball"; then
        echo "Grundsystem zwischengespeichert: $tarball"
    else
        "${sudo[@]}" rm -f "$part"
        echo "Warnung: das Grundsystem ließ sich nicht zwischenspeichern, der nächste Lauf braucht debootstrap wieder."
    fi
    part=
}

# try_release RELEASE: installs, starts and purges the package in a fresh root of RELEASE.
# Runs in a subshell of its own, with its own X server; its status tells whether all went well.
# Its variables are global to that subshell, so that the clean-up at its end still sees them.
try_release() {
    release=$1 chroot_dir=$work/$1 started=$SECONDS app_pid='' part=''
    release_cleanup() {
        [ -z "$app_pid" ] || "${sudo[@]}" kill "$app_pid" 2>/dev/null || true
        [ -z "$part" ] || "${sudo[@]}" rm -f "$part"
        stop_xserver || true
        unmount_all "$chroot_dir"
    }
    trap release_cleanup EXIT
    trap 'exit 143' TERM INT
    failures=0

    echo "== Installation in ein frisches $(release_name "$release") =="
    fresh_root "$release" "$chroot_dir" || { fail "debootstrap $release scheiterte"; exit 1; }
    in_root() { "${sudo[@]}" chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
                    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
    in_root apt-get update -qq >"$work/$release.update.log" 2>&1 ||
        { cat "$work/$release.update.log" >&2; fail "apt-get update scheiterte"; exit 1; }
    # What every build of the package depends on is fetched now, while the package may still
    # be in the making; only downloaded: apt-get install below still decides from the
    # package's Depends alone what to install.
    in_root apt-get install -y -qq --download-only --no-install-recommends "${required_depends[@]}" \
        >"$work/$release.download.log" 2>&1 ||
        { tail -20 "$work/$release.download.log" >&2; fail "apt-get install --download-only scheiterte"; exit 1; }
    echo "$(release_name "$release"): bereit nach $((SECONDS - started)) s"
    await_package
    started=$SECONDS
    "${sudo[@]}" cp "$deb" "$chroot_dir/tmp/"
    # Without recommended packages, so that Depends alone has to be enough.
    in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$work/$release.install.log" 2>&1 ||
        { tail -20 "$work/$release.install.log" >&2; fail "apt-get install scheiterte"; exit 1; }
    echo "installiert: tessaro $(in_root dpkg-query -W -f='${Version}' tessaro)," \
         "mit Qt $(in_root dpkg-query -W -f='${Version}' libqt6widgets6)"

    echo "== Das installierte Programm zeigt sein Fenster =="
    start_xserver 96
    trap release_cleanup EXIT   # in place of the one start_xserver set
    # The root reaches the X server through its abstract socket, which a chroot does not hide.
    "${sudo[@]}" chroot "$chroot_dir" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" tessaro >"$work/$release.tessaro.log" 2>&1 &
    app_pid=$!
    if window=$(wait_for_window Tessaro "$app_pid"); then
        geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        echo "Fenster \"Tessaro\" sichtbar, $geometry"
        [ "$geometry" = 1118x718 ] || fail "das Fenster misst $geometry statt 1118x718"
    else
        cat "$work/$release.tessaro.log" >&2
        fail "das installierte tessaro zeigt kein Fenster"
    fi
    "${sudo[@]}" kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    stop_xserver || true

    echo "== apt-get purge entfernt alle Dateien des Pakets =="
    in_root apt-get purge -y -qq tessaro >"$work/$release.purge.log" 2>&1 ||
        { cat "$work/$release.purge.log" >&2; fail "apt-get purge scheiterte"; }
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

    [ "$failures" -eq 0 ] || exit 1
    echo "$(release_name "$release"): in Ordnung ($((SECONDS - started)) s)"
}

# The packages that Depends must name: the window needs Qt's X11 plug-in and its font, which
# no library link reveals.
required_depends=(libqt6widgets6 fonts-liberation2 qt6-qpa-plugins)

# The releases mostly wait for the network and dpkg, so they run side by side, and beside
# the checks of the package's files.
"${sudo[@]}" mkdir -p "$cache"
# Left behind by a run that was stopped while it wrote the cache.
"${sudo[@]}" find "$cache" -maxdepth 1 -name '*.part.*' -mmin +60 -delete
set -m   # each release in a process group of its own
for release in "${releases[@]}"; do
    (try_release "$release") >"$work/$release.log" 2>&1 &
    release_pids+=($!)
done
set +m

unpack_package
echo "== Dateien des Pakets =="
# In the background, so that a stop from outside is not held up until lintian ends.
lintian --fail-on error,warning "$deb" &
lintian_pid=$!
wait "$lintian_pid" || fail "lintian meldet Fehler oder Warnungen"
lintian_pid=''
desktop-file-validate "$files/usr/share/applications/tessaro.desktop" ||
    fail "desktop-file-validate lehnt den Menüeintrag ab"
appstreamcli validate --no-net --pedantic --no-color \
    "$files/usr/share/metainfo/invalid.tessaro.tessaro.metainfo.xml" ||
    fail "appstreamcli lehnt die Metainfo-Datei ab"

# What the package has to hold, apart from the icons checked below.
for path in usr/bin/tessaro usr/share/applications/tessaro.desktop \
            usr/share/metainfo/invalid.tessaro.tessaro.metainfo.xml \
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

depends=$(dpkg-deb -f "$deb" Depends)
for package in "${required_depends[@]}"; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends nennt $package nicht: $depends"
done

for i in "${!releases[@]}"; do
    status=0
    wait "${release_pids[$i]}" || status=$?
    cat "$work/${releases[$i]}.log"
    [ "$status" -eq 0 ] || fail "$(release_name "${releases[$i]}"): das Paket ist dort nicht in Ordnung"
done
release_pids=()

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Debian-Paket in Ordnung: $(basename "$deb"), erprobt in:" \
     "$(for release in "${releases[@]}"; do release_name "$release"; done | paste -sd, | sed 's/,/, /g')"
