#!/usr/bin/env bash
# Builds Tessaro's release in Release mode and writes dist/: the Debian package, the MSI for
# Windows, the portable Tessaro.exe, the web page tessaro.html and SHA256SUMS over the four.
# Reproducible: the same commit gives the same bytes, whatever folder it is built in and when.
# Usage: scripts/package.sh [deb|windows|web]...   (no argument: everything)
# Two builds make everything: a Linux one (the .deb's program and the web page) and a Windows
# one (Tessaro.exe), each from scratch in build-package/. A caller that has already built them
# with the release's options (scripts/lib/release.sh; scripts/test.sh does for its tests) names
# their folders instead, and they are packed as they are, after a build that finds nothing to do:
#   TESSARO_BUILD_LINUX     folder of the Linux release build
#   TESSARO_BUILD_WINDOWS   folder of the Windows release build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" git wixl msitools faketime python3
# shellcheck source=lib/release.sh
source "$root/scripts/lib/release.sh"

jobs=$(nproc 2>/dev/null || echo 2)
build=$root/build-package
dist=$root/dist
parts=("$@")
if [ ${#parts[@]} -eq 0 ]; then
    parts=(deb windows web)
    rm -rf "$dist"   # nothing of an earlier version stays beside the new release
fi

release_environment

# release_build linux|windows TARGET: configures the release build of that kind (once in this
# run, from scratch unless the caller gave its folder) and builds TARGET in it; sets $dir.
declare -A configured=()
release_build() {
    local kind=$1 target=$2 given
    given=TESSARO_BUILD_${kind^^}
    dir=${!given:-$build/$kind}
    if [ -z "${configured[$kind]:-}" ]; then
        # From scratch: files generated in an earlier build carry its time.
        [ -n "${!given:-}" ] || rm -rf "$dir"
        # The Windows build takes the name finder's tables from the Linux build of this run.
        local linux=
        [ "$kind" != windows ] || [ -z "${configured[linux]:-}" ] || linux=${TESSARO_BUILD_LINUX:-$build/linux}
        release_options "$kind" "$linux"
        (cd "$root" && cmake -S . -B "$dir" "${RELEASE_OPTIONS[@]}" >/dev/null)
        configured[$kind]=1
    fi
    cmake --build "$dir" --parallel "$jobs" --target "$target"
}

build_deb() {
    local dir stage=$build/deb-root
    echo "== Debian-Paket =="
    release_build linux tessaro
    # shellcheck source=/dev/null
    . "$dir/package-info.sh"

    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$dir" --strip >/dev/null
    install -d "$stage/DEBIAN"
    gzip -9n "$stage/usr/share/man/man1/tessaro.1"
    local doc=$stage/usr/share/doc/tessaro
    install -d "$doc"
    install -m 644 "$root/packaging/deb/copyright" "$doc/copyright"
    {
        echo "tessaro ($TESSARO_VERSION) unstable; urgency=medium"
        echo
        echo "  * Release $TESSARO_VERSION."
        echo
        echo " -- $TESSARO_PUBLISHER <$TESSARO_CONTACT>  $(date -R -d "@$SOURCE_DATE_EPOCH")"
    } | gzip -9n >"$doc/changelog.gz"

    # Library dependencies as dpkg-shlibdeps finds them; it wants a debian/control to read.
    local shlibs_dir
    shlibs_dir=$(mktemp -d)
    mkdir "$shlibs_dir/debian"
    printf 'Source: tessaro\n\nPackage: tessaro\nArchitecture: any\n' >"$shlibs_dir/debian/control"
    local shlibs
    shlibs=$(cd "$shlibs_dir" && dpkg-shlibdeps -O "$stage/usr/bin/tessaro" | sed -n 's/^shlibs:Depends=//p')
    rm -rf "$shlibs_dir"

    # Fixed permissions and times, whatever the umask and clock of the build were.
    find "$stage" -type d -exec chmod 755 {} +
    find "$stage" -type f -exec chmod 644 {} +
    chmod 755 "$stage/usr/bin/tessaro"
    (cd "$stage" && find usr -type f | sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
    # Installed-Size as dpkg-gencontrol counts it: each file's size rounded up to KiB, one KiB for
    # each folder and link. Not what du says: a folder's size depends on the file system the
    # build ran on (ext4 or tmpfs), and the package must not.
    local size
    size=$(cd "$stage" && find . -path ./DEBIAN -prune -o ! -path . -printf '%y %s\n' |
        awk '{ s += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print s }')
    # Without a homepage the optional Homepage field is left out.
    sed -e "s|@VERSION@|$TESSARO_VERSION|" -e "s|@ARCH@|$(dpkg --print-architecture)|" \
        -e "s|@PUBLISHER@|$TESSARO_PUBLISHER|" -e "s|@CONTACT@|$TESSARO_CONTACT|" \
        -e "s|@SIZE@|$size|" \
        -e "s|@SHLIBS@|$shlibs|" -e "s|@HOMEPAGE@|$TESSARO_HOMEPAGE|" -e '/^Homepage: *$/d' \
        "$root/packaging/deb/control.in" >"$stage/DEBIAN/control"
    chmod 644 "$stage/DEBIAN/"*
    find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

    mkdir -p "$dist"
    local deb=$dist/tessaro_${TESSARO_VERSION}_$(dpkg --print-architecture).deb
    dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$stage" "$deb" >/dev/null
    echo "Geschrieben: $deb"
}

build_windows() {
    local dir msi_dir=$build/msi
    echo "== Tessaro.exe und MSI =="
    release_build windows tessaro
    # shellcheck source=/dev/null
    . "$dir/package-info.sh"
    mkdir -p "$dist"
    install -m 644 "$dir/src/win32/Tessaro.exe" "$dist/Tessaro.exe"

    # wixl finds the files next to the .wxs.
    rm -rf "$msi_dir"
    mkdir -p "$msi_dir"
    cp "$root/packaging/windows/tessaro.wxs" "$root/resources/windows/tessaro.ico" "$dist/Tessaro.exe" \
        "$msi_dir/"
    cp "$root/LICENSE" "$msi_dir/LICENSE.txt"
    # The product code belongs to the version; the package code to exactly these contents.
    local product_code package_code
    product_code=$(uuid_for "product/$TESSARO_VERSION")
    package_code=$(uuid_for "package/$TESSARO_VERSION/$(cd "$msi_dir" && cat -- * | sha256sum | cut -c1-64)")
    # wixl stamps the package with the clock, the cabinet with the files' times and the package
    # with a random package code: the clock is stopped and the files are dated at the last
    # commit, and msibuild writes the package code that belongs to the contents.
    touch -d "@$SOURCE_DATE_EPOCH" "$msi_dir"/*
    local msi=$dist/Tessaro-$TESSARO_VERSION.msi stopped_clock
    stopped_clock=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
    (cd "$msi_dir" && faketime -f "$stopped_clock" wixl -a x64 -o "$msi" \
        -D Version="$TESSARO_VERSION" -D ProductCode="$product_code" \
        -D Publisher="$TESSARO_PUBLISHER" -D License="$TESSARO_LICENSE" \
        -D Homepage="$TESSARO_HOMEPAGE" tessaro.wxs)
    faketime -f "$stopped_clock" msibuild "$msi" -s "Tessaro $TESSARO_VERSION" "$TESSARO_PUBLISHER" \
        "x64;1031" "{$package_code}"
    echo "Geschrieben: $dist/Tessaro.exe, $msi"
}

build_web() {
    local dir
    echo "== Web-Seite =="
    # In the Linux build: the page's WebAssembly has flags of its own, and its generator's
    # output does not depend on how the generator was compiled.
    release_build linux tessaro_web
    mkdir -p "$dist"
    install -m 644 "$dir/src/web/tessaro.html" "$dist/tessaro.html"
    echo "Geschrieben: $dist/tessaro.html"
}

# uuid_for NAME: a GUID that depends on NAME only (UUID version 5 in Tessaro's namespace).
uuid_for() {
    python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID("118cdd23-9bae-4eea-8d33-1721dda08246"), sys.argv[1])).upper())' "$1"
}

write_checksums() {
    (cd "$dist" && find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.msi' -o -name '*.exe' -o -name '*.html' \) \
        -printf '%f\n' | sort | xargs sha256sum >SHA256SUMS)
    echo "Geschrieben: $dist/SHA256SUMS"
}

for part in "${parts[@]}"; do
    case $part in
        deb) build_deb ;;
        windows) build_windows ;;
        web) build_web ;;
        *) echo "FEHLER: unbekannter Teil $part (deb, windows oder web)" >&2; exit 2 ;;
    esac
done
write_checksums
