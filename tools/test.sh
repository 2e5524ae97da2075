#!/usr/bin/env bash
# Builds everything and runs all tests. The editor tests need an X display,
# so the tests run under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 1500 -j "${JOBS:-$(nproc)}"
