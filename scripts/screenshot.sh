#!/usr/bin/env bash
# Takes screenshots of Tessaro's window under a private X server, for the README: the Linux
# program at 96, 120 and 144 pixels per inch (docs/window-96ppi.png and so on), and the
# whole of a 1366 x 768 screen at 96 ppi with the window moved to fit
# (docs/window-1366x768-96ppi.png); Tessaro.exe under Wine (docs/window-win32-96ppi.png,
# window-win32-120ppi.png, and the whole screen of a 1366x768 school notebook at 96 ppi,
# docs/window-win32-1366x768-96ppi.png).
# Usage: scripts/screenshot.sh [linux|windows]   (default: both)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-both}
"$root/scripts/deps.sh" imagemagick
source "$root/scripts/lib/xserver.sh"

if [ "$which" != windows ]; then
    cmake -S "$root" -B "$root/build" >/dev/null
    cmake --build "$root/build" --target tessaro --parallel >/dev/null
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

    # A small notebook screen: the window moves left and up to stay whole on it.
    start_xserver 96 1366x768
    "$root/build/src/qt/tessaro" &
    app=$!
    xdotool search --sync --onlyvisible --name '^Tessaro$' >/dev/null
    sleep 1
    import -window root "$root/docs/window-1366x768-96ppi.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    stop_xserver
    echo "docs/window-1366x768-96ppi.png"
fi

if [ "$which" != linux ]; then
    (cd "$root" && cmake --preset windows >/dev/null &&
        cmake --build --preset windows --target tessaro winprobe >/dev/null)
    source "$root/scripts/lib/wine.sh"
    source "$root/tests/e2e/driver.sh"
    source "$root/tests/win32/e2e/wine-driver.sh"
    # Its own X server and Wine prefix; Wine takes the density from the prefix's setting.
    unset DISPLAY WINEPREFIX
    begin_wine_test "$root/build-windows/src/win32/Tessaro.exe" \
        "$root/build-windows/tests/win32/e2e/winprobe.exe"
    for ppi in 96 120; do
        set_ppi "$ppi"
        start_tessaro_exe
        sleep 1
        # Without a window manager Wine draws no frame: the picture is the client area.
        read -r _ _ x y width height <<<"$(probe window "$EXE_TITLE")"
        import -window root -crop "${width}x${height}+${x}+${y}" +repage \
            "$root/docs/window-win32-${ppi}ppi.png"
        stop_tessaro_exe
        echo "docs/window-win32-${ppi}ppi.png"
    done
    # A small screen: the window moves to fit it, so the picture is the whole screen.
    # Wine's session follows the new X server once the old one has ended.
    wineserver -k && wineserver -w
    stop_xserver
    start_xserver 96 1366x768
    trap end_wine_test EXIT
    set_ppi 96
    start_tessaro_exe fitted
    sleep 1
    import -window root "$root/docs/window-win32-1366x768-96ppi.png"
    stop_tessaro_exe
    echo "docs/window-win32-1366x768-96ppi.png"
fi
