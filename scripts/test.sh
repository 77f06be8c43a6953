#!/usr/bin/env bash
# Builds Tessaro and runs every test: the Linux program and the web page built as the release
# builds them, with warnings as errors (the page in headless Chromium, Firefox ESR and
# WebKitGTK, the window under Wayland), once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (the unit tests and one end-to-end round), and the Windows program
# (Tessaro.exe, cross-compiled with MinGW-w64, built as the release builds it) with its tests
# under Wine; then packs the release, checks that a second build from a fresh clone in another
# folder, made at another time, gives the same bytes, and installs, starts and removes the
# packages (the .deb in fresh Debian 12 and 13 roots, the MSI under Wine). At the end it prints
# how long each part took.
# Every configuration is compiled once: the release packs the tested Linux and Windows builds
# as they are; the second build for the comparison and the Debian roots are made beside the
# tests, while they wait for browsers, compositors and Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/release.sh
source "$root/scripts/lib/release.sh"
jobs=$(nproc 2>/dev/null || echo 2)
logs=$(mktemp -d)

# The parts, their times and their processor time: one line each in $logs/phases,
# "START END CPU STATUS NAME", the times in seconds since the epoch, CPU in seconds. A part that
# runs beside others is marked so in its name.
now() { local t=$EPOCHREALTIME; echo "${t/,/.}"; }
main_shell=$BASHPID
declare -A beside_pids=() beside_started=() beside_counted=()
# The processor time of the parts beside the others that have ended: bash collects a process
# that has ended at once, not only when the script waits for it, and from then on its time is
# in the main shell's count, in whichever part is running then. It is taken out again there.
beside_cpu=0
# cpu_time: sets CPU to the seconds of processor time (user and system) of all the processes
# this shell has started and that have ended so far; processes that leave their starter
# (wineserver) are missed. (Not in $(...): that shell has started nothing.)
cpu_time() {
    local file=$logs/times.$BASHPID name
    if [ "$BASHPID" = "$main_shell" ]; then
        for name in "${!beside_started[@]}"; do
            if [ -z "${beside_counted[$name]:-}" ] && ! kill -0 "${beside_started[$name]}" 2>/dev/null &&
                [ -s "$logs/$name.cpu" ]; then
                beside_cpu=$(calc "$beside_cpu + $(cat "$logs/$name.cpu")")
                beside_counted[$name]=1
            fi
        done
    fi
    times >"$file"
    CPU=$(awk 'NR == 2 { split($0, t, /[ ms]+/); printf "%.1f", t[1] * 60 + t[2] + t[3] * 60 + t[4] }' "$file")
}
# calc EXPRESSION: the value of an arithmetic expression with fractions.
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
began=$(now)
record_phase() { printf '%s %s %s %s %s\n' "$1" "$2" "$3" "$4" "$5" >>"$logs/phases"; }
current_phase='' current_start='' current_cpu=0
# phase NAME: a new part of the test command begins (and the one before ends).
phase() {
    end_phase
    echo "== $1 =="
    current_phase=$1 current_start=$(now)
    cpu_time
    current_cpu=$(calc "$CPU - $beside_cpu")
}
# end_phase [STATUS]: the current part ends.
end_phase() {
    [ -n "$current_phase" ] || return 0
    cpu_time
    record_phase "$current_start" "$(now)" "$(calc "$CPU - $beside_cpu - $current_cpu")" "${1:-0}" "$current_phase"
    current_phase=''
}

print_times() {
    local end cpu
    end_phase "$1"
    end=$(now)
    cpu_time
    cpu=$CPU
    echo
    echo "== Zeiten in Minuten:Sekunden: Beginn ab dem Start, Dauer, Rechenzeit (Benutzer + System) =="
    echo "Beginn   Dauer  Rechenz.  Teil"
    # How long each Debian root took to be ready (unpacked or made by debootstrap, updated,
    # Qt downloaded), as deb.sh reports it, from the start of deb.sh.
    if [ -s "$logs/debian.start" ] && [ -f "$logs/debian" ]; then
        sed -n 's/^\(Debian .*\): bereit nach \([0-9]*\) s$/\2 \1/p' "$logs/debian" |
            while read -r seconds name; do
                record_phase "$(cat "$logs/debian.start")" \
                    "$(calc "$(cat "$logs/debian.start") + $seconds")" - 0 \
                    "$name: Grundsystem bereit (nebenher)"
            done
    fi
    sort -n "$logs/phases" 2>/dev/null | while read -r start stop used result name; do
        awk -v b="$began" -v s="$start" -v e="$stop" -v c="$used" -v r="$result" -v n="$name" 'BEGIN {
            used = c == "-" ? "     -" : sprintf("%3d:%02d", c / 60, c % 60)
            printf "%3d:%02d  %3d:%02d  %s    %s%s\n", (s - b) / 60, (s - b) % 60, (e - s) / 60,
                   (e - s) % 60, used, n, (r == 0 ? "" : "  FEHLGESCHLAGEN")
        }'
    done
    awk -v b="$began" -v e="$end" -v c="$cpu" 'BEGIN {
        printf "        %3d:%02d  %3d:%02d    Gesamt (im Mittel %.1f Kerne beschäftigt)\n",
               (e - b) / 60, (e - b) % 60, c / 60, c % 60, c / (e - b)
    }'
}

# Work that mostly waits (for browsers, compositors, the network) runs beside the work that
# computes: beside NAME PART COMMAND... starts it in a process group of its own, with its
# output in a log, and notes its time as PART; finish NAME waits for it, prints the log and
# fails if it failed.
beside() {
    local name=$1 part=$2
    shift 2
    set -m
    (
        set +m   # what it starts stays in its group
        start=$(now)
        status=0
        "$@" >"$logs/$name" 2>&1 &
        wait "$!" || status=$?
        cpu_time
        [ -z "$part" ] || record_phase "$start" "$(now)" "$CPU" "$status" "$part (nebenher)"
        echo "$CPU" >"$logs/$name.cpu"
        exit "$status"
    ) &
    set +m
    beside_pids[$name]=$! beside_started[$name]=$!
}
finish() {
    local status=0
    wait "${beside_pids[$1]}" || status=$?
    unset "beside_pids[$1]"
    cat "$logs/$1"
    return "$status"
}
at_exit() {
    local status=$? name
    # apt-get is left to finish: a dpkg stopped halfway leaves the system's packages broken.
    for name in "${!beside_pids[@]}"; do
        [ "$name" = packages ] || kill -TERM -- "-${beside_pids[$name]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    print_times "$status"
    [ "$status" -eq 0 ] || echo "FEHLER: scripts/test.sh endete mit Status $status" >&2
    rm -rf "$logs"
}
trap at_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The test builds compile through ccache (set up after the packages below): where the tests
# have run before in this folder, a source file that has not changed is not compiled again (its
# object, the compiler's own output for the same command, comes from the cache). The second
# build for the comparison does not use it: it compiles everything itself, in another folder,
# and so also checks what the cache gave.
compiler_cache=()

# build_like_release linux|windows DIR [LINUX_BUILD]: configures and builds DIR in the
# environment and with the options of that release build (scripts/lib/release.sh), with
# warnings as errors, so that the release can pack it as it is.
build_like_release() {
    (
        release_environment
        release_options "$1" "${3:-}"
        cmake -S "$root" -B "$2" -DTESSARO_WERROR=ON "${RELEASE_OPTIONS[@]}" "${compiler_cache[@]}" >/dev/null
        cmake --build "$2" --parallel "$jobs"
    )
}

phase "Pakete"
# First what the Linux build needs; the others (the browsers, Wine, MinGW-w64, the X and
# Wayland tools, the packaging's) are installed beside that build: dpkg keeps one processor
# busy, the compiler both. Also those the packaging needs, so that nothing is missing later.
"$root/scripts/deps.sh" --build git python3
other_packages=(git wixl msitools faketime python3)
install_others() {
    if "$root/scripts/deps.sh" "${other_packages[@]}"; then
        touch "$logs/packages-ready"
    else
        touch "$logs/packages-failed"
        return 1
    fi
}
# wait_for_packages: until the others are installed; fails if that failed.
wait_for_packages() {
    until [ -e "$logs/packages-ready" ]; do
        [ ! -e "$logs/packages-failed" ] || return 1
        sleep 1
    done
}
if "$root/scripts/deps.sh" --check "${other_packages[@]}"; then
    touch "$logs/packages-ready"
else
    [ "$(id -u)" -eq 0 ] || sudo -v   # the password, if sudo wants one, here and not beside
    beside packages "Pakete für die Tests und die Veröffentlichung" install_others
fi
if cache_dir=$(ccache -k cache_dir 2>/dev/null) && mkdir -p "$cache_dir" 2>/dev/null && [ -w "$cache_dir" ]; then
    compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Compiles with the tests' precompiled Qt headers are cached only with these settings; the
    # precompiled header's contents are still part of what ccache compares.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
else
    echo "Hinweis: ccache kann nicht in seinen Zwischenspeicher schreiben; die Builds übersetzen alles neu."
    compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=)   # also where an earlier run had set it
fi

# The Debian roots are unpacked (or made with debootstrap) and readied now; the .deb is
# installed into them once it is built.
rm -rf "$root/dist"
debian_roots() {
    wait_for_packages || return 1
    now >"$logs/debian.start"
    "$root/tests/packaging/deb.sh" --wait-for "$logs/deb-path"
}
beside debian "Debian 12 und 13: Grundsysteme, .deb installieren, starten, entfernen" debian_roots

# The second build for the comparison, from a fresh clone in another folder: beside everything
# else, at the lowest priority, so that it takes the processors while the tests wait.
# A clean checkout is the last commit, so its dist/ is the first of the two builds to compare;
# with changes not committed, the last commit is built twice from clones.
second=$logs/zweiter/ordner/anders
first_dist=$root/dist
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "Nicht eingecheckte Änderungen: der Vergleich baut den letzten Commit zweimal."
    first_dist=$logs/erster/tessaro/dist
fi
release_beside() {
    local start cpu status=0
    # Minutes after the first build (the Linux build of the tests), so that no clock can hide in
    # the files.
    until [ -e "$logs/linux-built" ]; do sleep 1; done
    wait_for_packages || return 1
    if [ "$first_dist" != "$root/dist" ]; then
        start=$(now)
        cpu_time
        cpu=$CPU
        nice -n 19 "$root/scripts/check-reproducible.sh" --build "$logs/erster/tessaro" || status=$?
        cpu_time
        record_phase "$start" "$(now)" "$(calc "$CPU - $cpu")" "$status" \
            "Reproduzierbarkeit: erster Build aus einem Klon (nebenher)"
        [ "$status" -eq 0 ] || return "$status"
        sleep 2   # the second build starts in another second, so no clock can hide in the files
    fi
    start=$(now)
    cpu_time
    cpu=$CPU
    nice -n 19 "$root/scripts/check-reproducible.sh" --build "$second" || status=$?
    cpu_time
    record_phase "$start" "$(now)" "$(calc "$CPU - $cpu")" "$status" \
        "Reproduzierbarkeit: zweiter Build aus einem Klon (nebenher)"
    return "$status"
}
beside release "" release_beside

phase "Linux-Build (wie für die Veröffentlichung)"
# In the release's own folder and with its options (scripts/lib/release.sh), so that the
# release packs what was tested.
linux=$root/build-package/linux
build_like_release linux "$linux"
touch "$logs/linux-built"
if [ -n "${beside_pids[packages]:-}" ]; then
    phase "Pakete für die Tests: warten"
    finish packages
fi
phase "Tests"
# Tests that share a display, a prefix or a port hold a RESOURCE_LOCK; the others (each X11
# test starts its own X server on a free display number) run side by side.
(cd "$linux" && ctest --output-on-failure --timeout 300 --parallel 4 --label-exclude 'web|wayland')
phase "Release Linux: .deb und Web-Seite aus dem Linux-Build"
if TESSARO_BUILD_LINUX=$linux "$root/scripts/package.sh" deb web; then
    # shellcheck source=/dev/null
    . "$linux/package-info.sh"
    echo "$root/dist/tessaro_${TESSARO_VERSION}_$(dpkg --print-architecture).deb" >"$logs/deb-path"
else
    echo - >"$logs/deb-path"
    exit 1
fi
end_phase
# The page in the browsers, beside the sanitizer and Windows builds: it mostly waits.
beside web "Web-Seite in Chromium, Firefox und WebKitGTK" \
    bash -c 'cd "$1" && ctest --output-on-failure --timeout 600 --label-regex web' _ "$linux"

phase "Windows-Build (wie für die Veröffentlichung)"
windows=$root/build-windows
build_like_release windows "$windows" "$linux"
phase "Release: Tessaro.exe und MSI aus dem Windows-Build, Versionen, Lizenz"
TESSARO_BUILD_WINDOWS=$windows "$root/scripts/package.sh" windows
# shellcheck source=/dev/null
. "$windows/package-info.sh"
"$root/tests/packaging/versions.sh" "$root/dist" "$TESSARO_VERSION"
"$root/tests/packaging/metadata.sh" "$root/dist" "$linux/package-info.sh"
end_phase
# The Windows tests and the MSI under Wine mostly wait for Wine: beside the sanitizer build.
wine_tests() {
    # One private X server and one fresh Wine prefix for the tests that share them (they hold
    # the lock wine_prefix), both gone again when this part ends; the others bring their own.
    source "$root/scripts/lib/xserver.sh"
    source "$root/scripts/lib/wine.sh"
    start_xserver 96
    start_wine
    (cd "$windows" && ctest --output-on-failure --timeout 300 --parallel 2)
    echo "== MSI unter Wine =="
    "$root/tests/packaging/msi.sh" "$root/dist/Tessaro-$TESSARO_VERSION.msi" "$root/dist/Tessaro.exe" \
        "$windows/package-info.sh"
}
beside wine "Windows-Tests und MSI unter Wine" wine_tests

phase "Build mit AddressSanitizer und UndefinedBehaviorSanitizer"
# Only what its tests run: the program and the tests, not the benchmarks; the name finder's
# tables as the Linux build made them.
asan=$root/build-asan
cmake -S "$root" -B "$asan" -DTESSARO_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON \
    "$(name_tables_from "$linux")" "${compiler_cache[@]}" >/dev/null
cmake --build "$asan" --parallel "$jobs" --target tessaro
if [ -f "$asan/build.ninja" ]; then
    cmake --build "$asan" --parallel "$jobs" --target tests/all
elif [ -f "$asan/tests/Makefile" ]; then
    make -C "$asan/tests" --no-print-directory -j "$jobs"
else
    cmake --build "$asan" --parallel "$jobs"
fi
phase "Tests mit AddressSanitizer und UndefinedBehaviorSanitizer"
# The unit tests and one end-to-end round (with the leak check); the other end-to-end tests
# (label normal_only) drive the same program and run in the normal build.
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd "$asan" && ctest --output-on-failure --timeout 300 --parallel 4 --label-exclude 'web|normal_only'
)
end_phase
# The window under Wayland once the builds are done, beside the second build for the comparison
# (at the lowest priority): a busy compositor drops and repeats typed keys.
beside wayland "Das Fenster unter Wayland" \
    bash -c 'cd "$1" && ctest --output-on-failure --label-regex wayland' _ "$linux"
echo "== Die Web-Seite in den Browsern =="
finish web
echo "== Das Fenster unter Wayland =="
finish wayland
echo "== Windows-Tests und MSI unter Wine =="
finish wine

phase "Reproduzierbarkeit: auf den zweiten Build warten"
finish release
phase "Reproduzierbarkeit: Vergleich"
"$root/scripts/check-reproducible.sh" --compare "$first_dist" "$second/dist"
phase "Debian 12 und 13: auf die Grundsysteme warten"
finish debian
end_phase
