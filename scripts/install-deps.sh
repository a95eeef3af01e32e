#!/usr/bin/env bash
# Installs the Debian packages that are missing, with apt-get directly as
# root, through sudo otherwise:
#   bash scripts/install-deps.sh         what the build, the tests and the package need
#   bash scripts/install-deps.sh --run   only what building and running the suite needs
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config libncurses-dev libcli11-dev libcsv-dev nlohmann-json3-dev libsqlite3-dev)
all_packages=("${run_packages[@]}" clang libclang-rt-dev libgtest-dev libvterm-dev scdoc dpkg-dev strace sqlite3 chromium)

case "${1:-}" in
    "") packages=("${all_packages[@]}") ;;
    --run) packages=("${run_packages[@]}") ;;
    *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
