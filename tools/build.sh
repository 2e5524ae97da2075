#!/usr/bin/env bash
# Configures and builds everything (plug-in, host, tests, benchmarks) in
# Release into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$jobs"
