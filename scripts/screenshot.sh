#!/usr/bin/env bash
# Takes screenshots of Tessaro's window under a private X server at 96, 120 and 144 pixels
# per inch (100, 125 and 150 %), for the README: docs/window-96ppi.png and so on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" imagemagick
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target tessaro --parallel >/dev/null
source "$root/scripts/lib/xserver.sh"

for ppi in 96 120 144; do
    start_xserver "$ppi" 2400x1400  # room for the window at 498,131 at every scale
    "$root/build/src/qt/tessaro" &
    app=$!
    xdotool search --sync --onlyvisible --name '^Tessaro$' >/dev/null
    sleep 1
    # The window sits at 498,131 without a frame (there is no window manager).
    import -window root -crop "$((1398 * ppi / 120))x$((898 * ppi / 120))+498+131" \
        +repage "$root/docs/window-${ppi}ppi.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    stop_xserver
    echo "docs/window-${ppi}ppi.png"
done
