#!/usr/bin/env bash
# The built program on a screen scaled as Qt scales a display, where the whole board no longer
# fits (by default 1366 x 768 at 1.5), on a virtual X server with a window manager, in a D-Bus
# session of its own with the accessibility bus: the keys' cursor, sent along the bottom rank with
# real X keys, is scrolled into view and drawn whole every time, and three pieces captured with
# the mouse, held at the view's corner and carried back, lie on the tray.
# Usage: smallscreen.sh PROGRAM [SIZE SCALE]
set -euo pipefail
name=smallscreen
program=${1:?usage: smallscreen.sh PROGRAM [SIZE SCALE]}
size=${2:-1366x768}
scale=${3:-1.5}
source "$(dirname "$0")/session.sh"
private_bus "$0" "$@"

start_session "$size"
QT_SCALE_FACTOR=$scale start_program "$program"
/usr/bin/python3 "$here/smallscreen.py" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work" "$scale"
