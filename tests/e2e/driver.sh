# Sourced by the end-to-end tests: starts Tessaro under a private X server and works
# its window with xdotool and xclip the way a teacher does, with mouse and keyboard.

# The prompts the tests expect, in one place for every end-to-end test and benchmark.
source "$(dirname "${BASH_SOURCE[0]}")/../cases/prompts.sh"

# Screen position of the window's top left corner: the program puts its window there
# itself, and without a window manager nothing adds a frame or moves it.
readonly WINDOW_X=498 WINDOW_Y=131

# Points inside the controls, in the window's coordinates at 96 ppi (the window's table
# scaled by 0.8).
# The two check boxes sit in layouts, so their points are where the layout puts them:
# on the box just left of the caption.
declare -A CONTROL=(
    [subject]="70 96"        # ComboBox2, its text field
    [grade]="70 158"         # ComboBox1, its text field
    [topic]="384 283"        # Edit1
    [task]="384 336"         # Edit2
    [student]="264 512"      # Memo1
    [spelling]="367 142"     # CheckBox2 "Rechtschreibung"
    [marking]="175 102"      # CheckBox6 "Fehlermarkierung"
    [prompt]="907 307"       # PromptButton "Prompt generieren"
    [help]="885 87"          # HilfeButton
    [info]="885 129"         # InfoButton
)

# The message boxes are titled with the executable's name.
readonly BOX_TITLE=tessaro

# Letters of a German text that Xvfb's US keyboard map lacks, one key each (the second
# with Shift). They go into the map before the program starts, as on a German keyboard:
# otherwise xdotool binds a spare key for each such letter and unbinds it at once, and
# a program that reads the changed map too late gets a wrong letter or none.
readonly EXTRA_KEYS=("adiaeresis Adiaeresis" "odiaeresis Odiaeresis" "udiaeresis Udiaeresis"
                     "ssharp" "doublelowquotemark leftdoublequotemark")
readonly TYPEABLE_EXTRA='äöüÄÖÜß„“'

# How long to wait for anything the program has to do (seconds); generous because a
# sanitizer build under strace on a small machine is slow. Nothing is asserted about
# how long it really takes.
readonly WAIT_SECONDS=${TESSARO_E2E_WAIT:-60}

# A command that fails under set -e says where, also inside these functions.
set -o errtrace
trap 'echo "FEHLER: \"$BASH_COMMAND\" scheiterte (Zeile $LINENO, ${FUNCNAME[0]:-main})" >&2' ERR

fail() {
    echo "FEHLER: $*" >&2
    exit 1
}

# wait_until DESCRIPTION COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_until() {
    local description=$1
    shift
    local deadline=$((SECONDS + WAIT_SECONDS))
    until "$@" >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "nach ${WAIT_SECONDS} s noch immer nicht: $description"
        if [ -n "${APP_PID:-}" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
            fail "das Programm ist beendet, noch nicht: $description"
        fi
        sleep 0.1
    done
}

# require COMMAND...: the tools are installed (scripts/deps.sh installs them all).
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool fehlt; scripts/deps.sh installiert es"
    done
}

# The environment the program runs in: German text typed through a UTF-8 locale, the
# X11 platform, no scaling from the calling shell, and its own empty home and caches.
prepare_environment() {
    export LC_ALL=C.UTF-8
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI \
          QT_USE_PHYSICAL_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
    E2E_DIR=$(mktemp -d)
    mkdir -m 700 "$E2E_DIR/home" "$E2E_DIR/cache" "$E2E_DIR/runtime" "$E2E_DIR/config" \
                 "$E2E_DIR/data"
    export HOME=$E2E_DIR/home XDG_CACHE_HOME=$E2E_DIR/cache XDG_RUNTIME_DIR=$E2E_DIR/runtime \
           XDG_CONFIG_HOME=$E2E_DIR/config XDG_DATA_HOME=$E2E_DIR/data
    # Qt asks the D-Bus session bus whether accessibility is on. Without a bus address
    # libdbus would run dbus-launch, where installed, to start a bus of its own; an
    # address where nothing listens stands for a desktop without a bus.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_DIR/runtime/no-bus
}

# begin_test ARGS...: takes the program's path from the test's arguments into PROGRAM and
# prepares the environment; end_test, trapped on exit, stops the program and the X server
# and removes the working files.
begin_test() {
    if [ $# -ne 1 ] || [ ! -x "$1" ]; then
        echo "Aufruf: $0 PFAD/ZU/tessaro" >&2
        exit 2
    fi
    PROGRAM=$(realpath "$1")
    prepare_environment
    trap end_test EXIT
}

end_test() {
    stop_tessaro
    stop_xserver
    remove_work_dir
}

# Removes the working files, unless TESSARO_E2E_KEEP is set to look into them.
remove_work_dir() {
    if [ -n "${TESSARO_E2E_KEEP:-}" ]; then
        echo "Arbeitsdateien bleiben in $E2E_DIR"
    else
        rm -rf "$E2E_DIR"
    fi
}

# Puts EXTRA_KEYS on keys that the map leaves empty.
prepare_keyboard() {
    local free=()
    mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && $2 > 8 && NF == 3 { print $2 }')
    [ ${#free[@]} -gt ${#EXTRA_KEYS[@]} ] || fail "zu wenige freie Tasten für die Umlaute"
    local i expressions=()
    for i in "${!EXTRA_KEYS[@]}"; do
        expressions+=(-e "keycode ${free[i]} = ${EXTRA_KEYS[i]}")
    done
    xmodmap "${expressions[@]}"
}

# launch_tessaro COMMAND...: runs the program (possibly under a wrapper), its output in
# files, and waits for its window, wherever it opens. Sets APP_PID and MAIN_WINDOW.
launch_tessaro() {
    prepare_keyboard
    "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" &
    APP_PID=$!
    wait_until "sein Fenster gezeigt" find_main_window
    MAIN_WINDOW=$(find_main_window)
}

# start_tessaro COMMAND...: launch_tessaro, and the window opened at its place.
start_tessaro() {
    launch_tessaro "$@"
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")
    if ! grep -qx "X=$WINDOW_X" <<<"$geometry" || ! grep -qx "Y=$WINDOW_Y" <<<"$geometry"; then
        fail "das Fenster steht nicht bei $WINDOW_X,$WINDOW_Y:"$'\n'"$geometry"
    fi
}

# Ends the program the way a lost X connection does: Qt then leaves through exit(),
# so a sanitizer build still checks for leaks. Waits until it is gone.
stop_tessaro() {
    [ -n "${APP_PID:-}" ] || return 0
    if kill -0 "$APP_PID" 2>/dev/null; then
        if [ -n "${MAIN_WINDOW:-}" ]; then
            xdotool windowkill "$MAIN_WINDOW" 2>/dev/null || true
        fi
    fi
    await_exit "$WAIT_SECONDS"
}

# await_exit SECONDS: waits until the program has ended, ends it by force once SECONDS
# have passed, and sets APP_STATUS.
await_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$APP_PID" 2>/dev/null; then
        kill -KILL "$APP_PID" 2>/dev/null || true
    fi
    APP_STATUS=0
    wait "$APP_PID" 2>/dev/null || APP_STATUS=$?
    APP_PID=
}

# Prints the ids of visible windows titled exactly like the program's main window or
# its message boxes (xdotool compares names without regard to case, bash does not).
windows_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
    return 0
}

find_main_window() {
    local ids
    ids=$(windows_named Tessaro)
    [ -n "$ids" ] && head -n 1 <<<"$ids"
}

# Prints the ids of the program's open message boxes.
open_boxes() {
    windows_named "$BOX_TITLE"
}

find_box() {
    local ids
    ids=$(open_boxes)
    [ -n "$ids" ] && head -n 1 <<<"$ids"
}

no_box() {
    [ -z "$(open_boxes)" ]
}

# click CONTROL: one left click into the control. (The X server handles the move before
# the click; mousemove --sync would wait in vain when the pointer is there already.)
click() {
    local point x y
    point=${CONTROL[$1]}
    x=$((WINDOW_X + ${point% *}))
    y=$((WINDOW_Y + ${point#* }))
    xdotool mousemove "$x" "$y" click 1
}

# type_text TEXT: types into the control that has the focus, key by key.
type_text() {
    [[ ! $1 =~ [^\ -~$TYPEABLE_EXTRA] ]] ||
        fail "\"$1\" enthält Zeichen, für die die Tastatur keine Taste hat (EXTRA_KEYS)"
    xdotool type --delay 20 -- "$1"
}

# replace_text CONTROL TEXT: clicks into a text field, selects all and types TEXT over it.
replace_text() {
    click "$1"
    xdotool key ctrl+a
    type_text "$2"
}

# put_on_clipboard FILE: offers the file's bytes on the clipboard, as another program
# would, and waits until they can be fetched.
put_on_clipboard() {
    xclip -selection clipboard -i <"$1" >/dev/null 2>&1
    wait_until "die Zwischenablage bereitgestellt" clipboard_equals "$1"
}

# field_holds FILE: waits until the focused text field holds exactly the file's text, copied
# back with Strg+A, Strg+C. The program handles its keys in order, so a paste before the copy
# has fetched its text by then, and the clipboard can take the next one.
field_holds() {
    xdotool key ctrl+a ctrl+c
    wait_until "das Feld enthält den eingefügten Text" clipboard_equals "$1"
}

clipboard_equals() {
    timeout 10 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | cmp -s - "$1"
}

# paste_student_text FILE: pastes the file's text into the student text box.
paste_student_text() {
    put_on_clipboard "$1"
    click student
    xdotool key ctrl+v
}

# wait_for_box WHAT, close_box: a message box appears, is closed with Return (on its
# focused OK button), and is gone.
wait_for_box() {
    wait_until "$1 gezeigt" find_box
}

close_box() {
    local box
    box=$(find_box)
    # Without a window manager nobody gives the new box the keyboard; do what one would.
    timeout 10 xdotool windowfocus --sync "$box" || true
    xdotool key Return
    wait_until "das Meldungsfenster geschlossen" no_box
}

# generate_prompt: presses "Prompt generieren" by mouse, confirms the box.
generate_prompt() {
    click prompt
    wait_for_box "die Bestätigung"
    close_box
}

# hold_key KEY WHAT: holds KEY down on the focused button for two seconds, with the
# keyboard's own repeats: it presses once, and the one confirmation stays open through the
# repeats. WHAT names the key in the report.
hold_key() {
    local boxes
    xset r on
    xdotool keydown "$1"
    sleep 2
    xdotool keyup "$1"
    wait_for_box "die Bestätigung nach $2"
    boxes=$(open_boxes | wc -l)
    if [ "$boxes" -eq 1 ]; then
        echo "ok   - $2: genau eine Bestätigung, noch offen"
        passed=$((passed + 1))
    else
        echo "FAIL - $2: $boxes Meldungsfenster offen"
        failed=$((failed + 1))
    fi
}

# save_clipboard FILE: writes the clipboard's text exactly as offered as UTF-8.
save_clipboard() {
    timeout 10 xclip -o -selection clipboard -t UTF8_STRING >"$1" ||
        fail "die Zwischenablage ließ sich nicht lesen"
}

# same_bytes NAME EXPECTED ACTUAL: compares two files byte for byte; on a difference
# shows where, and the differing lines with CR, tab and no-break space made visible.
same_bytes() {
    if cmp -s "$2" "$3"; then
        echo "ok   - $1"
        return 0
    fi
    echo "FAIL - $1: die Zwischenablage weicht ab ($(cmp "$2" "$3" 2>&1 | sed 's/^[^:]*: //'))"
    diff -u --label erwartet --label erhalten <(visible "$2") <(visible "$3") | head -n 40 || true
    return 1
}

visible() {
    sed -e 's/\r/\\r/g' -e 's/\t/\\t/g' -e $'s/\xc2\xa0/<NBSP>/g' "$1"
}

# The program's stderr, if a sanitizer complained or it crashed on the way out.
check_clean_exit() {
    if grep -qE 'Sanitizer|runtime error:' "$E2E_DIR/stderr"; then
        echo "FAIL - Sanitizer-Meldung des Programms:"
        cat "$E2E_DIR/stderr"
        return 1
    fi
    if [ "${APP_STATUS:-0}" -gt 128 ]; then
        echo "FAIL - das Programm endete durch Signal $((APP_STATUS - 128))"
        cat "$E2E_DIR/stderr"
        return 1
    fi
    echo "ok   - das Programm endete ohne Absturz und ohne Sanitizer-Meldung"
}

# keyboard_round EXPECTED: the keyboard-only round, the same on every platform: from the
# task field once around the tab order, ending with a press of "Prompt generieren" whose
# prompt must be the expected file. Each row: how many tabs, then the keys or text for
# the control reached; a field reached by Tab has its text selected, so typing replaces it.
keyboard_round() {
    local rows=(
        "1 key space"                         # Rechtschreibung: untick
        "1 key space"                         # Fehlermarkierung: untick
        "2 type 10. Klasse"                   # past "Prompt generieren" to the grade
        "3 type Physik"                       # past Hilfe and Info to the subject
        "1 type Kräfte und Bewegung"          # topic
        "1 type Ein Ball fällt."              # student text
        "2 type Beschreibe den freien Fall."  # past "Namen ersetzen …" to the task
        "3 key space"                         # past both boxes to "Prompt generieren": press it
    )
    local row tabs action argument i
    click task
    for row in "${rows[@]}"; do
        read -r tabs action argument <<<"$row"
        for ((i = 0; i < tabs; i++)); do xdotool key Tab; done
        if [ "$action" = key ]; then
            xdotool key "$argument"
        else
            type_text "$argument"
        fi
    done
    wait_for_box "die Bestätigung nach der Tastaturrunde"
    close_box
    expect_clipboard "nur mit der Tastatur, einmal durch die Tab-Reihenfolge" "$1"
}

# keyboard_round_prompt FILE: the prompt that keyboard_round produces when both boxes were
# ticked before and the student text box was empty.
keyboard_round_prompt() {
    expected_prompt keyboard-round >"$1"
}

# The checks of a test: counted as they pass or fail, summed up at the end.
passed=0 failed=0

# record COMMAND...: runs one check, which prints its own ok or FAIL line.
record() {
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# expect_clipboard NAME EXPECTED: the clipboard now holds exactly the expected file, as
# save_clipboard reads it; the file read stays in the working files.
expect_clipboard() {
    local file
    mkdir -p "$E2E_DIR/actual"
    file=$E2E_DIR/actual/$(tr -c 'a-z0-9\n' '-' <<<"$1")
    save_clipboard "$file"
    record same_bytes "$1" "$2" "$file"
}

# press_again_then_help_and_info STUDENT_TEXT WITH_TEXT WITHOUT_TEXT: right after a prompt
# with the student text, the same on every platform. Pressed again at once, the prompt
# has no student text (the box was emptied when the confirmation closed) and every other
# entry is as it was; help and info come and go without touching the entries or the
# clipboard; the text pasted again gives the first prompt again.
press_again_then_help_and_info() {
    generate_prompt
    expect_clipboard "zweiter Druck: Schülertext geleert, alles andere erhalten" "$3"
    local button
    for button in help info; do
        click "$button"
        wait_for_box "das Fenster zu '$button'"
        close_box
    done
    expect_clipboard "Hilfe und Info lassen die Zwischenablage, wie sie war" "$3"
    paste_student_text "$1"
    generate_prompt
    expect_clipboard "nach Hilfe und Info: derselbe Prompt wie zuvor" "$2"
}

# finish_checks NAME: the summary; the test fails if any check did.
finish_checks() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
