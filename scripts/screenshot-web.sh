#!/usr/bin/env bash
# Takes the README's screenshots of the web page (docs/web-1280x800.png, docs/web-390x844.png,
# docs/web-820x1180.png) in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target tessaro_web >/dev/null
modules=$root/build/tests/web/npm
npm ci --prefix "$modules" --no-audit --no-fund --loglevel=error >/dev/null
NODE_PATH=$modules/node_modules node "$root/scripts/screenshot-web.js" "$root/build/src/web/tessaro.html" "$root/docs"
