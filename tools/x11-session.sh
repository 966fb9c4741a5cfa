# Shell functions for driving the program on a virtual X server; sourced, not run.
# start_x11_session WIDTHxHEIGHT LOGDIR  starts Xvfb with openbox and exports DISPLAY
# wait_for_window TITLE                  prints the id of the first visible window of that title
# client_geometry WINDOW                 sets X, Y, WIDTH and HEIGHT of the window's client area
# wait_for_exit PID                      sets EXIT_STATUS once the process (a child) has ended
# stop_x11_session                       ends what start_x11_session started

x11_pids=()

start_x11_session() {
    local size=$1 logs=$2 displayfd number
    # Xvfb picks a free display number and writes it to the pipe.
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${size}x24" -nolisten tcp >"$logs/xvfb.log" 2>&1 &
    x11_pids+=($!)
    read -r -t 30 -u "$displayfd" number || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    openbox >"$logs/openbox.log" 2>&1 &
    x11_pids+=($!)
    sleep 1
}

stop_x11_session() {
    kill "${x11_pids[@]}" 2>/dev/null || true
}

wait_for_window() {
    local window
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# xdotool's own geometry counts the window manager's decoration in; xwininfo's does not.
client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    WIDTH=$(awk '/Width:/ {print $NF}' <<<"$info")
    HEIGHT=$(awk '/Height:/ {print $NF}' <<<"$info")
}

wait_for_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$1" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}
