# Sourced after tests/e2e/driver.sh by the Windows end-to-end test: starts Tessaro.exe
# under Wine and works its window with xdotool. What differs from the Linux driver is
# redefined here: under Wine the controls are no X windows, so clicks go to points
# computed from the window's layout, and the clipboard is read on the Windows side
# (winprobe.exe), because Wine hands text to X11 with CR LF turned into LF.

# Points inside the controls, in the client area at 120 ppi (the layout's design
# resolution; scaled to the screen's ppi when clicked). The check boxes sit in group
# frames whose client area begins 2 px right of and 23 px below the frame's corner.
declare -A SPOT=(
    [subject]="90 120"       # ComboBox2 at 30,106 150x28: its text field
    [grade]="90 198"         # ComboBox1 at 30,184 150x28: its text field
    [topic]="480 354"        # Edit1 at 40,340 880x28
    [task]="480 420"         # Edit2 at 40,406 881x28
    [student]="330 641"      # Memo1 at 40,474 580x334
    [spelling]="480 178"     # CheckBox2 at 6,56 304x50 in CheckGroup1 at 440,74
    [marking]="240 126"      # CheckBox6 at 6,6 209x52 in CheckGroup2 at 200,71
    [prompt]="1133 383"      # PromptButton at 986,346 295x75
    [help]="1107 109"        # HilfeButton at 1060,94 94x31
    [info]="1107 161"        # InfoButton at 1060,146 94x31
)

# The window opens at this place, its frame's top left corner, at every ppi; the client
# area is the layout's 1398 x 898 at 120 ppi, scaled.
readonly EXE_WINDOW_X=498 EXE_WINDOW_Y=131
readonly EXE_TITLE=Tessaro

# begin_wine_test TESSARO_EXE WINPROBE_EXE [PPI]: takes both programs, prepares the
# environment and, unless the caller provides them, an X server and a Wine prefix of its
# own, and sets the screen density that Windows programs see (default 96 ppi).
begin_wine_test() {
    if [ $# -lt 2 ] || [ $# -gt 3 ] || [ ! -f "$1" ] || [ ! -f "$2" ]; then
        echo "Aufruf: $0 PFAD/ZU/Tessaro.exe PFAD/ZU/winprobe.exe [PPI]" >&2
        exit 2
    fi
    PROGRAM=$(realpath "$1")
    PROBE=$(realpath "$2")
    prepare_environment
    trap end_wine_test EXIT
    [ -n "${DISPLAY:-}" ] || start_xserver 96
    trap end_wine_test EXIT  # in place of the one start_xserver may have set
    [ -n "${WINEPREFIX:-}" ] || start_wine
    trap end_wine_test EXIT
    # A German keyboard, as the teacher's: xdotool then types äöüß on their own keys.
    # A shared X server gets its own layout back at the end.
    KEYBOARD_BEFORE=$(setxkbmap -query | awk '$1 == "layout:" { print $2 }')
    setxkbmap de
    set_ppi "${3:-96}"
}

end_wine_test() {
    stop_tessaro_exe
    [ -z "${KEYBOARD_BEFORE:-}" ] || [ -z "${DISPLAY:-}" ] || setxkbmap "$KEYBOARD_BEFORE" || true
    stop_wine
    stop_xserver
    remove_work_dir
}

# probe ARGS...: runs winprobe.exe in the prefix, on the display.
probe() {
    wine "$PROBE" "$@"
}

# set_ppi PPI: the screen density that Windows programs started from now on see. It is a
# setting of the prefix: every test that starts a program sets the density it needs.
set_ppi() {
    PPI=$1
    set_wine_ppi "$PPI"
}

# start_tessaro_exe [fitted]: starts Tessaro.exe, waits for its window and checks where it
# opened: at its place and full size, or with "fitted" (a screen too small for that)
# anywhere wholly on the screen. Sets APP_PID, MAIN_WINDOW (its X window) and CLIENT_X,
# CLIENT_Y (its client area on the screen).
start_tessaro_exe() {
    wine "$PROGRAM" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" &
    APP_PID=$!
    wait_until "sein Fenster gezeigt" find_main_window
    MAIN_WINDOW=$(find_main_window)
    local place left top width height
    wait_until "sein Fenster für Windows-Programme sichtbar" probe window "$EXE_TITLE"
    place=$(probe window "$EXE_TITLE")
    read -r left top CLIENT_X CLIENT_Y width height <<<"$place"
    if [ "${1:-}" = fitted ]; then
        local screen_width screen_height
        read -r screen_width screen_height <<<"$(xdotool getdisplaygeometry)"
        if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ $((CLIENT_X + width)) -gt "$screen_width" ] ||
            [ $((CLIENT_Y + height)) -gt "$screen_height" ]; then
            fail "das Fenster steht bei $left,$top mit $width x $height Innenfläche," \
                 "nicht ganz auf dem Bildschirm von $screen_width x $screen_height"
        fi
        return 0
    fi
    local want_width=$((1398 * PPI / 120)) want_height=$((898 * PPI / 120))
    if [ "$left $top" != "$EXE_WINDOW_X $EXE_WINDOW_Y" ] ||
        [ "$width $height" != "$want_width $want_height" ]; then
        fail "das Fenster steht bei $left,$top mit $width x $height Innenfläche," \
             "erwartet $EXE_WINDOW_X,$EXE_WINDOW_Y mit $want_width x $want_height"
    fi
}

# Closes the window as a user does (Alt+F4) and waits until the program has ended; ends
# it by force only if it does not. Sets APP_STATUS.
stop_tessaro_exe() {
    [ -n "${APP_PID:-}" ] || return 0
    if kill -0 "$APP_PID" 2>/dev/null && [ -n "${MAIN_WINDOW:-}" ]; then
        timeout 10 xdotool windowfocus --sync "$MAIN_WINDOW" 2>/dev/null || true
        xdotool key alt+F4 2>/dev/null || true
    fi
    # A window that does not close within half a minute will not close.
    await_exit 30
}

check_exe_exit() {
    if [ "${APP_STATUS:-0}" -eq 0 ]; then
        echo "ok   - Alt+F4 beendete das Programm mit Status 0"
        return 0
    fi
    echo "FAIL - das Programm endete mit Status $APP_STATUS"
    cat "$E2E_DIR/stderr"
    return 1
}

# The message boxes carry the program's title too: a box is every other window so named.
open_boxes() {
    windows_named "$EXE_TITLE" | grep -vx "$MAIN_WINDOW" || true
}

# click CONTROL: one left click into the control, at its point scaled to the screen.
click() {
    local point x y
    point=${SPOT[$1]}
    x=$((CLIENT_X + ${point% *} * PPI / 120))
    y=$((CLIENT_Y + ${point#* } * PPI / 120))
    xdotool mousemove "$x" "$y" click 1
}

# paste_student_text FILE: puts the file's text on the clipboard from the Windows side,
# exactly, and pastes it into the student text box with Ctrl+V.
paste_student_text() {
    probe put "Z:$1" || fail "der Text ließ sich nicht in die Zwischenablage legen"
    click student
    xdotool key ctrl+v
}

# save_clipboard FILE: the clipboard's text as Windows programs see it, in UTF-8. Under
# load Wine now and then ends the probe before it has read anything, without a word: it
# tries three times and then says how the last try ended.
save_clipboard() {
    local status=0 try
    for try in 1 2 3; do
        status=0
        probe text >"$1" 2>"$E2E_DIR/probe-error" || status=$?
        [ "$status" -ne 0 ] || return 0
        sleep 0.5
    done
    fail "die Zwischenablage ließ sich nicht lesen (winprobe endete mit Status $status: $(cat "$E2E_DIR/probe-error"))"
}
