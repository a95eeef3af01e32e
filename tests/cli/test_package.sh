#!/usr/bin/env bash
# The Debian package, made by the README's own package line: the programs
# cpack needs come from packages that scripts/install-deps.sh installs, the
# line works as root without sudo and as a user through sudo, and the
# package installs under /usr, holds the command, the programs, the man
# pages and the demo, with dependencies found by dpkg-shlibdeps (ncursesw
# among them).
#   test_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# cpack's DEB generator runs file on every installed file and
# dpkg-shlibdeps on the programs: each must come from the list that the
# README's package line installs (--package).
listed=$(bash "$source_dir/scripts/install-deps.sh" --list --package)
for tool in file dpkg-shlibdeps; do
    path=$(command -v "$tool") || fail "$tool is not installed"
    owner=$(dpkg-query -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
        fail "no Debian package holds $path"
    grep -qx "$owner" <<<"$listed" || fail "cpack needs $tool from $owner, which install-deps.sh does not install"
done

# The README's line, run in a tree of its own: scripts/ as in the source,
# build/run holding this build's package configuration. apt is a stand-in
# that records how it was called; apt-get is one that fails, so a package
# missing from the machine fails the test instead of being installed.
line=$(grep -m 1 'cpack -G DEB' "$source_dir/README.md" | sed 's/^ *//')
[ -n "$line" ] || fail "the README has no package line"
tree=$tmp/tree
mkdir -p "$tree/scripts" "$tree/build/run" "$tmp/stubs" "$tmp/sudo"
cp "$source_dir/scripts/install-deps.sh" "$tree/scripts/"
cp "$build/CPackConfig.cmake" "$tree/build/run/"
cat >"$tmp/stubs/apt" <<EOF
#!/bin/sh
[ "\$1" = install ] && [ \$# -eq 2 ] && [ -f "\$2" ] || exit 1
echo "\${THROUGH_SUDO:-root} \$*" >>"$tmp/apt-calls"
EOF
printf '#!/bin/sh\necho "apt-get $*: a package is missing" >&2\nexit 1\n' >"$tmp/stubs/apt-get"
printf '#!/bin/sh\nTHROUGH_SUDO=sudo exec "$@"\n' >"$tmp/sudo/sudo"
chmod +x "$tmp/stubs/apt" "$tmp/stubs/apt-get" "$tmp/sudo/sudo"

run_line() {
    (cd "$tree" && PATH="$1:$PATH" bash -c "$line") >"$tmp/log" 2>&1 ||
        { cat "$tmp/log" >&2; fail "the README's package line failed: $line"; }
}
: >"$tmp/apt-calls"
run_line "$tmp/sudo:$tmp/stubs"
if ! command -v sudo >/dev/null; then
    # This machine has no sudo, as a stock Debian root shell: the same line.
    [ "$(id -u)" -eq 0 ] && run_line "$tmp/stubs"
fi
package=$(find "$tree/build/run" -maxdepth 1 -name 'quendal_*.deb' | head -n 1)
[ -n "$package" ] || fail "the README's line made no package"
name=./$(basename "$package")
grep -qx "sudo install $name" "$tmp/apt-calls" || fail "with sudo, apt was not run through it: $(cat "$tmp/apt-calls")"
if ! command -v sudo >/dev/null && [ "$(id -u)" -eq 0 ]; then
    grep -qx "root install $name" "$tmp/apt-calls" || fail "without sudo, apt was not run: $(cat "$tmp/apt-calls")"
fi

dpkg-deb -c "$package" | awk '{print $6}' >"$tmp/contents"
for path in ./usr/bin/quendal ./usr/libexec/quendal/{title,menu,betting,tracks,factors} \
    ./usr/share/quendal/S004.SCN ./usr/share/quendal/demo/BET000.DAT ./usr/share/quendal/demo/TRACK.REC \
    ./usr/share/quendal/demo/FACTOR.VAL ./usr/share/doc/quendal/README.md; do
    grep -qx "$path" "$tmp/contents" || fail "$path is not in the package"
done
if command -v scdoc >/dev/null; then
    grep -qx ./usr/share/man/man1/quendal.1 "$tmp/contents" || fail "quendal.1 is not in the package"
    grep -qx ./usr/share/man/man5/quendal-files.5 "$tmp/contents" || fail "quendal-files.5 is not in the package"
fi
depends=$(dpkg-deb -f "$package" Depends)
case "$depends" in *libncursesw*) ;; *) fail "the package does not depend on ncursesw: $depends";; esac
echo "package: all checks passed ($depends)"
