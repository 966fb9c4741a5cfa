#!/usr/bin/env bash
# The built program on a small screen scaled as Qt scales a display (1366 x 768 at 1.5, where the
# whole board no longer fits), on a virtual X server with a window manager: the keys' cursor,
# sent along the bottom rank with real X keys, is scrolled into view and drawn whole every time.
# Usage: smallscreen.sh PROGRAM
set -euo pipefail
program=${1:?usage: smallscreen.sh PROGRAM}
here=$(dirname "$0")
work=$(mktemp -d)
source "$here/../../tools/x11-session.sh"
cleanup() {
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    if [[ -n ${E2E_KEEP:-} ]]; then cp -r "$work" "$E2E_KEEP"; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_x11_session 1366x768 "$work" || { echo "smallscreen: no X server" >&2; exit 1; }
QT_SCALE_FACTOR=1.5 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { echo "smallscreen: no board window" >&2; exit 1; }
client_geometry "$window"
/usr/bin/python3 "$here/smallscreen.py" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work"
