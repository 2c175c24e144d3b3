#!/bin/sh
# test-windows.sh BUILD JOBS: the Windows build's whole suite under Wine (every core and window test,
# every scenario through the Windows script runner), then its installer (install-test.sh). Wine
# runs in a fresh prefix of the build folder; without a display, on a virtual one.
set -eu
build=$(cd "$1" && pwd) jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${VOVEVIR_ON_XVFB:-}" ]; then
    VOVEVIR_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start=$(date +%s)
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# One server for the whole run, and Wine's background services started by wineboot under it: each
# program then starts in a fraction of a second, and no service started by a test holds the
# test's output open after it ends.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot --init >/dev/null 2>&1
echo "Wine prefix ready in $(($(date +%s) - start)) s"

# Every test but those known-failures.txt names (each with its reason there).
known=$(sed -e '/^#/d' -e '/^$/d' -e 's/[.]/[.]/g' -e 's/.*/^&$/' "$here/known-failures.txt" | paste -sd'|')
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --output-on-failure --timeout 300 ${known:+-E "$known"})
sh "$here/install-test.sh" "$build"
echo "test-windows: passed in $(($(date +%s) - start)) s"
