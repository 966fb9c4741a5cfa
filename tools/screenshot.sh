#!/usr/bin/env bash
# Takes the README's screenshot: the built program on a virtual X server with a window manager,
# with the rules text and both castling diagrams opened by clicks on the panel.
# Usage: tools/screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail

program=${1:?usage: screenshot.sh PROGRAM OUTPUT.png}
output=${2:?usage: screenshot.sh PROGRAM OUTPUT.png}
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1440x810x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 -u "$displayfd" number
export DISPLAY=":$number"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$program" >/dev/null 2>&1 &
pids+=($!)

window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^Ajedrez Zorvel$' 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "the board window never appeared" >&2; exit 1; }
sleep 1.5
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
# "Nuevas Piezas", "Enroque corto", "Enroque Largo": points in the panel's client area, which
# starts at (803, 52) in the board window's.
for point in "128 28" "136 96" "140 148"; do
    read -r px py <<<"$point"
    xdotool mousemove $((x + 803 + px)) $((y + 52 + py)) click 1
    sleep 0.6
done
# Move the pointer off the windows.
xdotool mousemove $((x + 1420)) $((y + 780))
sleep 0.5
import -window root "$output"
echo "wrote $output"
