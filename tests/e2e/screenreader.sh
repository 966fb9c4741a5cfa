#!/usr/bin/env bash
# Runs the built program on a virtual X server with a window manager, in a D-Bus session of its
# own with the accessibility bus a Linux screen reader listens on, and reads it through AT-SPI
# (screenreader.py). Usage: screenreader.sh PROGRAM
set -euo pipefail
program=${1:?usage: screenreader.sh PROGRAM}
here=$(dirname "$0")
if [[ -z ${ZORVEL_PRIVATE_BUS:-} ]]; then
    # A private session bus, so that the accessibility bus belongs to this test alone.
    ZORVEL_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
source "$here/../../tools/x11-session.sh"
cleanup() {
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    rm -rf "$work"
}
trap cleanup EXIT

start_x11_session 1920x1080 "$work" || { echo "screenreader: no X server" >&2; exit 1; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { echo "screenreader: no board window" >&2; exit 1; }
client_geometry "$window"
/usr/bin/python3 "$here/screenreader.py" "$X" "$Y"
