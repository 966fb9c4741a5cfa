#!/usr/bin/env bash
# Takes the README's screenshot: the built program on a virtual X server with a window manager.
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
import -window root "$output"
echo "wrote $output"
