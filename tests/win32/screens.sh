#!/usr/bin/env bash
# Runs the screen test (tst_win32_screen.exe) once for each screen it lists: each on an X
# server of that size, its programs seeing that resolution, with the work area a taskbar
# or panel would leave (_NET_WORKAREA on the root window, which Wine reports as the
# monitor's work area). It uses an X server and a Wine prefix of its own, not those of the
# other Windows tests, since every screen needs a server of its own size.
# Usage: screens.sh PATH/TO/tst_win32_screen.exe
set -euo pipefail
lib=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
source "$lib/xserver.sh"
source "$lib/wine.sh"
program=$1
for tool in Xvfb xprop wine; do
    command -v "$tool" >/dev/null || { echo "FEHLER: $tool fehlt (scripts/deps.sh installiert es)"; exit 1; }
done
unset DISPLAY WINEPREFIX

# Wine's session of one screen, ended before its X server goes.
end_screen() {
    [ -z "${WINEPREFIX:-}" ] || { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
    stop_xserver
}

start_xserver 96
trap 'end_screen; stop_wine' EXIT
start_wine
mapfile -t screens < <(wine "$program" --screens | tr -d '\r')
end_screen
[ ${#screens[@]} -gt 0 ] || { echo "FEHLER: $program nennt keine Bildschirme"; exit 1; }

failed=0
for screen in "${screens[@]}"; do
    read -r size ppi workarea <<<"$screen"
    echo "== $size, $ppi ppi, Arbeitsbereich $workarea =="
    start_xserver "$ppi" "$size"
    trap 'end_screen; stop_wine' EXIT
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "${workarea//,/, }"
    set_wine_ppi "$ppi"
    wine "$program" || failed=$((failed + 1))
    end_screen
done
[ "$failed" -eq 0 ] || { echo "FEHLER: $failed von ${#screens[@]} Bildschirmen"; exit 1; }
echo "Alle ${#screens[@]} Bildschirme in Ordnung."
