#!/usr/bin/env bash
# Plays the built program from the keyboard alone, on a virtual X server with a window manager,
# in a D-Bus session of its own with the accessibility bus, while Orca, the desktop's screen
# reader, listens and writes what it says to a file (its speech reaches no sound card here). keyboard.py sends
# the keys and checks the screen, the AT-SPI events and Orca's speech.
# Usage: keyboard.sh PROGRAM QT_VERSION
set -euo pipefail
program=${1:?usage: keyboard.sh PROGRAM QT_VERSION}
qt_version=${2:?usage: keyboard.sh PROGRAM QT_VERSION}
here=$(dirname "$0")
if [[ -z ${ZORVEL_PRIVATE_BUS:-} ]]; then
    ZORVEL_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
source "$here/../../tools/x11-session.sh"
cleanup() {
    if [[ -n ${orca_pid:-} ]]; then
        pkill -TERM -f "user-prefs $work/orca" 2>/dev/null || true
        pkill -P "$$" -x sleep 2>/dev/null || true
    fi
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    if [[ -n ${E2E_KEEP:-} ]]; then cp -r "$work" "$E2E_KEEP"; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_x11_session 1920x1080 "$work" || { echo "keyboard: no X server" >&2; exit 1; }
export HOME=$work/home # Orca's settings, and nothing of the machine's
mkdir -p "$HOME"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { echo "keyboard: no board window" >&2; exit 1; }
client_geometry "$window"
# Orca writes its debug file line by line only to a terminal: it runs in one that script(1)
# copies to a file as the lines come.
sleep infinity 2>/dev/null | script --quiet --flush --command \
    "orca --enable speech --user-prefs '$work/orca' --debug-file /dev/tty" "$work/orca.out" \
    >/dev/null 2>&1 &
orca_pid=$!
/usr/bin/python3 "$here/keyboard.py" "$X" "$Y" "$work" "$work/orca.out" "$qt_version"
