#!/usr/bin/env bash
# Runs a Windows test program under Wine: CTest's emulator for the Windows build.
# scripts/test.sh provides the X server and the Wine prefix (DISPLAY, WINEPREFIX); run
# by hand without them, this script makes its own for the one program.
# TESSARO_PPI, when set, is the pixels per inch the program sees.
set -euo pipefail
lib=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)

if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    source "$lib/xserver.sh"
    source "$lib/wine.sh"
    start_xserver 96
    start_wine
fi
if [ -n "${TESSARO_PPI:-}" ]; then
    source "$lib/wine.sh"
    set_wine_ppi "$TESSARO_PPI"
fi
status=0
wine "$@" || status=$?
exit "$status"
