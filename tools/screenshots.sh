#!/usr/bin/env bash
# Pictures of the program online against the converter simulator, in real windows on a virtual
# X server: build/screenshots/*.png.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target test_e2e
QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' "$build/test_e2e" --gtest_filter='*Screenshot*'
ls -l "$build/screenshots"
