#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any
# of them is missing: with apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-dev pkg-config libncurses-dev libgtest-dev libvterm-dev
          libcli11-dev libcsv-dev nlohmann-json3-dev scdoc dpkg-dev strace)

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
