#!/usr/bin/env bash
# Builds Tessaro (release) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" --target tessaro --parallel "$(nproc 2>/dev/null || echo 2)" >/dev/null

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Tessaro braucht einen Bildschirm: Hier läuft keine grafische Oberfläche (DISPLAY und WAYLAND_DISPLAY sind leer)." >&2
    exit 1
fi
exec "$root/build-release/src/qt/tessaro"
