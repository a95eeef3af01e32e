#!/usr/bin/env bash
# Installs what running needs when it is missing, builds only what the demo
# runs (the programs, the screen images and the demo disk: the `run` preset,
# without tests) and starts `quendal --demo` from the build: the suite on a
# fresh copy of the demo disk in a new temporary folder, named on leaving.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

bash scripts/install-deps.sh --run
cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
exec build/run/bin/quendal --demo
