#!/usr/bin/env bash
# Runs page.test.js in WebKitGTK on a private X server: WebKitGTK needs a display, and its
# driver reads and fills that server's clipboard.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xserver.sh"
start_xserver 96 1400x900
export GDK_BACKEND=x11 NO_AT_BRIDGE=1
TESSARO_BROWSER=webkit node --test "$here/page.test.js"
