# Sourced by scripts and tests that need a display: starts a private Xvfb at a given
# resolution and stops it again when the calling script ends.

# start_xserver PPI [WIDTHxHEIGHT]: exports DISPLAY for a new Xvfb whose monitor has
# PPI pixels per inch (Qt reads it from Xft.dpi, as on a desktop).
start_xserver() {
    local ppi=$1 size=${2:-1920x1080}
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi "$ppi" -nolisten tcp -noreset 3>"$number_file" \
        >/dev/null 2>&1 &
    XSERVER_PID=$!
    trap stop_xserver EXIT
    local tries=0
    while [ ! -s "$number_file" ]; do
        if ! kill -0 "$XSERVER_PID" 2>/dev/null || [ $((tries += 1)) -gt 100 ]; then
            echo "Xvfb ließ sich nicht starten." >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    echo "Xft.dpi: $ppi" | xrdb -nocpp -merge
}

stop_xserver() {
    [ -n "${XSERVER_PID:-}" ] && kill "$XSERVER_PID" 2>/dev/null && wait "$XSERVER_PID" 2>/dev/null
    XSERVER_PID=
}

# wait_for_window TITLE [PID]: prints the id of a visible window titled exactly TITLE as soon
# as one shows (within 30 s); gives up early when the process PID has ended.
wait_for_window() {
    local title=$1 pid=${2:-} window tries=0
    while [ $((tries += 1)) -le 300 ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        [ -z "$window" ] || { echo "$window"; return 0; }
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
