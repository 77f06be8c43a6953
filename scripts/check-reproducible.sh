#!/usr/bin/env bash
# Shows that the release is reproducible: builds the last commit from a fresh clone in another
# folder, at another time, and compares its dist/ byte for byte with a first build: the given
# DIST folder, or else a build from a second clone.
# Usage: scripts/check-reproducible.sh [DIST]
#        scripts/check-reproducible.sh --build FOLDER       only the build: clones the last
#            commit into FOLDER (new; not inside this checkout) and writes its release there
#        scripts/check-reproducible.sh --compare FIRST SECOND   only the comparison of two
#            dist folders (SECOND: FOLDER/dist of a --build)
# scripts/test.sh makes the second build with --build while it tests, and compares at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" git

# build_clone FOLDER: clones the last commit into FOLDER and writes its release there, from
# scratch and with nothing of this checkout's builds or settings.
build_clone() {
    git clone --quiet --no-hardlinks "$root" "$1"
    env -u TESSARO_BUILD_LINUX -u TESSARO_BUILD_WINDOWS -u SOURCE_DATE_EPOCH \
        "$1/scripts/package.sh" >"$1.log" 2>&1 || { cat "$1.log" >&2; exit 1; }
}

# compare FIRST SECOND: the two dist folders hold the same files with the same bytes.
compare() {
    local first=$1 second=$2 failures=0 file
    [ "$(ls "$first")" = "$(ls "$second")" ] ||
        { echo "FEHLER: andere Dateien: $(ls "$first" | tr '\n' ' ')/ $(ls "$second" | tr '\n' ' ')" >&2; exit 1; }
    for file in $(ls "$second"); do
        if cmp -s "$first/$file" "$second/$file"; then
            echo "gleich: $file  $(sha256sum <"$second/$file" | cut -c1-64)"
        else
            echo "FEHLER: verschieden: $file" >&2
            failures=$((failures + 1))
        fi
    done
    [ "$failures" -eq 0 ] || exit 1
    echo "Reproduzierbar: beide Builds sind Byte für Byte gleich."
}

case ${1:-} in
    --build)
        echo "== Build aus einem frischen Klon: $2 =="
        mkdir -p "$(dirname "$2")"
        build_clone "$2"
        exit 0
        ;;
    --compare)
        compare "$(realpath "$2")" "$(realpath "$3")"
        exit 0
        ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -ge 1 ]; then
    first=$(realpath "$1")
else
    echo "== Erster Build: $work/a/tessaro =="
    mkdir -p "$work/a"
    build_clone "$work/a/tessaro"
    first=$work/a/tessaro/dist
    sleep 2   # the second build starts in another second, so no clock can hide in the files
fi
echo "== Zweiter Build: $work/zweiter/ordner/anders =="
mkdir -p "$work/zweiter/ordner"
build_clone "$work/zweiter/ordner/anders"
compare "$first" "$work/zweiter/ordner/anders/dist"
