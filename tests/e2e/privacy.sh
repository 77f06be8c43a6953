#!/usr/bin/env bash
# Privacy test: one teacher's round with a student text, watched by strace. The program
# must write no file, open no internet connection, start no other program, and keep
# the student text out of its own output.
# Usage: privacy.sh PATH/TO/tessaro
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/xserver.sh"
source "$here/driver.sh"
require Xvfb xrdb xmodmap xdotool xclip strace fc-cache

begin_test "$@"

# Without ptrace there is nothing to watch; that must not look like a pass.
if ! strace -f -o "$E2E_DIR/probe" -- true >"$E2E_DIR/probe.err" 2>&1 ||
    ! grep -q '^[0-9]* *execve(.*) = 0$' "$E2E_DIR/probe"; then
    cat "$E2E_DIR/probe.err" >&2
    fail "strace kann hier keine Prozesse beobachten (ptrace ist verboten, etwa durch" \
         "kernel.yama.ptrace_scope oder die seccomp-Regeln eines Containers)." \
         "Dieser Test braucht ptrace und läuft in dieser Umgebung nicht."
fi

# Fontconfig's caches are built now, by fc-cache, so that the program finds them ready
# and has no reason to write any (into the fresh XDG_CACHE_HOME or the system's).
fc-cache
# LeakSanitizer stops the threads with ptrace, which strace already holds; leaks are
# e2e.sh's business, so a sanitizer build does not look for them here.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

start_xserver 96
trap end_test EXIT  # in place of the one start_xserver set; end_test stops the server too

# A word that occurs only in the student text.
marker=Quappenteichmolch
printf 'Der %s schwimmt im Teich.\r\nEr ist grün und klein.\n\nÜber Nacht wird es kalt.\n' "$marker" \
    >"$E2E_DIR/student.txt"
expected_prompt privacy "$marker" >"$E2E_DIR/expected"

# -ff: one log per thread and process, so no call is split across lines; -yy: every
# file descriptor with the file or socket behind it.
log=$E2E_DIR/strace
start_tessaro strace -ff -yy -o "$log" -e trace=%file,%network,write,pwrite64,writev,pwritev,pwritev2 \
    -- "$PROGRAM"
replace_text subject Biologie
replace_text grade '5. Klasse'
replace_text topic Teichbewohner
replace_text task 'Beschreibe ein Tier.'
click spelling
click marking
paste_student_text "$E2E_DIR/student.txt"
generate_prompt
save_clipboard "$E2E_DIR/actual"
stop_tessaro

passed=0 failed=0
# check NAME FILE_WITH_FINDINGS: passes if the file is empty, else shows it.
check() {
    if [ ! -s "$2" ]; then
        echo "ok   - $1"
        passed=$((passed + 1))
    else
        echo "FAIL - $1:"
        head -n 20 "$2"
        failed=$((failed + 1))
    fi
}

if same_bytes "die Runde ergab den erwarteten Prompt" "$E2E_DIR/expected" "$E2E_DIR/actual"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi

cat "$log".* >"$log"
grep -q "^execve(\"$PROGRAM\", .*) = 0\$" "$log" ||
    fail "das strace-Protokoll zeigt den Start des Programms nicht; strace hat nichts beobachtet:" \
         "$(head -c 2000 "$E2E_DIR/stderr")"

findings=$E2E_DIR/findings
# Opened for writing, or tried to: any open with a writing or creating flag, any creat.
# Allowed: /dev/null, which libraries open read-write to park standard input and output
# on (libdbus does before it starts a helper); nothing written there can be read back.
grep -E '^(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|^creat\(' "$log" |
    grep -vE '^(open|openat|openat2)\([^,]*, "/dev/null",' >"$findings" || true
check "öffnet keine Datei zum Schreiben" "$findings"

# Any successful change to the file system by another route.
grep -E '^(mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|mknod|mknodat)\(.*\) = 0$' \
    "$log" >"$findings" || true
check "legt keine Datei und kein Verzeichnis an, ändert und löscht keine" "$findings"

# Written through a descriptor: only to sockets, pipes, event counters and /dev/null,
# or to its own standard output and error (whatever the caller made of those).
grep -E '^(write|pwrite64|writev|pwritev|pwritev2)\(' "$log" |
    grep -vE '^[a-z0-9]+\(([12]<|[0-9]+<(UNIX|pipe:|anon_inode:|/dev/null<))' >"$findings" || true
check "schreibt nur in Sockets, Pipes und seine Standardausgaben" "$findings"

# Internet: no IPv4/IPv6 socket is even created, nor addressed or written to.
grep -E '(AF_INET|<TCP|<UDP|<RAW)' "$log" >"$findings" || true
check "öffnet keine Internetverbindung (kein AF_INET, kein AF_INET6)" "$findings"

# Only the program itself runs: a helper started by some library could do all of the above.
grep -E '^execve\(' "$log" | grep -vF "execve(\"$PROGRAM\"," >"$findings" || true
check "startet kein anderes Programm" "$findings"

grep -F "$marker" "$E2E_DIR/stdout" "$E2E_DIR/stderr" >"$findings" || true
check "der Schülertext erscheint nicht in der Ausgabe des Programms" "$findings"

echo "privacy: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || exit 1
