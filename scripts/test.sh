#!/usr/bin/env bash
# Builds Tessaro and runs every test: once as a normal build with warnings as errors,
# once with AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows program
# (Tessaro.exe, cross-compiled with MinGW-w64) with its tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

jobs=$(nproc 2>/dev/null || echo 2)
run() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DTESSARO_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    (cd "$dir" && ctest --output-on-failure --timeout 300)
}

echo "== Build und Tests =="
run "$root/build" -DCMAKE_BUILD_TYPE=Debug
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
