# Sourced by scripts and tests that run Windows programs: a private Wine prefix in a
# temporary folder, created once and removed again when the calling script ends.
# Needs a display (scripts/lib/xserver.sh) for programs that open windows.

# start_wine: exports WINEPREFIX for a fresh prefix (about 15 s) and quiet Wine output.
start_wine() {
    WINE_PREFIX_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-wine.XXXXXX")
    export WINEPREFIX=$WINE_PREFIX_DIR
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEARCH=win64
    # No Mono or Gecko: nothing is downloaded and no question is asked.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    _wine_add_exit_trap stop_wine
    # There is no window manager on the private X server: Wine draws the frames itself
    # instead of waiting two seconds, at every window it hides, for a manager to answer.
    if ! wineboot -i >/dev/null 2>&1 ||
        ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        ! wineserver -w; then
        echo "Wine ließ sich nicht einrichten (Präfix $WINEPREFIX)." >&2
        return 1
    fi
}

# set_wine_ppi PPI: the pixels per inch that programs started afterwards see.
set_wine_ppi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

stop_wine() {
    if [ -n "${WINE_PREFIX_DIR:-}" ]; then
        WINEPREFIX=$WINE_PREFIX_DIR wineserver -k 2>/dev/null || true
        WINEPREFIX=$WINE_PREFIX_DIR wineserver -w 2>/dev/null || true
        rm -rf "$WINE_PREFIX_DIR"
    fi
    WINE_PREFIX_DIR=
}

# Runs $1 at exit before whatever the script had set to run then.
_wine_add_exit_trap() {
    local previous
    previous=$(trap -p EXIT)
    previous=${previous#trap -- \'}
    previous=${previous%\' EXIT}
    trap "$1${previous:+; $previous}" EXIT
}
