#!/usr/bin/env bash
# Builds the benchmarks and prints their figures.
# Usage: bench/run.sh [build-folder]   (default: build/default, the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
if [ "$build" = build/default ]; then
    cmake --preset default >/dev/null
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target quendal_bench >/dev/null
"$build/bench/quendal_bench"
