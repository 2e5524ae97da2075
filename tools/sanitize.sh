#!/usr/bin/env bash
# Builds tests with clang's sanitizers and runs them. Any report fails the
# test that caused it.
#
#   tools/sanitize.sh [address|thread] [extra ctest arguments...]
#
# address (the default): AddressSanitizer and UndefinedBehaviorSanitizer, in
#   build-asan/, over the tests that take outside input: the engine with its
#   saved state, the effects, and the end-to-end tests that load the bundle
#   through the VST3 interface. The libFuzzer target for saved state is built
#   too and runs a short fixed stretch over its committed seeds (label fuzz);
#   a longer campaign is run by hand (tests/fuzz/README.md).
# thread: ThreadSanitizer, in build-tsan/, over the tests that mix threads
#   (label `threads`): audio rendering while other threads restore, save and
#   automate, with the editor open on the message thread. The framework
#   reports that have been read and judged are suppressed, each with its
#   reason, in tests/sanitizers/tsan.supp.
#
# Each stage builds only the targets its labels need; to add a label to a
# stage, add it and the targets its tests need to that stage's two lists.
# ZYRVANE_THREAD_ROUNDS and ZYRVANE_EDITOR_CYCLES, read by the tests, make
# their loops longer or shorter.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-address}"
[ "$#" -gt 0 ] && shift

jobs="${JOBS:-$(nproc)}"
symbolizer="$(command -v llvm-symbolizer || true)"

case "$mode" in
    address)
        build=build-asan
        sanitizers=address,undefined
        labels=(engine effects e2e fuzz)
        targets=(zyrvane_engine_tests zyrvane_effects_tests zyrvane_e2e_tests zyrvane-host Zyrvane_VST3
                 zyrvane_state_fuzzer)
        options=(-DZYRVANE_BUILD_FUZZERS=ON)

        export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$symbolizer}"
        ;;

    thread)
        build=build-tsan
        sanitizers=thread
        labels=(threads)
        targets=(zyrvane_threading_tests zyrvane_e2e_threading_tests zyrvane_editor_tests zyrvane_editor_e2e_tests)
        options=()

        export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/tsan.supp${symbolizer:+:external_symbolizer_path=$symbolizer}"

        # Everything runs several times slower under the checks: the open
        # and close cycles of the editor are fewer than in the plain build.
        export ZYRVANE_EDITOR_CYCLES="${ZYRVANE_EDITOR_CYCLES:-10}"
        ;;

    *)
        echo "usage: $0 [address|thread] [extra ctest arguments...]" >&2
        exit 2
        ;;
esac

CC=clang CXX=clang++ cmake -S . -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZYRVANE_SANITIZE="$sanitizers" \
    -DZYRVANE_BUILD_BENCHMARKS=OFF \
    -DZYRVANE_BUILD_ARTWORK=OFF \
    "${options[@]}"
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

label_pattern="^($(IFS='|'; echo "${labels[*]}"))\$"

# The tests run under a virtual X display that lives as long as they do: the
# editor tests open windows, and the framework inside a loaded bundle connects
# to the display DISPLAY names, or to :0 without one, which on a shared machine
# can be another program's server that goes away mid-test.
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --no-tests=error --timeout 1500 -j "$jobs" -L "$label_pattern" "$@"
