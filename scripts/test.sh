#!/usr/bin/env bash
# Builds Tessaro and runs every test: once as a normal build with warnings as errors (with the
# web page in headless Chromium and Firefox ESR), once with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows program
# (Tessaro.exe, cross-compiled with MinGW-w64) with its tests under Wine; then builds the
# release packages, checks that a second build from another folder gives the same bytes, and
# installs, starts and removes them (the .deb in fresh Debian 12 and 13 roots, the MSI under Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

jobs=$(nproc 2>/dev/null || echo 2)
# build DIR CMAKE_OPTIONS...: configures and builds with warnings as errors.
build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DTESSARO_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
}
run() {
    build "$@"
    (cd "$1" && ctest --output-on-failure --timeout 300)
}

# Work that mostly waits (for browsers, for the network) runs beside the CPU-bound work that
# follows it: beside NAME COMMAND... starts it with its output in a log, finish NAME waits for
# it, prints the log and fails if it failed.
logs=$(mktemp -d)
declare -A beside_pids=()
trap 'for pid in "${beside_pids[@]}"; do kill "$pid" 2>/dev/null; done; rm -rf "$logs"' EXIT
beside() {
    local name=$1
    shift
    "$@" >"$logs/$name" 2>&1 &
    beside_pids[$name]=$!
}
finish() {
    local status=0
    wait "${beside_pids[$1]}" || status=$?
    unset "beside_pids[$1]"
    cat "$logs/$1"
    return "$status"
}

echo "== Build und Tests =="
build "$root/build" -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build" && ctest --output-on-failure --timeout 300 --label-exclude 'web|wayland')
# The page in the browsers and the window under Wayland, beside the sanitizer and Windows
# builds: both mostly wait.
beside web bash -c 'cd "$1" && ctest --output-on-failure --timeout 600 --label-regex web' _ "$root/build"
beside wayland bash -c 'cd "$1" && ctest --output-on-failure --label-regex wayland' _ "$root/build"
echo "== Build und Tests mit AddressSanitizer und UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON
echo "== Windows-Build und Tests unter Wine =="
(
    cd "$root"
    cmake --preset windows -DTESSARO_WERROR=ON >/dev/null
    cmake --build --preset windows --parallel "$jobs"
    # One private X server and one fresh Wine prefix for all Windows tests, both gone
    # again when this part ends.
    source "$root/scripts/lib/xserver.sh"
    source "$root/scripts/lib/wine.sh"
    start_xserver 96
    start_wine
    cd "$root/build-windows" && ctest --output-on-failure --timeout 300
)
echo "== Die Web-Seite in den Browsern =="
finish web
echo "== Das Fenster unter Wayland =="
finish wayland

echo "== Pakete: bauen, prüfen, installieren, starten, entfernen =="
"$root/scripts/package.sh"
# shellcheck source=/dev/null
. "$root/build-package/linux/package-info.sh"
"$root/tests/packaging/versions.sh" "$root/dist" "$TESSARO_VERSION"
"$root/tests/packaging/metadata.sh" "$root/dist" "$root/build-package/linux/package-info.sh"
# The Debian roots mostly wait for the network.
beside deb "$root/tests/packaging/deb.sh" \
    "$root/dist/tessaro_${TESSARO_VERSION}_$(dpkg --print-architecture).deb"
# A clean checkout is the last commit, so its dist/ is the first of the two builds to compare.
if [ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    "$root/scripts/check-reproducible.sh" "$root/dist"
else
    echo "Nicht eingecheckte Änderungen: der Vergleich baut den letzten Commit zweimal."
    "$root/scripts/check-reproducible.sh"
fi
"$root/tests/packaging/msi.sh" "$root/dist/Tessaro-$TESSARO_VERSION.msi" "$root/dist/Tessaro.exe" \
    "$root/build-package/windows/package-info.sh"
finish deb
