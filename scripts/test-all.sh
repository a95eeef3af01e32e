#!/usr/bin/env bash
# Builds everything and runs every test: the default build, the sanitizer
# build (AddressSanitizer + UndefinedBehaviorSanitizer), then each fuzz
# target for a short while. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
for preset in default asan; do
    echo "=== build and test: $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

echo "=== fuzz targets"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
seconds=${QUENDAL_FUZZ_SECONDS:-20}
corpus_root=$(mktemp -d)
trap 'rm -rf "$corpus_root"' EXIT
found=0
for target in build/fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    mkdir -p "$corpus_root/$name"
    echo "--- $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 "$corpus_root/$name" 2>&1 | tail -n 3
done
[ "$found" = 1 ] || { echo "no fuzz targets were built"; exit 1; }
echo "=== all tests passed"
