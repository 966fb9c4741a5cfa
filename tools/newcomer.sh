#!/usr/bin/env bash
# The README's set-up as a newcomer follows it on a fresh Debian system, in its order, from the
# root of a fresh clone; each command is checked and timed:
#
#   make run         installs what the program needs, builds it and starts it: the program runs
#                    (offscreen, no display is installed yet) and is still running 10 s later
#   make test        the whole suite passes, and no test is skipped but those this release must
#                    skip (the layout check, where clang-format 14 is missing)
#   make run         again, after make test, in the same clone
#   cmake --install  the program and its desktop files under a prefix
#   make package, then sudo apt install ./build-package/ajedrez-zorvel_VERSION_amd64.deb:
#                    the installed program starts from /usr/games and shows its window on an X
#                    server, still there 10 s later
#
# Run by tools/fresh-debian.sh inside the system it made; it installs packages, so never on a
# developer's own machine.
set -euo pipefail
cd "$(dirname "$0")/.."
name=newcomer
work=$(mktemp -d)
source tools/steps.sh

# The program's process in a session, read from /proc (a bare system has no pgrep): a process's
# stat line starts "PID (NAME) STATE PARENT GROUP SESSION".
program_in_session() { # session
    local process stat
    for process in /proc/[0-9]*; do
        stat=$(cat "$process/stat" 2>/dev/null) || continue
        if [[ $stat =~ ^([0-9]+)\ \(ajedrez-zorvel\)\ .\ [0-9]+\ [0-9]+\ ([0-9]+)\  ]] \
           && [[ ${BASH_REMATCH[2]} == "$1" ]]; then
            echo "${BASH_REMATCH[1]}"
            return 0
        fi
    done
    return 1
}

# `make run` in a session of its own, so that the program it starts is found as the session's;
# the program is ended once it has run 10 s.
run_program() { # label
    local log=$work/run.log start=$SECONDS make_pid program=
    QT_QPA_PLATFORM=offscreen setsid make run >"$log" 2>&1 &
    make_pid=$!
    until program=$(program_in_session "$make_pid"); do
        kill -0 "$make_pid" 2>/dev/null || { cat "$log" >&2; fail "$1 ended before the program started"; }
        sleep 1
    done
    timed "$1 (until the program runs)" "$start"
    sleep 10 # how long the program must keep running: a length of time, not a wait for something
    kill -0 "$program" 2>/dev/null || { cat "$log" >&2; fail "$1: the program ended within 10 s"; }
    kill "$program"
    wait "$make_pid" || true
    grep -E '^Installing|^Installed|configure' "$log" || true
}

run_program "make run, from a fresh clone"
[[ $(cat build/configured-for) == program ]] || fail "make run configured the build for more than the program"

# A release that must skip a test says so here, and only that test may be skipped.
release=$(. /etc/os-release && echo "$VERSION_ID")
case $release in
    12) skips_expected="" ;;
    13) skips_expected="format" ;; # clang-format 19 lays some lines out otherwise
    *) fail "no skips known for Debian $release" ;;
esac
start=$SECONDS
make test 2>&1 | tee "$work/test.log" || fail "make test failed"
# Read from what the suite printed too, so that the run fails with the suite even where the
# pipeline's status were lost.
grep -qE '^100% tests passed, 0 tests failed out of [0-9]+$' "$work/test.log" \
    || fail "make test did not pass every test"
timed "make test, after make run" "$start"
skipped=$(sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \((Skipped|Not Run|Disabled)\)$/\1/p' "$work/test.log" \
          | sort | tr '\n' ' ' | sed 's/ $//')
[[ $skipped == "$skips_expected" ]] \
    || fail "make test skipped \"$skipped\" where Debian $release skips \"$skips_expected\""

run_program "make run, after make test"

start=$SECONDS
prefix=$work/prefix
cmake --install build --prefix "$prefix" >/dev/null
for file in games/ajedrez-zorvel share/applications/io.github.zorvel.AjedrezZorvel.desktop \
            share/metainfo/io.github.zorvel.AjedrezZorvel.metainfo.xml \
            share/man/man6/ajedrez-zorvel.6; do
    [[ -f $prefix/$file ]] || fail "cmake --install put no $file under the prefix"
done
timed "cmake --install build --prefix ..." "$start"

start=$SECONDS
make package || fail "make package failed"
debs=(build-package/ajedrez-zorvel_*_amd64.deb)
(( ${#debs[@]} == 1 )) && [[ -f ${debs[0]} ]] || fail "make package left ${#debs[@]} packages"
timed "make package" "$start"
start=$SECONDS
sudo apt install -y "./${debs[0]}" || fail "apt cannot install ${debs[0]}"
timed "sudo apt install ./${debs[0]}" "$start"

# The installed program, from where the package put it, under X.
start=$SECONDS
program=/usr/games/ajedrez-zorvel
[[ -x $program ]] || fail "the package installed no $program"
source tools/x11-session.sh
start_x11_session 1280x1024 "$work" || fail "no X server"
trap 'stop_x11_session; report' EXIT
"$program" >"$work/installed.log" 2>&1 &
installed=$!
wait_for_window 'Ajedrez Zorvel' >/dev/null \
    || { cat "$work/installed.log" >&2; fail "the installed program showed no window"; }
sleep 10 # as above: it keeps running
kill -0 "$installed" 2>/dev/null || { cat "$work/installed.log" >&2; fail "the installed program ended within 10 s"; }
kill "$installed"
timed "the installed program started and ran 10 s" "$start"
echo "$name: every command of the set-up worked on Debian $release"
