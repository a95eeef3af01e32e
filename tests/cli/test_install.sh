#!/usr/bin/env bash
# The installed tree: `cmake --install` into an empty prefix puts every file
# in its place (the guides in share/doc/quendal/docs/, so that every link of
# the installed README and guides, and every guide that quendal(1) names,
# leads to an installed file), nothing installed refers back to the build or
# source tree,
# and the installed command sets up a data folder on first use and copies
# the demo disk (title then refuses to start without a terminal, which also
# shows it was started from the installed tree).
#   test_install.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

[ "$("$prefix/bin/quendal" --version)" = "quendal (Quendal) $version" ] || fail "installed quendal --version"

programs=$prefix/libexec/quendal
share=$prefix/share/quendal
for file in bin/quendal libexec/quendal/{title,menu,betting,tracks,factors,make-track-rec,make-factor-val}; do
    [ -x "$prefix/$file" ] || fail "$file is not installed"
done
for image in S002.SCN S004.SCN; do same "$build/images/$image" "$share/$image"; done
for race in "$source_dir"/demo/betting/*.DAT; do same "$race" "$share/demo/$(basename "$race")"; done
same "$source_dir/demo/CONFIG.FIL" "$share/demo/CONFIG.FIL"
for made in TRACK.REC FACTOR.VAL; do
    [ -s "$share/demo/$made" ] || fail "demo $made is not installed"
    same "$build/demo-disk/$made" "$share/demo/$made"
done
doc=$prefix/share/doc/quendal
(cd "$source_dir" && for guide in README.md CONTRIBUTING.md docs/*.md; do same "$guide" "$doc/$guide"; done)
# Every relative link of the installed README and guides leads to an installed file.
for page in "$doc"/*.md "$doc"/docs/*.md; do
    while IFS= read -r target; do
        case "$target" in *://* | "#"*) continue ;; esac
        [ -e "$(dirname "$page")/${target%%#*}" ] || fail "${page#"$prefix"/} links to $target, which is not installed"
    done < <(grep -oE '\]\([^) ]+\)' "$page" | sed -E 's/^\]\(//; s/\)$//')
done
if command -v scdoc >/dev/null; then
    [ -s "$prefix/share/man/man1/quendal.1" ] || fail "quendal.1 is not installed"
    [ -s "$prefix/share/man/man5/quendal-files.5" ] || fail "quendal-files.5 is not installed"
    # quendal(1) names installed guides only, every guide among them, and
    # installed paths.
    page=$(sed 's/\\-/-/g; s/\\&//g' "$prefix/share/man/man1/quendal.1")
    named=$(grep -oE '[A-Za-z-]+\.md' <<<"$page" | sort -u)
    for name in $named; do
        [ -e "$doc/$name" ] || [ -e "$doc/docs/$name" ] || fail "quendal(1) names $name, which is not installed"
    done
    for guide in "$doc"/docs/*.md; do
        grep -qx "$(basename "$guide")" <<<"$named" || fail "quendal(1) does not name docs/$(basename "$guide")"
    done
    for path in $(grep -oE 'share/doc/quendal/[A-Za-z/.-]+' <<<"$page"); do
        [ -e "$prefix/$path" ] || fail "quendal(1) names PREFIX/$path, which is not installed"
    done
fi

# Nothing refers back: no link, text file or run path names the build or source tree.
while IFS= read -r link; do
    case "$(readlink "$link")" in "$build"* | "$source_dir"*) fail "$link points into the build or source tree";; esac
done < <(find "$prefix" -type l)
if grep -rIl -e "$build" -e "$source_dir" "$prefix"; then fail "installed text files name the build or source tree"; fi
for program in "$prefix/bin/quendal" "$programs"/*; do
    if readelf -d "$program" | grep -E "RPATH|RUNPATH" | grep -q -e "$build" -e "$source_dir"; then
        fail "$program has a run path into the build tree"
    fi
done

# First use of a data folder from the installed tree, with an empty XDG_DATA_HOME.
data=$tmp/xdg/quendal
status=0
env -u QUENDAL_DATA XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home" "$prefix/bin/quendal" </dev/null >"$tmp/out" \
    2>"$tmp/err" || status=$?
[ "$status" -eq 1 ] || fail "quendal without a terminal gave status $status: $(cat "$tmp/err")"
grep -q "terminal" "$tmp/err" || fail "title did not start and refuse the missing terminal: $(cat "$tmp/err")"
same "$source_dir/demo/CONFIG.FIL" "$data/CONFIG.FIL"
for image in S002.SCN S004.SCN; do same "$share/$image" "$data/$image"; done
for program in menu title betting tracks factors; do
    [ "$(readlink "$data/${program^^}.EXE")" = "$programs/$program" ] || fail "${program^^}.EXE: $(readlink "$data/${program^^}.EXE")"
done
[ ! -e "$tmp/home" ] || fail "HOME was used although XDG_DATA_HOME is set"

# The demo from the installed tree, in a pseudo-terminal (script): a fresh
# copy, named on leaving; the installed disk untouched. A "4" each second
# ends the banner and then leaves MENU.
(cd "$share/demo" && md5sum ./* | sort) >"$tmp/demo-before"
TMPDIR=$tmp TERM=xterm timeout 60 script -qefc "'$prefix/bin/quendal' --demo" "$tmp/typescript" \
    < <(while sleep 1; do printf 4 || exit 0; done) >/dev/null 2>&1 || true
copy=$(tr -d '\r' <"$tmp/typescript" | grep -a -o "The demo folder was [^[:cntrl:]]*" | sed 's/^The demo folder was //')
[ -n "$copy" ] && [ -d "$copy" ] || fail "the demo folder was not named: $(cat -v "$tmp/typescript" | tail -n 3)"
case "$copy" in "$tmp"/quendal-demo-*) ;; *) fail "the demo folder $copy is not a new folder under TMPDIR";; esac
for file in "$share"/demo/*; do same "$file" "$copy/$(basename "$file")"; done
[ "$(readlink "$copy/MENU.EXE")" = "$programs/menu" ] || fail "the demo copy's MENU.EXE"
(cd "$share/demo" && md5sum ./* | sort) >"$tmp/demo-after"
same "$tmp/demo-before" "$tmp/demo-after"
echo "install: all checks passed"
