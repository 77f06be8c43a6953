#!/usr/bin/env bash
# Measures the web page against a plain page and the native core: start-up in Chromium and
# Firefox ESR, and one composition of a 1 MB student text (bench_compose_lf gives the native
# figure for the same work: the text box's LF breaks made CR LF, then composed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=$root/build-bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel --target bench_compose bench_compose_lf tessaro_web >/dev/null
modules=$build/tests/web/npm
npm ci --prefix "$modules" --no-audit --no-fund --loglevel=error >/dev/null

echo "== Nativer Kern (bench_compose; bench_compose_lf: dieselbe Arbeit wie die Seite) =="
"$build/bench/bench_compose"
"$build/bench/bench_compose_lf"
echo
echo "== Web-Seite: Start bis benutzbar gegen eine leere Seite; Prompt aus 1 MB Schülertext =="
NODE_PATH=$modules/node_modules node "$root/bench/web.js" "$build/src/web/tessaro.html" "${1:-21}"
