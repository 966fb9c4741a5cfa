# Shell functions for driving the program on a virtual X server; sourced, not run.
# start_x11_session WIDTHxHEIGHT LOGDIR  starts Xvfb with openbox and exports DISPLAY
# wait_for_window TITLE                  prints the id of the first visible window of that title
# client_geometry WINDOW                 sets X, Y, WIDTH and HEIGHT of the window's client area
# wait_for_exit PID                      sets EXIT_STATUS once the process (a child) has ended
# stop_x11_session                       ends what start_x11_session started
# poll COMMAND...                        runs the command until it succeeds, for at most 20 s
# settle FILE                            takes screenshots into FILE until two in a row agree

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
    # The window manager is there once it has named itself on the root window.
    _wm_ready() { [[ $(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
    poll _wm_ready
}

poll() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        (( SECONDS < deadline )) || return 1
        sleep 0.1
    done
}

# Whether two screenshots are alike to the pixel.
alike() {
    [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]
}

# Takes a screenshot of the whole screen into a file, and again, until two in a row agree:
# the screen has stopped changing.
settle() {
    import -window root "$1"
    _settled() {
        import -window root "$1.next.png"
        alike "$1" "$1.next.png" && return 0
        mv "$1.next.png" "$1"
        return 1
    }
    poll _settled "$1"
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
