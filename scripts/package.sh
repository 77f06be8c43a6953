#!/usr/bin/env bash
# Builds Tessaro's release in Release mode and writes dist/: the Debian package, the MSI for
# Windows, the portable Tessaro.exe, the web page tessaro.html and SHA256SUMS over the four.
# Reproducible: the same commit gives the same bytes, whatever folder it is built in and when.
# Usage: scripts/package.sh [deb|windows|web]...   (no argument: everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" git wixl msitools faketime python3

jobs=$(nproc 2>/dev/null || echo 2)
build=$root/build-package
dist=$root/dist
parts=("$@")
if [ ${#parts[@]} -eq 0 ]; then
    parts=(deb windows web)
    rm -rf "$dist"   # nothing of an earlier version stays beside the new release
fi

# Every date inside the packages is the time of the last commit.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
        { echo "FEHLER: kein Git-Commit, also keine Zeit für SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022

# Paths of this checkout must not end up in the programs.
prefix_map="-ffile-prefix-map=$root=."
# Debian's hardening flags, all of them (dpkg-buildflags leaves out bindnow by default).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

build_deb() {
    local dir=$build/linux stage=$build/deb-root
    echo "== Debian-Paket =="
    rm -rf "$dir"   # from scratch: files generated in an earlier build carry its time
    (cd "$root" && cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $prefix_map" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DCMAKE_SKIP_INSTALL_RPATH=ON \
        >/dev/null)
    cmake --build "$dir" --parallel "$jobs" --target tessaro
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
    # Without a homepage the optional Homepage field is left out.
    sed -e "s|@VERSION@|$TESSARO_VERSION|" -e "s|@ARCH@|$(dpkg --print-architecture)|" \
        -e "s|@PUBLISHER@|$TESSARO_PUBLISHER|" -e "s|@CONTACT@|$TESSARO_CONTACT|" \
        -e "s|@SIZE@|$(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)|" \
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
    local dir=$build/windows msi_dir=$build/msi
    echo "== Tessaro.exe und MSI =="
    rm -rf "$dir"
    (cd "$root" && cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$prefix_map" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
        >/dev/null)
    cmake --build "$dir" --parallel "$jobs" --target tessaro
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
    local dir=$build/web
    echo "== Web-Seite =="
    rm -rf "$dir"
    (cd "$root" && cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null)
    cmake --build "$dir" --parallel "$jobs" --target tessaro_web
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
