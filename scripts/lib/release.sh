# Sourced by scripts/package.sh and scripts/test.sh: how the release is configured, in one
# place, so that the test builds can be configured exactly like it and the release is packed
# from the builds the tests already made instead of compiling everything again.
# Needs $root, the checkout.
# shellcheck shell=bash

# release_environment: the environment every release build runs in. Every date inside the
# packages is the time of the last commit; paths, the time zone and the locale of the build
# machine do not show.
release_environment() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
            { echo "FEHLER: kein Git-Commit, also keine Zeit für SOURCE_DATE_EPOCH" >&2; return 1; }
    fi
    export SOURCE_DATE_EPOCH
    export TZ=UTC LC_ALL=C.UTF-8
    umask 022
    # Debian's hardening flags, all of them (dpkg-buildflags leaves out bindnow by default).
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
}

# name_tables_from LINUX_BUILD: the cmake option with which a build takes the name finder's
# tables from that Linux release build, already built, instead of making them again.
name_tables_from() {
    echo "-DTESSARO_NAME_TABLES_FROM=$1/src/core/names/tables"
}

# release_options linux|windows [LINUX_BUILD]: sets RELEASE_OPTIONS to the cmake options of
# that release build: the Linux one makes the .deb's program and the web page, the Windows one
# Tessaro.exe. Given the folder of the Linux release build, already built, the Windows build
# takes the name finder's tables from there instead of making them again.
release_options() {
    # Paths of this checkout must not end up in the programs. dpkg-buildflags adds a map for
    # the folder it runs in, so it runs in the checkout: the options are the same whoever calls.
    local prefix_map="-ffile-prefix-map=$root=."
    case $1 in
        linux)
            local cxxflags ldflags
            cxxflags=$(cd "$root" && echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")
            ldflags=$(cd "$root" && dpkg-buildflags --get LDFLAGS)
            RELEASE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
                             "-DCMAKE_CXX_FLAGS=$cxxflags $prefix_map"
                             "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" -DCMAKE_SKIP_INSTALL_RPATH=ON)
            ;;
        windows)
            RELEASE_OPTIONS=("-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64-x86_64.cmake"
                             -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$prefix_map"
                             -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s)
            [ -z "${2:-}" ] || RELEASE_OPTIONS+=("$(name_tables_from "$2")")
            ;;
        *)
            echo "FEHLER: unbekannter Release-Build $1 (linux oder windows)" >&2
            return 2
            ;;
    esac
}
