#!/usr/bin/env bash
# Every program's command line without a terminal (standard input from
# /dev/null, output to files): --help and --version answer and exit 0
# without drawing; an unknown option or an operand is refused in one line
# with status 2. Nothing may wait for a terminal: each run has a time limit.
#   test_program_options.sh BIN_DIR VERSION
set -euo pipefail
bin=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a program; sets status, and leaves its output in $tmp/out and $tmp/err.
run() {
    status=0
    timeout 10 "$@" </dev/null >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -ne 124 ] || fail "$* did not end within 10 s"
    ! grep -q $'\e' "$tmp/out" "$tmp/err" || fail "$* wrote terminal control sequences"
}

expect_refusal() {
    local name=$1
    shift
    run "$@"
    [ "$status" -eq 2 ] || fail "$* gave status $status, not 2"
    [ ! -s "$tmp/out" ] || fail "$* wrote to standard output"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$* wrote $(wc -l <"$tmp/err") lines, not one: $(cat "$tmp/err")"
    grep -q "^$name: " "$tmp/err" || fail "$* did not name itself: $(cat "$tmp/err")"
}

for name in quendal title menu betting tracks factors make-track-rec make-factor-val make-screen-image; do
    program=$bin/$name
    [ -x "$program" ] || fail "$program is not built"

    run "$program" --help
    [ "$status" -eq 0 ] || fail "$name --help gave status $status"
    grep -q "^Usage: $name" "$tmp/out" || fail "$name --help shows no usage: $(cat "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "$name --help wrote errors: $(cat "$tmp/err")"

    run "$program" --version
    [ "$status" -eq 0 ] || fail "$name --version gave status $status"
    [ "$(cat "$tmp/out")" = "$name (Quendal) $version" ] || fail "$name --version: $(cat "$tmp/out")"

    expect_refusal "$name" "$program" --no-such-option
done

# The full-screen programs take no operands; the command takes no unknown subcommand.
for name in title menu betting tracks factors; do
    expect_refusal "$name" "$bin/$name" extra
done
expect_refusal quendal "$bin/quendal" no-such-command
expect_refusal "quendal races" "$bin/quendal" races --no-such-option
expect_refusal quendal "$bin/quendal" --demo races
expect_refusal quendal "$bin/quendal" --demo --data "$tmp"

# --demo without a terminal, or on one that TERM does not describe, says so
# in one line with status 1 and makes no demo folder.
mkdir "$tmp/demo-tmp"
TMPDIR=$tmp/demo-tmp run "$bin/quendal" --demo
[ "$status" -eq 1 ] || fail "quendal --demo without a terminal gave status $status"
[ "$(cat "$tmp/err")" = "quendal: Quendal runs in a terminal: its input and output must be a terminal." ] ||
    fail "quendal --demo without a terminal: $(cat "$tmp/err")"
for term in dumb no-such-terminal; do
    status=0
    TMPDIR=$tmp/demo-tmp TERM=$term timeout 10 script -qec "'$bin/quendal' --demo" /dev/null </dev/null \
        >"$tmp/out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "quendal --demo with TERM=$term gave status $status: $(cat "$tmp/out")"
    grep -q "^quendal: Quendal cannot drive this terminal" "$tmp/out" ||
        fail "quendal --demo with TERM=$term: $(cat "$tmp/out")"
done
[ -z "$(ls -A "$tmp/demo-tmp")" ] || fail "quendal --demo left $(ls -A "$tmp/demo-tmp") without a terminal"

# What the full-screen programs say is about them, and how they are started.
run "$bin/betting" --help
grep -q "MENU" "$tmp/out" || fail "betting --help does not say it is started from MENU"
run "$bin/title" --help
grep -q "quendal" "$tmp/out" || fail "title --help does not say it is started by quendal"
echo "program options: all checks passed"
