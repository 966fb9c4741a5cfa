#!/usr/bin/env bash
# Runs the built program on a virtual X server with a window manager, in a D-Bus session of its
# own with the accessibility bus a Linux screen reader listens on, and reads it through AT-SPI
# (screenreader.py). Usage: screenreader.sh PROGRAM
set -euo pipefail
name=screenreader
program=${1:?usage: screenreader.sh PROGRAM}
source "$(dirname "$0")/session.sh"
private_bus "$0" "$@"

start_session 1920x1080
start_program "$program"
/usr/bin/python3 "$here/screenreader.py" "$X" "$Y"
