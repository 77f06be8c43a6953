#!/usr/bin/env bash
# Takes pictures of the dialog of "Namen ersetzen …", a made-up student text pasted into the
# student text box, a topic typed, the button pressed: the README's picture
# (docs/names-dialog.png), the Linux program at 96 ppi under a private X server with Openbox
# framing the windows, the dialog with the window around it; and with "all", to compare the
# front-ends, into OUT_DIR: the Linux program at 96 and 120 ppi
# (names-dialog-linux-96ppi.png, …), Tessaro.exe under Wine at 96 and 120 ppi
# (names-dialog-win32-96ppi.png, …) and the page in Chromium (names-dialog-web-96ppi.png, …).
# TESSARO_BUILD and TESSARO_BUILD_WINDOWS name other build folders (default build and
# build-windows), which must hold the programs (and, for the page, the web tests' npm folder).
# Usage: scripts/screenshot-names.sh [all OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" imagemagick  # (xwininfo, xprop and openbox come with the base packages)
source "$root/scripts/lib/xserver.sh"
build=${TESSARO_BUILD:-$root/build}
build_windows=${TESSARO_BUILD_WINDOWS:-$root/build-windows}
which=${1:-readme}
out=${2:-$root/docs}

if [ -z "${TESSARO_BUILD:-}" ]; then
    cmake -S "$root" -B "$build" >/dev/null
    cmake --build "$build" --target tessaro --parallel 2 >/dev/null
fi

# A made-up pupil and made-up contact details.
student="Name: Lena Schmidt, 9b

In dem Roman geht es um Effi Briest. Effi heiratet mit 17 den Baron Innstetten, weil ihre Mutter das so will. Ich finde, Effi hatte keine wahl. Meine Freundin Ayşe sieht das anders, sie sagt Effi ist selbst schuld. Herr Yilmaz hat uns erklärt, das man das damals anders sah.

Lenas Hausaufgabe – Fragen an lena.schmidt@example.org oder 0171/2345678"
topic="Theodor Fontane: Effi Briest"

# linux_picture PPI FILE [openbox]: the Linux program's dialog, under Openbox if asked (for
# the README, with frames), else without a window manager (to compare with Wine's pictures).
linux_picture() {
    local ppi=$1 wm= app window left top dialog X Y WIDTH HEIGHT
    start_xserver "$ppi" 2400x1400
    if [ "${3:-}" = openbox ]; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        trap 'kill "$wm" 2>/dev/null || true; stop_xserver' EXIT
        until xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done
    fi
    "$build/src/qt/tessaro" &
    app=$!
    trap 'kill "$app" $wm 2>/dev/null || true; stop_xserver' EXIT
    window=$(find_window '^Tessaro$')
    sleep 1
    # The controls' places are the window's at 120 ppi, scaled, from the corner of the
    # window's client area.
    left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    at() { echo "$((left + $1 * ppi / 120)) $((top + $2 * ppi / 120))"; }

    printf '%s' "$student" | xclip -i -selection clipboard
    # shellcheck disable=SC2046
    xdotool mousemove $(at 330 640) click 1
    xdotool key --clearmodifiers ctrl+v
    printf '%s' "$topic" | xclip -i -selection clipboard
    # shellcheck disable=SC2046
    xdotool mousemove $(at 460 354) click 1
    xdotool key --clearmodifiers ctrl+a ctrl+v
    # shellcheck disable=SC2046
    xdotool mousemove $(at 545 454) click 1
    dialog=$(find_window '^Namen ersetzen$')
    sleep 1
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    # The dialog with its frame and a margin of the window around it.
    import -window root -crop "$((WIDTH + 60))x$((HEIGHT + 80))+$((X - 30))+$((Y - 50))" +repage "$2"
    echo "$2"
    kill "$app" $wm 2>/dev/null || true
    wait "$app" $wm 2>/dev/null || true
    stop_xserver
    trap - EXIT
}

# (A search may fail while the window manager is still framing the window: try again.)
find_window() {
    local found=
    until [ -n "$found" ]; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] || sleep 0.2
    done
    echo "$found"
}

# windows_picture PPI FILE: Tessaro.exe's dialog under Wine (without a window manager, so
# Wine draws the frame), with the window around it.
windows_picture() (
    source "$root/scripts/lib/wine.sh"
    source "$root/tests/e2e/driver.sh"
    source "$root/tests/win32/e2e/wine-driver.sh"
    unset DISPLAY WINEPREFIX
    begin_wine_test "$build_windows/src/win32/Tessaro.exe" "$build_windows/tests/win32/e2e/winprobe.exe" "$1"
    start_tessaro_exe
    printf '%s' "$student" >"$E2E_DIR/student.txt"
    printf '%s' "$topic" >"$E2E_DIR/topic.txt"
    paste_student_text "$E2E_DIR/student.txt"
    probe put "Z:$E2E_DIR/topic.txt"
    click topic
    xdotool key ctrl+a ctrl+v
    SPOT[names]="545 454"  # NamenButton at 470,440 150x28
    click names
    local dialog=
    until [ -n "$dialog" ]; do
        dialog=$(xdotool search --onlyvisible --name '^Namen ersetzen$' 2>/dev/null | head -n 1) || true
        [ -n "$dialog" ] || sleep 0.2
    done
    sleep 1
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    import -window root -crop "$((WIDTH + 60))x$((HEIGHT + 80))+$((X - 30))+$((Y - 50))" +repage "$2"
    echo "$2"
    xdotool key Escape
)

if [ "$which" = all ]; then
    mkdir -p "$out"
    for ppi in 96 120; do
        linux_picture "$ppi" "$out/names-dialog-linux-${ppi}ppi.png"
        windows_picture "$ppi" "$out/names-dialog-win32-${ppi}ppi.png"
    done
    page=${TESSARO_PAGE:-$build/src/web/tessaro.html}
    STUDENT=$student TOPIC=$topic NODE_PATH="$build/tests/web/npm/node_modules" \
        node "$root/scripts/screenshot-names.js" "$page" "$out"
else
    linux_picture 96 "$root/docs/names-dialog.png" openbox
fi
