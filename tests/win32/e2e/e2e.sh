#!/usr/bin/env bash
# End-to-end test of Tessaro.exe under Wine: the real program, driven with xdotool as a
# teacher would, its prompts read from the Windows clipboard by winprobe.exe in the same
# prefix and compared byte for byte.
# Usage: e2e.sh PATH/TO/Tessaro.exe PATH/TO/winprobe.exe [PPI]   (default 96)
# Runs in the X server and Wine prefix named by DISPLAY and WINEPREFIX (scripts/test.sh
# starts both); without them it starts its own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../scripts/lib/xserver.sh"
source "$here/../../../scripts/lib/wine.sh"
source "$here/../../e2e/driver.sh"
source "$here/wine-driver.sh"
require Xvfb xrdb xdotool setxkbmap wine

begin_wine_test "$@"

expected=$E2E_DIR/expected
mkdir "$expected"

# What the teacher types: umlauts on a German keyboard. The task, with German quotation
# marks, which that keyboard has no keys for on Windows, is pasted from a worksheet, with
# a line break at the end of each of its lines (CR LF, then a lone LF): the one-line
# field takes it as one line, each break a space.
subject='Deutsch'
grade='8. Klasse'
topic='Gedichtanalyse über große Bäume'
printf 'Analysiere das Gedicht\r\n„Äste im Wind“ und beschreibe\nseine Wirkung.' >"$E2E_DIR/task.txt"

# The student's text as a Windows program offers it: paragraphs with CR LF, LF and a lone
# CR as line breaks, umlauts, a dash, a tab, a no-break space, an emoji outside the basic
# plane and a combining accent, and a final line break.
printf 'Die Nebelkrähe sitzt auf dem Ast.\r\nSie schaut über die Felder.\n\nÜber Nacht fällt Schnee –\rdie Bäume werden weiß.\r\n\r\nZaunkönig\tund\xc2\xa0Meise \xf0\x9f\x90\xa6 frieren am Quappenteich nicht. Cafe\xcc\x81\n' \
    >"$E2E_DIR/student.txt"

# The prompt for these entries with both boxes ticked, up to the student's text ...
expected_prompt windows-e2e >"$expected/without-text"
# ... and with it: every line break now CR LF, every other character as pasted.
{
    cat "$expected/without-text"
    printf 'Die Nebelkrähe sitzt auf dem Ast.\r\nSie schaut über die Felder.\r\n\r\nÜber Nacht fällt Schnee –\r\ndie Bäume werden weiß.\r\n\r\nZaunkönig\tund\xc2\xa0Meise \xf0\x9f\x90\xa6 frieren am Quappenteich nicht. Cafe\xcc\x81\r\n'
} >"$expected/with-text"

# The prompt after the keyboard-only round below: both boxes unticked again, new entries.
keyboard_round_prompt "$expected/keyboard"

# The prompt is marked for Windows' clipboard history and cloud clipboard: both formats
# present, each a DWORD 0.
expect_private_formats() {
    local formats
    formats=$(probe formats) || fail "die Formate der Zwischenablage ließen sich nicht lesen"
    if [ "$formats" = $'CanIncludeInClipboardHistory 0\nCanUploadToCloudClipboard 0' ]; then
        echo "ok   - die Zwischenablage schließt Verlauf und Cloud-Abgleich aus"
        passed=$((passed + 1))
    else
        echo "FAIL - Formate für Verlauf und Cloud-Abgleich:"$'\n'"$formats"
        failed=$((failed + 1))
    fi
}

start_tessaro_exe

# (a) Everything filled in by mouse and keyboard, both boxes ticked, the text pasted.
replace_text subject "$subject"
replace_text grade "$grade"
replace_text topic "$topic"
probe put "Z:$E2E_DIR/task.txt" || fail "die Aufgabe ließ sich nicht in die Zwischenablage legen"
click task
xdotool key ctrl+a ctrl+v
click spelling
click marking
paste_student_text "$E2E_DIR/student.txt"
generate_prompt
expect_clipboard "alles ausgefüllt, Text eingefügt" "$expected/with-text"
expect_private_formats

# (b, c) Pressed again at once, then help and info, then the text once more.
press_again_then_help_and_info "$E2E_DIR/student.txt" "$expected/with-text" "$expected/without-text"

# (d) Enter held on "Prompt generieren" for two seconds, with the keyboard's own repeats:
# one press, one confirmation that stays open until the teacher closes it, and the
# prompt with the student text stays on the clipboard.
paste_student_text "$E2E_DIR/student.txt"
click grade
xdotool key shift+Tab  # from the grade back to "Prompt generieren"
hold_key Return "gehaltene Eingabetaste"
close_box
expect_clipboard "gehaltene Eingabetaste: der Prompt mit dem Schülertext bleibt" "$expected/with-text"

# (e) Keyboard only, once around the tab order starting in the task field, as on Linux.
keyboard_round "$expected/keyboard"

stop_tessaro_exe
record check_exe_exit

finish_checks "e2e (Windows, $PPI ppi)" || exit 1
