#!/usr/bin/env bash
# Takes the README's screenshot: the built program on a virtual X server with a window manager,
# with the rules text and both castling diagrams opened by clicks on the panel.
# Usage: tools/screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail

program=${1:?usage: screenshot.sh PROGRAM OUTPUT.png}
output=${2:?usage: screenshot.sh PROGRAM OUTPUT.png}
source "$(dirname "$0")/x11-session.sh"
logs=$(mktemp -d)
trap 'kill "${app_pid:-}" 2>/dev/null; stop_x11_session; rm -rf "$logs"' EXIT

start_x11_session 1440x810 "$logs"
"$program" >/dev/null 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { echo "the board window never appeared" >&2; exit 1; }
sleep 1.5
client_geometry "$window"
# "Nuevas Piezas", "Enroque corto", "Enroque Largo": points in the panel's client area, which
# starts at (803, 52) in the board window's.
for point in "128 28" "136 96" "140 148"; do
    read -r px py <<<"$point"
    xdotool mousemove $((X + 803 + px)) $((Y + 52 + py)) click 1
    sleep 0.6
done
# Move the pointer off the windows.
xdotool mousemove $((X + 1420)) $((Y + 780))
sleep 0.5
import -window root "$output"
echo "wrote $output"
