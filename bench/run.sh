#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: the prompt composition, finding and
# replacing names, the name tables' lookups, the start-up of the window against an empty Qt
# window, and large student texts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" libxcb-damage0-dev
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --parallel --target bench_compose bench_names bench_lexicon bench_bare_window bench_text_window bench_startup \
    bench_large_text tessaro >/dev/null
bench="$root/build-bench/bench"

echo "== Prompt-Zusammenbau =="
"$bench/bench_compose"

echo
echo "== Namen ersetzen (Ziel: 100 KB in 50 ms, 2 MB in 1 s) =="
"$bench/bench_names"

echo
echo "== Tabellen des Namensfinders (Ziel: unter 1 µs je Wort) =="
"$bench/bench_lexicon"

# The window benchmarks talk to a private X server at 96 ppi, through Qt's xcb plugin.
source "$root/scripts/lib/xserver.sh"
start_xserver 96
unset QT_QPA_PLATFORM
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'stop_xserver; rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo
# The yardstick comes first: the window with one label and one edit.
echo "== Start und Speicher: tessaro gegen ein Qt-Fenster mit Beschriftung und Eingabefeld =="
"$bench/bench_startup" 15 "Leer+Text=$bench/bench_text_window" "tessaro=$root/build-bench/src/qt/tessaro" \
    "Leer=$bench/bench_bare_window"

echo
echo "== Große Schülertexte =="
"$bench/bench_large_text"
