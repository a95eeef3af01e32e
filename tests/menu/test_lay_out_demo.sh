#!/usr/bin/env bash
# The demo lay-out script, run on a made-up repository and build folder:
# program links, images, CONFIG.FIL and data files land in the working
# folder; a second run keeps data files the user changed; the demo sources
# stay untouched. Then the real script on the real build, as a smoke test.
#   test_lay_out_demo.sh REPO_DIR BUILD_DIR
set -euo pipefail
repo=$1
real_build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

# A made-up repository: the script and a small demo.
fake=$tmp/repo
mkdir -p "$fake/scripts" "$fake/demo/betting" "$fake/demo/tracks" "$fake/demo/factors"
cp "$repo/scripts/lay-out-demo.sh" "$fake/scripts/"
cp "$repo/demo/CONFIG.FIL" "$fake/demo/"
printf '"Demo races"\r\n' >"$fake/demo/betting/BET000.DAT"
printf '1,2,3\r\n' >"$fake/demo/betting/BET001.DAT"
printf 'track source\n' >"$fake/demo/tracks/tracks.txt"
printf 'factor source\n' >"$fake/demo/factors/factors.txt"
(cd "$fake/demo" && find . -type f -exec md5sum {} + | sort) >"$tmp/demo-before"

# A made-up build: menu, title and the track writer built; betting, tracks,
# factors and the factor writer not.
build=$tmp/build
mkdir -p "$build/bin" "$build/images"
for program in menu title; do printf '#!/bin/sh\n' >"$build/bin/$program"; chmod +x "$build/bin/$program"; done
printf 'image 2' >"$build/images/S002.SCN"
printf 'image 4' >"$build/images/S004.SCN"
cat >"$build/bin/make-track-rec" <<'WRITER'
#!/bin/sh
{ echo "made from $1"; cat "$1"; } >"$2"
WRITER
chmod +x "$build/bin/make-track-rec"

run=$tmp/work/run   # a missing folder, parents included
bash "$fake/scripts/lay-out-demo.sh" "$build" "$run" 2>"$tmp/notes"

for program in menu title; do
    link=$run/${program^^}.EXE
    [ -L "$link" ] || fail "$link is not a link"
    [ "$(readlink "$link")" = "$build/bin/$program" ] || fail "$link points to $(readlink "$link")"
done
for program in BETTING TRACKS FACTORS; do
    [ ! -e "$run/$program.EXE" ] || fail "$program.EXE linked though not built"
done
grep -q "betting is not built" "$tmp/notes" || fail "no note on the missing betting program"
same "$build/images/S002.SCN" "$run/S002.SCN"
same "$build/images/S004.SCN" "$run/S004.SCN"
same "$fake/demo/CONFIG.FIL" "$run/CONFIG.FIL"
same "$fake/demo/betting/BET000.DAT" "$run/BET000.DAT"
same "$fake/demo/betting/BET001.DAT" "$run/BET001.DAT"
grep -q "made from $fake/demo/tracks/tracks.txt" "$run/TRACK.REC" || fail "TRACK.REC not made by the writer"
[ ! -e "$run/FACTOR.VAL" ] || fail "FACTOR.VAL made without a writer"
[ -z "$(find "$run" -name '*.partial')" ] || fail "a partial file was left"

# Second run over the user's changes: data kept, programs and images renewed.
printf 'my own index\r\n' >"$run/BET000.DAT"
printf 'my tracks' >"$run/TRACK.REC"
printf 'new image' >"$build/images/S004.SCN"
rm "$run/MENU.EXE"
bash "$fake/scripts/lay-out-demo.sh" "$build" "$run" 2>/dev/null
[ "$(cat "$run/BET000.DAT")" = $'my own index\r' ] || fail "BET000.DAT overwritten"
[ "$(cat "$run/TRACK.REC")" = "my tracks" ] || fail "TRACK.REC overwritten"
same "$build/images/S004.SCN" "$run/S004.SCN"
[ -L "$run/MENU.EXE" ] || fail "MENU.EXE not linked again"

# A writer that fails leaves no TRACK.REC and makes the script fail.
printf '#!/bin/sh\necho half >"$2"; exit 1\n' >"$build/bin/make-track-rec"
rm "$run/TRACK.REC"
if bash "$fake/scripts/lay-out-demo.sh" "$build" "$run" 2>/dev/null; then fail "a failed writer was not reported"; fi
[ ! -e "$run/TRACK.REC" ] || fail "a failed writer left TRACK.REC"
[ -z "$(find "$run" -name '*.partial')" ] || fail "a failed writer left a partial file"

(cd "$fake/demo" && find . -type f -exec md5sum {} + | sort) >"$tmp/demo-after"
same "$tmp/demo-before" "$tmp/demo-after"
[ -z "$(find "$fake/demo" -newer "$tmp/demo-before" -print -quit)" ] || fail "the demo sources were written"

# The real script on the real build.
real_run=$tmp/real
bash "$repo/scripts/lay-out-demo.sh" "$real_build" "$real_run" 2>/dev/null
[ "$(readlink "$real_run/MENU.EXE")" = "$(cd "$real_build" && pwd)/bin/menu" ] || fail "real MENU.EXE link"
same "$real_build/images/S004.SCN" "$real_run/S004.SCN"
same "$repo/demo/CONFIG.FIL" "$real_run/CONFIG.FIL"
echo "lay-out script: all checks passed"
