#!/usr/bin/env bash
# Builds everything and runs all tests. The editor tests need an X display,
# so the tests run under a virtual one. Where the mingw-w64 cross toolchain and
# Wine are installed (tools/setup.sh), the Windows module is built as well and
# its tests run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh
if command -v x86_64-w64-mingw32-g++-posix > /dev/null \
        && { command -v wine64 > /dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
    bash tools/build-windows.sh
fi
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 1500 -j "${JOBS:-$(nproc)}"
