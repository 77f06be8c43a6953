#!/usr/bin/env bash
# Takes the README's picture of the dialog of "Namen ersetzen …" (docs/names-dialog.png): the
# Linux program at 96 ppi under a private X server with Openbox framing the windows, a made-up student text pasted into the
# student text box, a topic typed, the button pressed; the picture is the dialog with the
# window around it.
# Usage: scripts/screenshot-names.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" imagemagick  # (xwininfo, xprop and openbox come with the base packages)
source "$root/scripts/lib/xserver.sh"

cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target tessaro --parallel 2 >/dev/null

# A made-up pupil and made-up contact details.
student="Name: Lena Schmidt, 9b

In dem Roman geht es um Effi Briest. Effi heiratet mit 17 den Baron Innstetten, weil ihre Mutter das so will. Ich finde, Effi hatte keine wahl. Meine Freundin Ayşe sieht das anders, sie sagt Effi ist selbst schuld. Herr Yilmaz hat uns erklärt, das man das damals anders sah.

Lenas Hausaufgabe – Fragen an lena.schmidt@example.org oder 0171/2345678"
topic="Theodor Fontane: Effi Briest"

start_xserver 96 1400x1000
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; stop_xserver' EXIT
until xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.1; done
"$root/build/src/qt/tessaro" &
app=$!
trap 'kill "$app" "$wm" 2>/dev/null || true; stop_xserver' EXIT
# (A search may fail while the window manager is still framing the window: try again.)
find_window() {
    local found=
    until [ -n "$found" ]; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] || sleep 0.2
    done
    echo "$found"
}
window=$(find_window '^Tessaro$')
sleep 1
# Places at 96 ppi: the controls' places are the window's at 120 ppi times 0.8, from the
# corner of the window's client area.
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
at() { echo "$((left + $1 * 8 / 10)) $((top + $2 * 8 / 10))"; }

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
import -window root -crop "$((WIDTH + 60))x$((HEIGHT + 80))+$((X - 30))+$((Y - 50))" +repage \
    "$root/docs/names-dialog.png"
echo "docs/names-dialog.png"
