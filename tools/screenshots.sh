#!/usr/bin/env bash
# Pictures of the program online against the converter simulator, in real windows on a virtual
# X server of 1280 x 1024: once without a window manager (build/screenshots/plain) and once
# under openbox (build/screenshots/wm). Each picture is the whole screen.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shots="$build/screenshots"
cmake --build "$build" --target test_e2e
mkdir -p "$shots/plain" "$shots/wm"
tests="QT_QPA_PLATFORM=xcb '$build/test_e2e' --gtest_filter='*Screenshot*'"
LORVEX4_SCREENSHOTS="$shots/plain" xvfb-run -a -s '-screen 0 1280x1024x24' bash -c "$tests"
if command -v openbox >/dev/null; then
  LORVEX4_SCREENSHOTS="$shots/wm" xvfb-run -a -s '-screen 0 1280x1024x24' bash -c "
    openbox >/dev/null 2>&1 & wm=\$!
    sleep 1
    $tests; status=\$?
    kill \$wm 2>/dev/null || true
    exit \$status"
else
  echo "openbox is not installed: no pictures with a window manager" >&2
fi
ls "$shots/plain" "$shots/wm"
