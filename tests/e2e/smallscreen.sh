#!/usr/bin/env bash
# The built program on a small screen scaled as Qt scales a display (1366 x 768 at 1.5, where the
# whole board no longer fits), on a virtual X server with a window manager: the keys' cursor,
# sent along the bottom rank with real X keys, is scrolled into view and drawn whole every time.
# Usage: smallscreen.sh PROGRAM
set -euo pipefail
name=smallscreen
program=${1:?usage: smallscreen.sh PROGRAM}
source "$(dirname "$0")/session.sh"

start_session 1366x768
QT_SCALE_FACTOR=1.5 start_program "$program"
/usr/bin/python3 "$here/smallscreen.py" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work"
