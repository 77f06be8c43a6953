#!/usr/bin/env bash
# Runs the page's tests in Chromium, Firefox ESR and WebKitGTK at the same time (they mostly
# wait for the browsers), then prints each browser's report in turn. Fails if one fails.
# Needs TESSARO_PAGE, TESSARO_WEB_CASES and NODE_PATH (puppeteer-core) in the environment.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

declare -A runs
browsers=(chromium firefox webkit)
TESSARO_BROWSER=chromium node --test "$here/page.test.js" >"$logs/chromium" 2>&1 &
runs[chromium]=$!
TESSARO_BROWSER=firefox node --test "$here/page.test.js" >"$logs/firefox" 2>&1 &
runs[firefox]=$!
"$here/webkit.sh" >"$logs/webkit" 2>&1 &
runs[webkit]=$!

failed=()
for browser in "${browsers[@]}"; do
    wait "${runs[$browser]}" || failed+=("$browser")
done
for browser in "${browsers[@]}"; do
    echo "== $browser =="
    cat "$logs/$browser"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "FEHLER in: ${failed[*]}" >&2
    exit 1
fi
echo "Die Seite besteht in: ${browsers[*]}."
