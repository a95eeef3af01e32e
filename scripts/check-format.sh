#!/usr/bin/env bash
# Checks that every tracked C++ file (*.cpp, *.h) follows .clang-format:
# clang-format names each file and line that it would change, and the
# script fails. `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (bash scripts/install-deps.sh)" >&2; exit 1; }
if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "format: the files named above do not follow .clang-format (clang-format -i FILE)" >&2
    exit 1
fi
echo "format: every tracked C++ file follows .clang-format"
