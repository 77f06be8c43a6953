#!/usr/bin/env bash
# Runs webkit.test.js on a private X server: WebKitGTK needs a display, and the test reads and
# fills that server's clipboard.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xserver.sh"
start_xserver 96 1400x900
export GDK_BACKEND=x11 NO_AT_BRIDGE=1
node --test "$here/webkit.test.js"
