#!/usr/bin/env bash
# Windows benchmarks, under Wine on a private X server at 96 ppi: the size of Tessaro.exe,
# its start-up and memory against a bare Win32 window with one label and one edit, and
# large student texts pasted and copied in the real program, with how long its window
# stopped answering. Figures for Wine on this machine, not for Windows itself.
# Usage: bench/run-windows.sh [RUNS [LINE_KB...]]
#   RUNS: start-up runs per program (default 15); LINE_KB: sizes of the one-line texts in
#   KB (default 32 64). Wine's multi-line edit wraps one long paragraph in time that grows
#   faster than its length squared: 64 KB took 11 s, 128 KB 90 s, 2048 KB would take hours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
line_sizes=("${@:2}")
[ ${#line_sizes[@]} -gt 0 ] || line_sizes=(32 64)
"$root/scripts/deps.sh" libxcb-damage0-dev

# Tessaro.exe and the Windows helpers, as released; bench_startup for this machine.
(cd "$root" && cmake --preset windows >/dev/null &&
    cmake --build --preset windows --target tessaro bench_bare_window_win32 bench_bare_window_manifest_win32 winprobe >/dev/null)
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --parallel 2 --target bench_startup >/dev/null
windows=$root/build-windows

# Pasting megabytes into Wine's edit control takes long; the driver waits for it.
export TESSARO_E2E_WAIT=600
source "$root/scripts/lib/xserver.sh"
source "$root/scripts/lib/wine.sh"
source "$root/tests/e2e/driver.sh"
source "$root/tests/win32/e2e/wine-driver.sh"

# Its own X server and Wine prefix, none of the calling shell's.
unset DISPLAY WINEPREFIX
begin_wine_test "$windows/src/win32/Tessaro.exe" "$windows/tests/win32/e2e/winprobe.exe" 96

echo "== Größe =="
size=$(stat -c %s "$PROGRAM")
awk -v size="$size" 'BEGIN {
    printf "Tessaro.exe: %d Bytes = %.2f MB (Ziel: höchstens 2 MB): %s\n", size,
        size / 1048576, size <= 2 * 1048576 ? "erfüllt" : "VERFEHLT" }'

echo
echo "== Start und Speicher unter Wine: Tessaro.exe gegen ein leeres Win32-Fenster =="
# bench_startup starts programs without arguments: one small script per program.
wrap() {
    printf '#!/bin/sh\nexec wine "%s"\n' "$2" >"$E2E_DIR/$1"
    chmod +x "$E2E_DIR/$1"
}
wrap bare "$windows/bench/bench_bare_window_win32.exe"
wrap manifest "$windows/bench/bench_bare_window_manifest_win32.exe"
wrap tessaro "$PROGRAM"
# bench_startup waits for an ordinary top-level X window. The prefix has Wine draw the
# frames itself, which makes its windows override-redirect; for this part Wine leaves the
# frames to a window manager again (there is none: each window is its client area).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null
"$root/build-bench/bench/bench_startup" "$runs" "Leer=$E2E_DIR/bare" \
    "Leer+Manifest=$E2E_DIR/manifest" "Tessaro=$E2E_DIR/tessaro"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
echo "Leer: ein Win32-Fenster mit einem Label und einem Eingabefeld; Leer+Manifest: dasselbe"
echo "mit den Ressourcen von Tessaro.exe (Manifest mit Common Controls 6, Symbol, Version)."

echo
echo "== Große Schülertexte unter Wine: einfügen (Strg+V) und kopieren (Knopf) =="
# The prompt with every entry at its initial value, up to the student text.
expected_prompt initial-entries >"$E2E_DIR/prompt-start"

# now_ms: milliseconds since the Unix epoch, the clock winprobe's heartbeat prints.
now_ms() {
    date +%s%3N
}

# The heartbeat's last answer gave this text length.
memo_length_is() {
    [ "$(tail -n 1 "$E2E_DIR/beats" | cut -d ' ' -f 3)" = "$1" ]
}

# longest_wait FROM UNTIL: the longest the window kept a heartbeat waiting that was sent
# between the two times (ms).
longest_wait() {
    awk -v from="$1" -v until="$2" '$1 >= from && $1 < until && $2 > longest { longest = $2 }
        END { print longest + 0 }' "$E2E_DIR/beats"
}

# measure NAME FILE: one text, pasted and copied; prints one row of the table.
measure() {
    local name=$1 text=$2 characters
    characters=$(LC_ALL=C.UTF-8 wc -m <"$text")
    cat "$E2E_DIR/prompt-start" "$text" >"$E2E_DIR/expected"

    start_tessaro_exe
    probe watch "$EXE_TITLE" >"$E2E_DIR/beats" &
    local watcher=$!
    wait_until "der Herzschlag begonnen" memo_length_is 0
    probe put "Z:$text" || fail "der Text ließ sich nicht in die Zwischenablage legen"
    click student
    local pasting pasted clicked shown closed emptied
    pasting=$(now_ms)
    xdotool key ctrl+v
    wait_until "der Text eingefügt" memo_length_is "$characters"
    pasted=$(now_ms)
    sleep 2  # the window paints the text; a freeze then still counts for the paste
    clicked=$(now_ms)
    click prompt
    wait_for_box "die Bestätigung"
    shown=$(now_ms)
    save_clipboard "$E2E_DIR/copied"
    local exact=NEIN
    cmp -s "$E2E_DIR/expected" "$E2E_DIR/copied" && exact=ja
    close_box
    closed=$(now_ms)
    wait_until "das Feld geleert" memo_length_is 0
    emptied=$(now_ms)
    sleep 1
    local memory
    memory=$(awk '$1 == "VmRSS:" { printf "%.0f", $2 / 1024 }' "/proc/$APP_PID/status")
    stop_tessaro_exe
    wait "$watcher" || true

    printf '%-22s %9d %9d %9d %9d %9d %9d %7s %8s\n' "$name" "$((pasted - pasting))" \
        "$(longest_wait "$pasting" "$clicked")" "$((shown - clicked))" \
        "$(longest_wait "$clicked" "$shown")" "$((emptied - closed))" \
        "$(longest_wait "$closed" "$((emptied + 1000))")" "$exact" "$memory"
}

# 10 MB in lines of a German sentence, CR LF after each; one-line texts without a break.
line='Der Schüler schreibt über die Größe der Bäume, über Äste im Wind und über den Wald.'
line_bytes=$(printf '%s\r\n' "$line" | LC_ALL=C wc -c)
awk -v line="$line" -v lines=$((10 * 1048576 / line_bytes)) \
    'BEGIN { for (i = 0; i < lines; i++) printf "%s\r\n", line }' >"$E2E_DIR/10mb-lines.txt"
for kb in "${line_sizes[@]}"; do
    # "Wörter ohne Umbruch " is 21 bytes in UTF-8.
    awk -v words=$((kb * 1024 / 21)) 'BEGIN { for (i = 0; i < words; i++) printf "Wörter ohne Umbruch " }' \
        >"$E2E_DIR/line-${kb}kb.txt"
done

printf '%-22s %9s %9s %9s %9s %9s %9s %7s %8s\n' "" "Einfügen" "längste" "Knopf bis" \
    "längste" "OK bis" "längste" "exakt" "VmRSS"
printf '%-22s %9s %9s %9s %9s %9s %9s %7s %8s\n' "" "(ms)" "Sperre" "Meldung" "Sperre" \
    "Feld leer" "Sperre" "" "(MB)"
measure "10 MB, viele Zeilen" "$E2E_DIR/10mb-lines.txt"
for kb in "${line_sizes[@]}"; do
    measure "$kb KB, eine Zeile" "$E2E_DIR/line-${kb}kb.txt"
done
echo "Einfügen: von Strg+V bis das Feld den ganzen Text hält; längste Sperre: wie lange das"
echo "Fenster eine Anfrage alle 20 ms (WM_GETTEXTLENGTH) höchstens warten ließ. Ziel: keine"
echo "Sperre über 1000 ms beim Einfügen und am Knopf."
