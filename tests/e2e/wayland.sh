#!/usr/bin/env bash
# End-to-end test of the Linux window as a native Wayland client, under a headless sway of
# its own, worked with wtype, read with wl-paste and grim: the main path with the clipboard's
# hint, held and quickly repeated keys, the window on small outputs, the frame lines at 100
# to 200 %, a hundred closes that must each end the process, and the main path once more
# through XWayland. sway refuses to run as root: as root, the test runs as nobody.
# Usage: wayland.sh PATH/TO/tessaro
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "Aufruf: $0 PFAD/ZU/tessaro" >&2
    exit 2
fi

# As root: the program, these scripts and the sanitizer's list of known leaks are copied
# where the unprivileged user can read them (the build may lie in a folder only root may
# enter), and the test runs again as that user, its temporary files in the copy.
if [ "$(id -u)" -eq 0 ]; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    mkdir "$copy/work" "$copy/e2e" "$copy/cases"
    cp "$here/driver.sh" "$here/wayland.sh" "$here/sway.py" "$copy/e2e/"
    cp "$here/../cases/prompts.sh" "$copy/cases/"
    cp "$1" "$copy/"
    if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]]; then
        cp "${BASH_REMATCH[1]}" "$copy/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$copy/lsan.supp}
    fi
    chmod -R a+rX "$copy"
    chown 65534:65534 "$copy/work"
    status=0
    TMPDIR=$copy/work setpriv --reuid=65534 --regid=65534 --clear-groups \
        bash "$copy/e2e/wayland.sh" "$copy/$(basename "$1")" || status=$?
    exit "$status"
fi

source "$here/driver.sh"
require sway swaymsg wtype wl-paste grim python3

begin_test "$@"
# Qt chooses Wayland by itself, as on a desktop that runs it.
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY SWAYSOCK
export XDG_SESSION_TYPE=wayland
# Qt 6.4's Wayland plugin leaves the display's objects, and with them the clipboard's last
# offers, to the end of the process: a sanitizer build looks for leaks in the X11 tests only.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
# How many times the window is opened and closed: a hundred times, ten in a sanitizer build,
# which starts several times slower (how Qt ends is the same in both).
rounds=100
[ -z "${ASAN_OPTIONS:-}" ] || rounds=10
readonly ROUNDS=${TESSARO_WAYLAND_ROUNDS:-$rounds}

# sway, headless and without input devices, drawing with the CPU; the program's windows
# float, so they keep the size they ask for, as on most desktops.
cat >"$E2E_DIR/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1366x768 scale 1
for_window [app_id="tessaro"] floating enable
for_window [class="tessaro"] floating enable
CONF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$E2E_DIR/sway.conf" >"$E2E_DIR/sway.log" 2>&1 &
SWAY_PID=$!

end_wayland() {
    close_tessaro || true
    if [ -n "${SWAY_PID:-}" ]; then
        kill "$SWAY_PID" 2>/dev/null || true
        wait "$SWAY_PID" 2>/dev/null || true
    fi
    remove_work_dir
}
trap end_wayland EXIT

sway_ready() {
    local socket
    socket=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock") || return 1
    SWAYSOCK=$socket swaymsg -t get_version
}
wait_until "sway läuft" sway_ready
SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" | head -n 1)")
export SWAYSOCK WAYLAND_DISPLAY

output() {
    swaymsg "output HEADLESS-1 resolution $1 scale $2" >/dev/null
}

# The program's windows: "TITLE|x y width height" each, in logical pixels.
windows() {
    swaymsg -t get_tree | python3 "$here/sway.py" windows "$APP_PID"
}

main_window() {
    local line
    line=$(windows | grep '^Tessaro|') && echo "${line#*|}"
}

count_boxes() {
    windows | grep -c "^$BOX_TITLE|" || true
}

no_box() {
    [ "$(count_boxes)" -eq 0 ]
}

one_box() {
    [ "$(count_boxes)" -eq 1 ]
}

# launch [NAME=VALUE...]: starts the program in that environment and waits for its window,
# WINDOW its place and size.
launch() {
    env "$@" "$PROGRAM" >>"$E2E_DIR/stdout" 2>>"$E2E_DIR/stderr" &
    APP_PID=$!
    wait_until "sein Fenster gezeigt" main_window
    WINDOW=$(main_window)
}

# Closes the window as a desktop does (the close button) and waits until the process ends;
# it is ended by force after SECONDS (default: the usual wait). Returns whether it ended.
close_tessaro() {
    [ -n "${APP_PID:-}" ] || return 0
    local deadline=$((SECONDS + ${1:-$WAIT_SECONDS}))
    swaymsg "[pid=$APP_PID] kill" >/dev/null 2>&1 || true
    while kill -0 "$APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.05
    done
    local ended=0
    kill -0 "$APP_PID" 2>/dev/null && ended=1
    await_exit 0
    return "$ended"
}

# wait_until_quietly SECONDS COMMAND...: polls COMMAND until it succeeds (true) or the
# time is up (false).
wait_until_quietly() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# keys WTYPE_ARGUMENTS...: typed on a new virtual keyboard, whose first keys the compositor
# may lose while it sets the keyboard up: so it waits a moment first and begins with a tap on
# Shift, which does nothing if it arrives; keys following each other at once can be lost as
# well.
keys() {
    local arguments=() previous=
    for argument in "$@"; do
        arguments+=("$argument")
        [ "$previous" != -k ] || arguments+=(-s 40)
        previous=$argument
    done
    wtype -d 15 -s 150 -k Shift_L -s 40 "${arguments[@]}"
}

# type_into TEXT: types TEXT into the focused field and reads it back (Strg+A, Strg+C). A
# busy compositor may drop a text's keys when wtype sends the keymap they need with them: then
# the text is typed again over what arrived, up to three times.
type_into() {
    local wanted=$E2E_DIR/typed attempt
    printf '%s' "$1" >"$wanted"
    for attempt in 1 2 3; do
        keys "$1"
        keys -M ctrl -k a -k c -m ctrl
        if wait_until_quietly 5 clipboard_is "$wanted"; then
            return 0
        fi
        echo "# \"$1\" kam nicht ganz an (Versuch $attempt: \"$(wl-paste -n 2>/dev/null | head -c 80)\"), noch einmal"
    done
    fail "\"$1\" kam auch nach drei Versuchen nicht im Feld an"
}

clipboard_is() {
    wl-paste -n -t 'text/plain;charset=utf-8' 2>/dev/null | cmp -s - "$1"
}

# expect_prompt NAME EXPECTED: the clipboard holds the expected bytes.
expect_prompt() {
    local actual
    actual=$E2E_DIR/actual-$(tr -c 'a-z0-9\n' '-' <<<"$1")
    wait_until "die Zwischenablage gefüllt" wl-paste -l
    wl-paste -n -t 'text/plain;charset=utf-8' >"$actual" || fail "die Zwischenablage ließ sich nicht lesen"
    record same_bytes "$1" "$2" "$actual"
}

# keyboard_round_from_start: the keyboard round of the other end-to-end tests, begun where
# the window puts the focus when it opens ("Rechtschreibung"), both boxes left unticked,
# from the student text past "Namen ersetzen …" to the task,
# ending with a press of "Prompt generieren" and the confirmation closed with Enter.
keyboard_round_from_start() {
    keys -k Tab -k Tab -k Tab
    type_into "10. Klasse"
    keys -k Tab -k Tab -k Tab
    type_into "Physik"
    keys -k Tab
    type_into "Kräfte und Bewegung"
    keys -k Tab
    type_into "Ein Ball fällt."
    keys -k Tab -k Tab
    type_into "Beschreibe den freien Fall."
    keys -k Tab -k Tab -k Tab -k space
    wait_until "die Bestätigung gezeigt" one_box
    keys -k Return
    wait_until "die Bestätigung geschlossen" no_box
}

expected=$E2E_DIR/expected
keyboard_round_prompt "$expected"
# The same prompt, pressed again: the student text box was emptied.
student='Ein Ball fällt.'
head -c -"$(printf '%s' "$student" | wc -c)" "$expected" >"$expected-without-text"

# (1) The main path on a 1366 x 768 output, where the window opens at its full size.
output 1366x768 1
launch
if [ "${WINDOW#* * }" = "1118 718" ]; then
    echo "ok   - 1366 x 768: das Fenster in voller Größe (1118 x 718)"
    passed=$((passed + 1))
else
    echo "FAIL - 1366 x 768: Fenster bei $WINDOW statt 1118 x 718 groß"
    failed=$((failed + 1))
fi
keyboard_round_from_start
expect_prompt "Wayland: nur mit der Tastatur, einmal durch die Tab-Reihenfolge" "$expected"
hint=$(wl-paste -n -t x-kde-passwordManagerHint 2>/dev/null || true)
if [ "$hint" = secret ] && wl-paste -l | grep -qx 'text/plain'; then
    echo "ok   - Wayland: der Prompt als text/plain, mit dem Hinweis für Verläufe"
    passed=$((passed + 1))
else
    echo "FAIL - Wayland: Hinweis \"$hint\", Typen: $(wl-paste -l | tr '\n' ' ')"
    failed=$((failed + 1))
fi

# (2) Held Enter and Space on the focused "Prompt generieren": one prompt each, its
# confirmation open through the repeats that Qt makes.
for key in Return space; do
    keys -P "$key" -s 1500 -p "$key"
    wait_until_quietly 10 one_box || true
    sleep 0.3
    if one_box; then
        echo "ok   - gehaltene Taste $key: genau eine Bestätigung, noch offen"
        passed=$((passed + 1))
    else
        echo "FAIL - gehaltene Taste $key: $(count_boxes) Meldungsfenster offen"
        failed=$((failed + 1))
    fi
    expect_prompt "gehaltene Taste $key: ein Prompt, ohne Schülertext" "$expected-without-text"
    no_box || keys -k Escape
    wait_until "die Bestätigung geschlossen" no_box
done

# (3) A key let go and pressed again presses again, though the compositor stamps both
# presses with the same time: the second press closes the confirmation the first opened.
for key in space Return; do
    keys -k "$key"
    if ! wait_until_quietly 10 one_box; then
        echo "FAIL - $key nach dem Loslassen einer gleichen Taste: der Druck kam nicht an"
        failed=$((failed + 1))
        continue
    fi
    keys -k "$key"
    if wait_until_quietly 5 no_box; then
        echo "ok   - $key zweimal kurz nacheinander: zweimal gedrückt"
        passed=$((passed + 1))
    else
        echo "FAIL - $key zweimal kurz nacheinander: der zweite Druck kam nicht an"
        failed=$((failed + 1))
        keys -k Escape
        wait_until "die Bestätigung geschlossen" no_box
    fi
done
close_tessaro 2 || fail "das Programm lief nach dem Schließen weiter"
record check_clean_exit

# (4) On a 1024 x 600 output the window is exactly as large as the output (it cannot know
# the panels and title bar that the compositor adds), with scroll bars for the rest.
output 1024x600 1
launch
if [ "${WINDOW#* * }" = "1024 600" ]; then
    echo "ok   - 1024 x 600: das Fenster so groß wie der Bildschirm"
    passed=$((passed + 1))
else
    echo "FAIL - 1024 x 600: Fenster bei $WINDOW statt 1024 x 600 groß"
    failed=$((failed + 1))
fi
close_tessaro 2 || fail "das Programm lief nach dem Schließen weiter"

# (5) The frame lines at 100, 125, 150, 175 and 200 %, on an output large enough for the
# whole window; at the fractional scales Qt paints at 200 % and sway shrinks the picture. The
# window's place is read anew each time: a busy sway may still move it after showing it.
frames_present() {
    local x y
    WINDOW=$(main_window) || return 1
    read -r x y _ <<<"$WINDOW"
    grim -t ppm "$E2E_DIR/screen.ppm" && python3 "$here/sway.py" frames "$E2E_DIR/screen.ppm" "$1" "$x" "$y"
}
for scale in 1 1.25 1.5 1.75 2; do
    output 2400x1600 "$scale"
    launch
    # The first pictures may still be on their way.
    if wait_until_quietly 5 frames_present "$scale"; then
        frames_present "$scale"
        passed=$((passed + 1))
    else
        frames_present "$scale" || true
        failed=$((failed + 1))
    fi
    close_tessaro 2 || fail "das Programm lief nach dem Schließen weiter"
done

# (6) Opened and closed again and again, by four teachers at once (so it takes less time):
# each time the process is gone within 2 s.
# open_and_close: prints whether the program ended in time ("ok"), or how it failed.
open_and_close() {
    "$PROGRAM" >>"$E2E_DIR/stdout" 2>>"$E2E_DIR/stderr" &
    local pid=$! deadline=$((SECONDS + WAIT_SECONDS)) i
    until swaymsg -t get_tree | grep -q "\"pid\": $pid,"; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "kein Fenster"
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return
        fi
        sleep 0.05
    done
    swaymsg "[pid=$pid] kill" >/dev/null 2>&1 || true
    for ((i = 0; i < 40; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "lief weiter"
        kill -KILL "$pid" 2>/dev/null || true
    else
        echo ok
    fi
    wait "$pid" 2>/dev/null || true
}
output 1366x768 1
teachers=()
for ((teacher = 0; teacher < 4; teacher++)); do
    for ((round = teacher; round < ROUNDS; round += 4)); do
        open_and_close
    done >"$E2E_DIR/rounds-$teacher" &
    teachers+=($!)
done
wait "${teachers[@]}"
left=$(cat "$E2E_DIR"/rounds-* | grep -c -v '^ok$' || true)
if [ "$left" -eq 0 ]; then
    echo "ok   - $ROUNDS-mal geöffnet und geschlossen: jedes Mal nach höchstens 2 s beendet"
    passed=$((passed + 1))
else
    echo "FAIL - $ROUNDS-mal geöffnet und geschlossen: $(cat "$E2E_DIR"/rounds-* | sort | uniq -c | tr '\n' ' ')"
    failed=$((failed + 1))
fi

# (7) The main path through XWayland, in the same session. (sway's bridge between the
# clipboards passes the text on but not the hint for clipboard histories.)
swaymsg "exec printenv DISPLAY >$E2E_DIR/display" >/dev/null
wait_until "XWayland bereit" test -s "$E2E_DIR/display"
launch QT_QPA_PLATFORM=xcb DISPLAY="$(cat "$E2E_DIR/display")"
keyboard_round_from_start
expect_prompt "XWayland: nur mit der Tastatur, einmal durch die Tab-Reihenfolge" "$expected"
close_tessaro 2 || fail "das Programm lief unter XWayland nach dem Schließen weiter"
record check_clean_exit

finish_checks wayland || exit 1
