#!/usr/bin/env bash
# End-to-end test: drives the real program under its own X server at 96 ppi with mouse,
# keyboard and clipboard, and compares the prompts it copies byte for byte.
# Usage: e2e.sh PATH/TO/tessaro
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/xserver.sh"
source "$here/driver.sh"
require Xvfb xrdb xmodmap xdotool xclip

begin_test "$@"
start_xserver 96
trap end_test EXIT  # in place of the one start_xserver set; end_test stops the server too

expected=$E2E_DIR/expected
mkdir "$expected"

# What the teacher types.
subject='Deutsch'
grade='8. Klasse'
topic='Gedichtanalyse über Bäume'
task='Analysiere das Gedicht „Äste im Wind“ und beschreibe seine Wirkung.'

# The student's text as another program offers it: paragraphs with CR LF, LF and a lone
# CR as line breaks, umlauts, a dash, a tab and a no-break space, and a final line break.
printf 'Die Nebelkrähe sitzt auf dem Ast.\r\nSie schaut über die Felder.\n\nÜber Nacht fällt Schnee –\rdie Bäume werden weiß.\r\n\r\nZaunkönig\tund\xc2\xa0Meise frieren am Quappenteich nicht.\n' \
    >"$E2E_DIR/student.txt"

# The prompt for these entries with both boxes ticked, up to the student's text ...
expected_prompt linux-e2e >"$expected/without-text"
# ... and with it: every line break now CR LF, every other character as pasted.
{
    cat "$expected/without-text"
    printf 'Die Nebelkrähe sitzt auf dem Ast.\r\nSie schaut über die Felder.\r\n\r\nÜber Nacht fällt Schnee –\r\ndie Bäume werden weiß.\r\n\r\nZaunkönig\tund\xc2\xa0Meise frieren am Quappenteich nicht.\r\n'
} >"$expected/with-text"

# The prompt after the keyboard-only round below: both boxes unticked again, new entries.
keyboard_round_prompt "$expected/keyboard"

primary_selection_offered() {
    timeout 10 xclip -o -selection primary -t UTF8_STRING 2>/dev/null | grep -q Quappenteich
}

expect_plain_text_only() {
    local targets
    targets=$(timeout 10 xclip -o -selection clipboard -t TARGETS) ||
        fail "die Formate der Zwischenablage ließen sich nicht lesen"
    if grep -qx UTF8_STRING <<<"$targets" && ! grep -qiE 'html|rtf|image' <<<"$targets"; then
        echo "ok   - die Zwischenablage bietet nur reinen Text an"
        passed=$((passed + 1))
    else
        echo "FAIL - die Zwischenablage bietet an:"$'\n'"$targets"
        failed=$((failed + 1))
    fi
}

# The prompt carries a student's text: besides the plain text the clipboard offers the
# format that asks clipboard histories (KDE's Klipper) to leave it out, set to "secret".
expect_history_hint() {
    local targets hint
    targets=$(timeout 10 xclip -o -selection clipboard -t TARGETS) ||
        fail "die Formate der Zwischenablage ließen sich nicht lesen"
    hint=$(timeout 10 xclip -o -selection clipboard -t x-kde-passwordManagerHint 2>/dev/null) || hint=
    if grep -qx x-kde-passwordManagerHint <<<"$targets" && [ "$hint" = secret ]; then
        echo "ok   - die Zwischenablage bittet Verläufe, den Prompt nicht aufzunehmen"
        passed=$((passed + 1))
    else
        echo "FAIL - kein Hinweis für Zwischenablage-Verläufe (x-kde-passwordManagerHint: '$hint'), Formate:"$'\n'"$targets"
        failed=$((failed + 1))
    fi
}

start_tessaro "$PROGRAM"

# (a) Everything filled in by mouse and keyboard, both boxes ticked, the text pasted.
replace_text subject "$subject"
replace_text grade "$grade"
replace_text topic "$topic"
replace_text task "$task"
click spelling
click marking
paste_student_text "$E2E_DIR/student.txt"
# Selected in the box, the text is offered to other programs as the primary selection ...
xdotool key ctrl+a
wait_until "der markierte Schülertext als primäre Auswahl angeboten" primary_selection_offered
generate_prompt
expect_clipboard "alles ausgefüllt, Text eingefügt" "$expected/with-text"
expect_plain_text_only
expect_history_hint
expect_clipboard "nach dem Lesen des Hinweises: derselbe Text" "$expected/with-text"
# ... and no longer once the box is emptied: the text is only in the prompt.
if primary_selection_offered; then
    echo "FAIL - der geleerte Schülertext wird noch als primäre Auswahl angeboten"
    failed=$((failed + 1))
else
    echo "ok   - nach dem Kopieren bietet das Programm keine Auswahl mehr an"
    passed=$((passed + 1))
fi

# (b, c, d) Pressed again at once, then help and info, then the text once more.
press_again_then_help_and_info "$E2E_DIR/student.txt" "$expected/with-text" "$expected/without-text"

# (e) Keyboard only, once around the tab order starting in the task field.
keyboard_round "$expected/keyboard"

stop_tessaro
record check_clean_exit
finish_checks e2e || exit 1
