#!/usr/bin/env bash
# The Debian package: cpack makes it from the build, it installs under /usr,
# it holds the command, the programs, the man pages and the demo, and its
# dependencies were found by dpkg-shlibdeps (ncursesw among them).
#   test_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1) ||
    { cat "$tmp/log" >&2; fail "cpack failed"; }
package=$(find "$tmp/out" -maxdepth 1 -name 'quendal_*.deb' | head -n 1)
[ -n "$package" ] || fail "no package was made"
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
