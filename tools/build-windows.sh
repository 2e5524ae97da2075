#!/usr/bin/env bash
# Cross-builds the Windows x86-64 plug-in (and the command-line host) in
# Release into ./build-windows with Debian's mingw-w64 toolchain. The first run
# also builds libpng and libjpeg for Windows from Debian's sources into
# build-windows/deps (needs the packages and deb-src entry of tools/setup.sh).
#
# Result: build-windows/Zyrvane_artefacts/Release/VST3/Zyrvane V1.27.vst3
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
out=build-windows

JOBS="$jobs" bash tools/windows/build-deps.sh "$out/deps"

cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DZYRVANE_WINDOWS_DEPS="$PWD/$out/deps/prefix" \
    -DZYRVANE_BUILD_TESTS=OFF -DZYRVANE_BUILD_BENCHMARKS=OFF -DZYRVANE_BUILD_ARTWORK=OFF \
    -DZYRVANE_BUILD_TOOLS=ON
cmake --build "$out" --parallel "$jobs"
