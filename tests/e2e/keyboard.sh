#!/usr/bin/env bash
# Plays the built program from the keyboard alone, on a virtual X server with a window manager,
# in a D-Bus session of its own with the accessibility bus, while Orca, the desktop's screen
# reader, started first as a player's is, listens and writes what it says and what it would show
# on a braille display to a file (its speech reaches no sound card here). keyboard.py sends the
# keys and checks the screen, the AT-SPI events and Orca's speech and braille.
# Usage: keyboard.sh PROGRAM QT_VERSION
set -euo pipefail
name=keyboard
program=${1:?usage: keyboard.sh PROGRAM QT_VERSION}
qt_version=${2:?usage: keyboard.sh PROGRAM QT_VERSION}
source "$(dirname "$0")/session.sh"
private_bus "$0" "$@"

start_session 1920x1080
start_orca
start_program "$program"
/usr/bin/python3 "$here/keyboard.py" "$X" "$Y" "$work" "$work/orca.out" "$qt_version"
