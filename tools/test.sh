#!/usr/bin/env bash
# Builds everything and runs all tests. The editor tests need an X display,
# so the tests run under a virtual one. Where the mingw-w64 cross toolchain and
# Wine are installed (tools/setup.sh), the Windows module is built as well and
# its tests run under Wine. After the plain build's tests come the sanitizer
# stages of tools/sanitize.sh, each in a build tree of its own: AddressSanitizer
# and UndefinedBehaviorSanitizer over the tests that take outside input, then
# ThreadSanitizer over the tests that mix threads.
set -euo pipefail
cd "$(dirname "$0")/.."

# Runs one stage and says how long it took, so the log shows where CI's time goes.
stage()
{
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name took $((SECONDS - start)) s"
}

stage "native build" bash tools/build.sh

if command -v x86_64-w64-mingw32-g++-posix > /dev/null \
        && { command -v wine64 > /dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
    stage "Windows build" bash tools/build-windows.sh
fi

stage "native tests" bash -c 'cd build && exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --timeout 1500 -j "${JOBS:-$(nproc)}"'

stage "address and undefined behaviour sanitizers" bash tools/sanitize.sh address
stage "thread sanitizer" bash tools/sanitize.sh thread
