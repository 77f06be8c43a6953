#!/usr/bin/env bash
# End-to-end test of everyday use with the real program under its own X server: where the
# window opens on small and scaled screens (bare, with a task bar's work area, under the
# Openbox window manager with its frame), the mouse wheel over the lists, text with line
# breaks pasted into the one-line fields through the X11 clipboard and selection, and a
# held Enter on "Prompt generieren".
# Usage: everyday.sh PATH/TO/tessaro
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/xserver.sh"
source "$here/driver.sh"
require Xvfb xrdb xmodmap xdotool xclip xprop xwininfo openbox

begin_test "$@"

# Openbox as the window manager: its default look, and a 40-pixel strip kept free at the
# bottom of the screen, as a task bar keeps it.
cat >"$E2E_DIR/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
WM_PID=

# screen PPI SIZE [taskbar HEIGHT | workarea X,Y,W,H | openbox]: a fresh X server, and what
# makes its work area smaller than the screen.
screen() {
    stop_tessaro
    stop_window_manager
    stop_xserver
    start_xserver "$1" "$2"
    trap end_everyday EXIT  # in place of the one start_xserver set
    case ${3:-} in
    workarea)
        # What a desktop's panel leaves of the screen, announced on the root window.
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$4"
        ;;
    openbox)
        openbox --sm-disable --config-file "$E2E_DIR/openbox.xml" >"$E2E_DIR/openbox.log" 2>&1 &
        WM_PID=$!
        wait_until "Openbox verwaltet den Bildschirm" xprop -root -notype _NET_SUPPORTING_WM_CHECK
        wait_until "Openbox hat den Arbeitsbereich gesetzt" workarea_is "0, 0, ${2%x*}, $((${2#*x} - 40))"
        ;;
    esac
}

workarea_is() {
    xprop -root -notype _NET_WORKAREA | grep -q "= $1"
}

stop_window_manager() {
    [ -n "$WM_PID" ] || return 0
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=
}

end_everyday() {
    stop_tessaro
    stop_window_manager
    end_test
}
trap end_everyday EXIT

# The window's frame in device pixels, "x y width height": the window itself and the
# frame's edges as the window manager reports them (none without one).
frame() {
    local info x y width height left=0 right=0 top=0 bottom=0 extents
    info=$(xwininfo -id "$MAIN_WINDOW")
    x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    width=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    height=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
    extents=$(xprop -id "$MAIN_WINDOW" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
    [ -z "$extents" ] || IFS=', ' read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

frame_is() {
    [ "$(frame)" = "$1" ]
}

# expect_frame NAME "X Y WIDTH HEIGHT": the window's frame comes to rest there (a window
# manager reports the frame a moment after the window shows, and the window then moves).
expect_frame() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    until frame_is "$2"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "FAIL - $1: Rahmen bei $(frame) statt $2"
            failed=$((failed + 1))
            return
        fi
        sleep 0.1
    done
    echo "ok   - $1: Rahmen bei $2"
    passed=$((passed + 1))
}

# (1) Where the window opens. Each row: screen, what narrows its work area, expected frame.
# At 96 ppi the window is 1118 x 718 pixels, at 144 ppi 1677 x 1077; Openbox's frame adds
# 1 pixel left and right, 18 above and 5 below.
placements=(
    "96 1920x1080 -           - | 498 131 1118 718 | Platz genug: bei 498,131"
    "96 1366x768  -           - | 248 50 1118 718  | 1366 x 768, 96 ppi"
    "144 1920x1080 -          - | 243 3 1677 1077  | 1920 x 1080, 144 ppi"
    "96 1366x768 workarea 0,0,1366,728 | 248 10 1118 718 | Taskleiste von 40 Pixeln"
    "96 1366x768 workarea 0,0,1366,600 | 248 0 1118 600  | Arbeitsbereich niedriger als das Fenster"
    "96 1920x1080 openbox     - | 498 131 1120 741 | Openbox, Platz genug: Rahmen bei 498,131"
    "96 1366x768 openbox      - | 246 0 1120 728   | Openbox mit Taskleiste: Rahmen passt genau"
)
for row in "${placements[@]}"; do
    IFS='|' read -r setting expected name <<<"$row"
    read -r ppi size kind argument <<<"$setting"
    [ "$kind" != - ] || kind=
    screen "$ppi" "$size" "$kind" "$argument"
    launch_tessaro "$PROGRAM"
    expect_frame "$(echo $name)" "$(echo $expected)"
done

# (2-4) Wheel, paste and held keys, where the window fits at 498,131.
screen 96 1920x1080
start_tessaro "$PROGRAM"

# Auto-repeat reaches the program: a held key types its letter many times (read back
# through the clipboard; the topic is pasted over below).
repeated_letters_copied() {
    [[ $(timeout 10 xclip -o -selection clipboard 2>/dev/null) =~ ^xxx+$ ]]
}
click topic
xdotool key ctrl+a
xdotool keydown x
sleep 1.5
xdotool keyup x
xdotool key ctrl+a ctrl+c
wait_until "gehaltene Taste wiederholt" repeated_letters_copied
echo "ok   - eine gehaltene Taste wiederholt sich im Programm"
passed=$((passed + 1))

# The wheel over the closed lists, two notches each: over the subject's text field and the
# grade's arrow. Neither changes; the prompt still has no subject and no grade.
point() {
    local xy=${CONTROL[$1]}
    echo "$((WINDOW_X + ${xy% *} + ${2:-0})) $((WINDOW_Y + ${xy#* }))"
}
xdotool mousemove $(point subject) click 5 click 5
xdotool mousemove $(point grade 60) click 5 click 5 click 4

# Lines pasted into one-line fields: the topic by Strg+V, the task by Shift+Einfg, the
# subject by the middle button from the X11 selection.
printf 'Gedichtanalyse:\r\nB\xc3\xa4ume im\nWinter\r\n' >"$E2E_DIR/topic"
printf 'Lies das Gedicht\xe2\x80\xa8und beschreibe\rseine Wirkung.\xe2\x80\xa9' >"$E2E_DIR/task"
printf 'Deutsch\nLeistungskurs' >"$E2E_DIR/subject"
printf 'Ein Baum.\r\nZwei B\xc3\xa4ume.' >"$E2E_DIR/student"

selection_holds() {
    timeout 10 xclip -o -selection primary -t UTF8_STRING 2>/dev/null | cmp -s - "$1"
}
# Each field is read back before the clipboard takes the next text: the window fetches a
# pasted text from the clipboard's owner after the keys, and would otherwise get the next one.
printf 'Gedichtanalyse: B\xc3\xa4ume im Winter ' >"$E2E_DIR/topic-one-line"
printf 'Lies das Gedicht und beschreibe seine Wirkung. ' >"$E2E_DIR/task-one-line"
put_on_clipboard "$E2E_DIR/topic"
click topic
xdotool key ctrl+a ctrl+v
field_holds "$E2E_DIR/topic-one-line"
put_on_clipboard "$E2E_DIR/task"
click task
xdotool key ctrl+a shift+Insert
field_holds "$E2E_DIR/task-one-line"
click subject
xdotool key ctrl+a Delete
xclip -selection primary -i <"$E2E_DIR/subject" >/dev/null 2>&1
wait_until "die Auswahl bereitgestellt" selection_holds "$E2E_DIR/subject"
xdotool mousemove $(point subject) click 2
paste_student_text "$E2E_DIR/student"


expected=$E2E_DIR/expected
expected_prompt everyday >"$expected-without-text"
cat "$expected-without-text" "$E2E_DIR/student" >"$expected"

# A held Enter on the focused "Prompt generieren" (three tabs from the task): one prompt,
# and the confirmation stays open through the repeats.
click task
xdotool key Tab Tab Tab
hold_key Return "gehaltene Eingabetaste"
expect_clipboard "Zeilen als eine Zeile eingefügt, Mausrad ohne Wirkung auf die Listen, ein Prompt" "$expected"
close_box
expect_clipboard "nach dem Schließen: kein zweiter Prompt" "$expected"

# A held Space on the same button: one prompt, now without the student text (the first
# prompt emptied its box), and the confirmation stays open.
timeout 10 xdotool windowfocus --sync "$MAIN_WINDOW" || true
hold_key space "gehaltene Leertaste"
expect_clipboard "gehaltene Leertaste: ein Prompt, ohne Schülertext" "$expected-without-text"
close_box

stop_tessaro
record check_clean_exit
finish_checks everyday || exit 1
