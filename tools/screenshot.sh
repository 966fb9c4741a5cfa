#!/usr/bin/env bash
# Takes the README's screenshots: the built program on a virtual X server with a window manager.
# Usage: tools/screenshot.sh PROGRAM OUTPUT.png [carrying [dark] | help]
#   without a mode: the whole screen, with the rules text and both castling diagrams opened by
#   clicks on the panel;
#   carrying: the board's lower left, a pawn lifted from e2 and carried to e4 with the keys;
#   dark: the same under qt6ct's "darker" colours;
#   help: the board with the cursor on e5 and F1's help beside it.
set -euo pipefail

program=${1:?usage: screenshot.sh PROGRAM OUTPUT.png [carrying [dark] | help]}
output=${2:?usage: screenshot.sh PROGRAM OUTPUT.png [carrying [dark] | help]}
mode=${3:-}
scheme=${4:-}
source "$(dirname "$0")/x11-session.sh"
logs=$(mktemp -d)
trap 'kill "${app_pid:-}" 2>/dev/null; stop_x11_session; rm -rf "$logs"' EXIT

start_x11_session 1440x810 "$logs"
if [[ $scheme == dark ]]; then
    mkdir -p "$logs/config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n' \
        >"$logs/config/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME="$logs/config" QT_QPA_PLATFORMTHEME=qt6ct
fi
"$program" >/dev/null 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { echo "the board window never appeared" >&2; exit 1; }
sleep 1.5
client_geometry "$window"
# Keys typed into the board window, the pointer off the windows, then a part of the screen:
# keys_then_shot WIDTHxHEIGHT+LEFT+TOP KEY...
keys_then_shot() {
    local size=${1%%+*} offset=${1#*+} key
    xdotool mousemove $((X + 1420)) $((Y + 780))
    xdotool windowactivate --sync "$window"
    for key in "${@:2}"; do
        xdotool key --window "$window" "$key"
        sleep 0.3
    done
    sleep 0.5
    import -window root -crop "$size+$((X + ${offset%+*}))+$((Y + ${offset#*+}))" +repage "$output"
    echo "wrote $output"
    exit 0
}
[[ $mode == carrying ]] && keys_then_shot 420x300+180+360 e 2 space Up Up
[[ $mode == help ]] && keys_then_shot 1080x640+0+60 e 5 F1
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
