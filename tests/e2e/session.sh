# What the end-to-end tests that play the built program share; sourced, not run, by a script
# that set -euo pipefail and named itself in $name.
#
# private_bus "$0" "$@"    runs the script again in a D-Bus session of its own, so that the
#                          accessibility bus (and the screen reader on it) belong to this test
# start_session SIZE       a work directory ($work, kept in $E2E_KEEP if set) and a virtual X
#                          server of that size with a window manager; all is ended on exit
# start_orca               Orca, speech and braille, with settings of its own and its debug
#                          file in $work/orca.out; $orca_pid is Orca's own process
# start_program PROGRAM    the program (on a private bus, also seen on the accessibility bus),
#                          logging to $work/program.log; waits for its window; sets X, Y, WIDTH, HEIGHT
#                          of its client area; extra environment goes before the call

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../tools/x11-session.sh"

private_bus() {
    if [[ -z ${ZORVEL_PRIVATE_BUS:-} ]]; then
        ZORVEL_PRIVATE_BUS=1 exec dbus-run-session -- "$@"
    fi
}

_end_session() {
    if [[ -n ${orca_pid:-} ]]; then
        kill -TERM "$orca_pid" 2>/dev/null || true
        poll _orca_gone || kill -KILL "$orca_pid" 2>/dev/null || true
    fi
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    if [[ -n ${E2E_KEEP:-} ]]; then cp -r "$work" "$E2E_KEEP"; fi
    rm -rf "$work"
}

_orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }

start_session() {
    work=$(mktemp -d)
    trap _end_session EXIT
    start_x11_session "$1" "$work" || { echo "$name: no X server" >&2; exit 1; }
}

# Orca's processes of this user: only one Orca runs for a user (a second refuses to start, and
# --replace would end the player's own).
_orcas() { pgrep -u "$(id -u)" -x orca || true; }

start_orca() {
    local running
    running=$(_orcas)
    if [[ -n $running ]]; then
        echo "$name: Orca already runs for this user (process $running), and only one Orca runs" \
             "for a user; stop it, or run this test as another user" >&2
        exit 1
    fi
    export HOME=$work/home # Orca's settings, and nothing of the machine's
    mkdir -p "$HOME"
    # Orca writes its debug file line by line only to a terminal: it runs in one that script(1)
    # copies to a file as the lines come, and that ends with Orca. Its input is a pipe nobody
    # writes to, held open. Braille is on, with no display: Orca still writes each braille line
    # it would show to its debug file.
    local input
    exec {input}<> <(:)
    script --quiet --flush --command \
        "orca --enable speech --enable braille --user-prefs '$work/orca' --debug-file /dev/tty" \
        "$work/orca.out" <&"$input" >/dev/null 2>&1 &
    _orca_started() { orca_pid=$(_orcas); [[ -n $orca_pid ]]; }
    poll _orca_started || { echo "$name: Orca did not start" >&2; exit 1; }
    # It listens once it has said that it is on.
    _orca_spoke() { grep -q "SPEECH OUTPUT" "$work/orca.out" 2>/dev/null; }
    poll _orca_spoke || { echo "$name: Orca never spoke" >&2; exit 1; }
}

start_program() {
    # On a bus of its own, the program is also seen on the accessibility bus.
    if [[ -n ${ZORVEL_PRIVATE_BUS:-} ]]; then
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$work/program.log" 2>&1 &
    else
        "$1" >"$work/program.log" 2>&1 &
    fi
    app_pid=$!
    window=$(wait_for_window 'Ajedrez Zorvel') || { echo "$name: no board window" >&2; exit 1; }
    client_geometry "$window"
}
