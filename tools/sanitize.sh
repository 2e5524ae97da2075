#!/usr/bin/env bash
# Builds the tests that take outside input (the engine with its saved state,
# the effects, and the end-to-end tests that load the bundle through the VST3
# interface) with clang's AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, and runs them. Any report fails the test that caused it. The
# libFuzzer target for saved state is built too, and runs a short fixed
# stretch over its committed seeds (label fuzz); a longer campaign is run by
# hand (tests/fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
build=build-asan

CC=clang CXX=clang++ cmake -S . -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZYRVANE_SANITIZE=address,undefined \
    -DZYRVANE_BUILD_BENCHMARKS=OFF \
    -DZYRVANE_BUILD_ARTWORK=OFF \
    -DZYRVANE_BUILD_FUZZERS=ON
cmake --build "$build" --parallel "$jobs" --target \
    zyrvane_engine_tests zyrvane_effects_tests zyrvane_e2e_tests zyrvane-host Zyrvane_VST3 \
    zyrvane_state_fuzzer

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}"

cd "$build"
ctest --output-on-failure --timeout 1500 -j "$jobs" -L '^(engine|effects|e2e|fuzz)$'
