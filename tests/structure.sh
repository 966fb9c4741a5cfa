#!/usr/bin/env bash
# The shape of the code: each layer includes only the layers below it, the program links no test
# library, the benchmark's floor is plain Qt Widgets and nothing of ours, a build without the
# tests needs no Qt Test, every script that is run sets pipefail, and the layout check skips
# where its clang-format is missing.
# Usage: structure.sh SOURCE_DIR PROGRAM FLOOR
set -euo pipefail
usage="usage: structure.sh SOURCE_DIR PROGRAM FLOOR"
source_dir=${1:?$usage}
program=${2:?$usage}
floor=${3:?$usage}
failed=0
fail() { echo "structure: $*" >&2; failed=1; }

# Which folders each folder's sources may include from, besides its own.
declare -A allowed=(
    [toolkit]=""
    [board]="toolkit"
    [panel]="board toolkit"
    [startup]="panel board toolkit"
)
for folder in "${!allowed[@]}"; do
    while IFS= read -r line; do
        file=${line%%:*}
        used=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
        [[ $used == "$folder" ]] && continue
        [[ -d $source_dir/$used ]] || continue # not one of ours
        [[ " ${allowed[$folder]} " == *" $used "* ]] || fail "$file includes $used/, above or beside $folder/"
    done < <(cd "$source_dir" && grep -HE '^#include "[^/"]+/' "$folder"/*.h "$folder"/*.cpp || true)
done

# Every script CI and the fresh-system run depend on stops at a failing command, a failing
# command in a pipeline included (`make test | tee log` must fail with make): each sets pipefail,
# with errexit or with a status of its own that it checks (.ci/run goes on after a failed step).
# Those sourced, not run, hold functions alone and take their callers' options.
scripts=0
for path in "$source_dir"/.ci/run "$source_dir"/tools/*.sh "$source_dir"/tests/*.sh \
            "$source_dir"/tests/e2e/*.sh "$source_dir"/debian/tests/*; do
    script=${path#"$source_dir"/}
    [[ $(head -c 2 "$path") == '#!' ]] || continue
    scripts=$((scripts + 1))
    grep -qE '^set -[a-z]*o pipefail\b|^set -o pipefail\b' "$path" \
        || fail "$script does not set pipefail: a failing command in a pipeline would pass"
done
# The folders are read where they are, wherever the test runs from.
(( scripts > 10 )) || fail "found only $scripts scripts to check"

# The layout check where clang-format 14 is missing (another version, or none at all) reports
# itself skipped, never passed.
tools=$(mktemp -d)
printf '#!/bin/sh\necho "Debian clang-format version 19.1.7"\n' >"$tools/clang-format"
chmod +x "$tools/clang-format"
for path in "$tools" "$tools/none"; do
    status=0
    PATH=$path /bin/bash "$source_dir/tests/format.sh" "$source_dir" >/dev/null 2>&1 || status=$?
    (( status == 77 )) \
        || fail "format.sh without clang-format 14 ended with status $status, not the skip status 77"
done
rm -rf "$tools"

# Read whole before it is searched: under pipefail an early-exiting grep -q would kill the
# reader with SIGPIPE, and the pipeline would fail even where it found what it looked for.
needed=$(readelf -d "$program")
[[ $needed == *NEEDED*Qt6Test* ]] && fail "$program links Qt Test"

# The floor a start-up is measured against does what plain Qt Widgets must and no more: it needs
# Qt Widgets and what that needs (Qt Gui, Qt Core), no other Qt library, and holds no code of ours.
qt_libraries=$(readelf -d "$floor" | sed -nE 's/.*NEEDED.*\[lib(Qt6[A-Za-z]*)\.so.*/\1/p' | sort | xargs)
[[ $qt_libraries == "Qt6Core Qt6Gui Qt6Widgets" ]] \
    || fail "$floor links ${qt_libraries:-no Qt}, not Qt Widgets alone"
ours=$(nm -C --defined-only "$floor" | grep -E ' (toolkit|board|panel|startup)::' | head -3 || true)
[[ -z $ours ]] || fail "$floor holds the program's code: $ours"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$source_dir" -B "$scratch" -DBUILD_TESTING=OFF >"$scratch.log" 2>&1; then
    cat "$scratch.log" >&2
    fail "a build without the tests does not configure"
elif grep -rqs 'Qt6Test\|Qt6::Test' "$scratch/CMakeCache.txt" "$scratch/Makefile" "$scratch/CMakeFiles"; then
    fail "a build without the tests still asks for Qt Test"
fi
rm -f "$scratch.log"

(( failed == 0 )) && echo "structure: layers, links and a build without tests as they should be"
exit $failed
