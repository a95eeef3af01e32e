#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo disk in <repo>/run and
# starts the suite there with the title program.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
bash scripts/lay-out-demo.sh build/default run

cd run
exec ./TITLE.EXE
