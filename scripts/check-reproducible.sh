#!/usr/bin/env bash
# Shows that the release is reproducible: builds the last commit from a fresh clone in another
# folder, at another time, and compares its dist/ byte for byte with a first build: the given
# DIST folder, or else a build from a second clone.
# Usage: scripts/check-reproducible.sh [DIST]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" git

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build_clone FOLDER: clones the last commit into FOLDER and writes its release there.
build_clone() {
    git clone --quiet --no-hardlinks "$root" "$1"
    "$1/scripts/package.sh" >"$1.log" 2>&1 || { cat "$1.log" >&2; exit 1; }
}

if [ $# -ge 1 ]; then
    first=$(realpath "$1")
else
    echo "== Erster Build: $work/a/tessaro =="
    build_clone "$work/a/tessaro"
    first=$work/a/tessaro/dist
    sleep 2   # the second build starts in another second, so no clock can hide in the files
fi
echo "== Zweiter Build: $work/zweiter/ordner/anders =="
mkdir -p "$work/zweiter/ordner"
build_clone "$work/zweiter/ordner/anders"
second=$work/zweiter/ordner/anders/dist

failures=0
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
