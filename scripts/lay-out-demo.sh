#!/usr/bin/env bash
# Lays out the bundled demo disk in a working folder:
#   bash scripts/lay-out-demo.sh BUILD_DIR RUN_DIR
# The working folder is the default drive and C: (see platform/disks.h), so
# the programs, the screen images, CONFIG.FIL and the data files all sit in
# RUN_DIR side by side. The programs are links NAME.EXE to the built ones.
# Data files are put there only when RUN_DIR has none of that name yet: a
# second lay-out never overwrites what the user changed. Nothing is ever
# written into the demo sources of the repository.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR RUN_DIR" >&2
    exit 2
fi
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
demo="$repo/demo"
build=$(cd "$1" && pwd)
mkdir -p "$2"
run=$(cd "$2" && pwd)

# The programs, as absolute links; a program that was not built is skipped.
for program in menu title betting tracks factors; do
    target="$build/bin/$program"
    link="$run/${program^^}.EXE"
    if [ -x "$target" ]; then
        ln -sfn "$target" "$link"
    else
        echo "note: $program is not built; ${program^^}.EXE is not linked" >&2
    fi
done

# The screen images and the configuration are the demo's own: always renewed.
for image in S002.SCN S004.SCN; do
    if [ -f "$build/images/$image" ]; then
        cp -f "$build/images/$image" "$run/$image"
    else
        echo "note: $build/images/$image is not built" >&2
    fi
done
cp -f "$demo/CONFIG.FIL" "$run/CONFIG.FIL"

# Data files: only where RUN_DIR has none yet.
shopt -s nullglob
for file in "$demo"/betting/*.DAT; do
    name=$(basename "$file")
    [ -e "$run/$name" ] || cp "$file" "$run/$name"
done

# TRACK.REC and FACTOR.VAL are made from their readable texts by the
# project's own writers, through a temporary name so a failed write leaves
# no half file behind.
make_data_file() {
    local writer=$1 source=$2 name=$3
    [ -e "$run/$name" ] && return 0
    [ -x "$writer" ] && [ -f "$source" ] || return 0
    local partial="$run/.$name.partial"
    if "$writer" "$source" "$partial" >/dev/null; then
        mv -f "$partial" "$run/$name"
        echo "$name made from ${source#"$repo"/}"
    else
        rm -f "$partial"
        echo "error: $(basename "$writer") could not make $name" >&2
        return 1
    fi
}
make_data_file "$build/bin/make-track-rec" "$demo/tracks/tracks.txt" TRACK.REC
make_data_file "$build/bin/make-factor-val" "$demo/factors/factors.txt" FACTOR.VAL
