# What the end-to-end tests that play the built program share; sourced, not run, by a script
# that set -euo pipefail and named itself in $name.
#
# private_bus "$0" "$@"    runs the script again in a D-Bus session of its own, so that the
#                          accessibility bus (and the screen reader on it) belong to this test
# start_session SIZE       a work directory ($work, kept in $E2E_KEEP if set) and a virtual X
#                          server of that size with a window manager; all is ended on exit
# start_orca               Orca, speech and braille, with settings of its own and its debug
#                          file in $work/orca.out; $orca_pid is Orca's own process. Its speech
#                          goes to a speech server of the test's own whose sound goes nowhere
# start_program PROGRAM    the program (on a private bus, also seen on the accessibility bus),
#                          logging to $work/program.log; waits for its window; sets X, Y, WIDTH, HEIGHT
#                          of its client area; extra environment goes before the call

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../tools/x11-session.sh"

private_bus() {
    if [[ -z ${ZORVEL_PRIVATE_BUS:-} ]]; then
        ZORVEL_PRIVATE_BUS=1 exec dbus-run-session -- "$@"
    fi
}

_end_session() {
    local status=$? left
    if [[ -n ${orca_pid:-} ]]; then
        kill -TERM "$orca_pid" 2>/dev/null || true
        poll _orca_gone || kill -KILL "$orca_pid" 2>/dev/null || true
    fi
    if [[ -n ${speech_pid:-} ]]; then
        # The server ends its synthesis modules as it ends; any it left are ended here.
        local modules
        modules=$(pgrep -P "$speech_pid" | tr '\n' ' ' || true)
        kill -TERM "$speech_pid" 2>/dev/null || true
        poll _speech_gone || kill -KILL "$speech_pid" 2>/dev/null || true
        wait "$speech_pid" 2>/dev/null || true
        [[ -n $modules ]] && kill -KILL $modules 2>/dev/null || true
        left=$(_running $speech_pid $modules ${orca_pid:-})
        if [[ -n $left ]]; then
            echo "$name: left running after the test: $left" >&2
            status=1
        fi
    fi
    [[ -n ${sound_pid:-} ]] && kill "$sound_pid" 2>/dev/null || true
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    if [[ -n ${E2E_KEEP:-} ]]; then cp -r "$work" "$E2E_KEEP"; fi
    rm -rf "$work"
    exit "$status"
}

_orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }
_speech_gone() { [[ -z $(_running "$speech_pid") ]]; }
# Those of the processes named that still run (an ended one its parent has not yet collected
# counts as ended).
_running() { ps -o pid=,stat=,args= -p "$(IFS=,; echo "$*")" 2>/dev/null | awk '$2 !~ /^Z/' || true; }

start_session() {
    work=$(mktemp -d)
    trap _end_session EXIT
    start_x11_session "$1" "$work" || { echo "$name: no X server" >&2; exit 1; }
}

# Orca's processes of this user: only one Orca runs for a user (a second refuses to start, and
# --replace would end the player's own).
_orcas() { pgrep -u "$(id -u)" -x orca || true; }

# Orca speaks through speech-dispatcher, whose default output may hang or give up on a machine's
# sound set-up (and Orca waits with it): the test runs a server of its own, started before Orca so
# that Orca starts none, with its sound sent to libao's null output, its settings, socket and logs
# in the test's own folders; it ends with the test. The sound server the test's environment offers
# is the worst a machine can have, one that takes every connection and never answers (the default
# output waits on it for half a minute, then gives up), so that the test passes only while its
# speech stays clear of the machine's sound.
_start_speech() {
    python3 -c 'import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(64)
held = []
while True:
    held.append(server.accept()[0])' "$work/unanswered-sound" &
    sound_pid=$!
    _sound_ready() { [[ -S $work/unanswered-sound ]]; }
    poll _sound_ready || { echo "$name: the silent sound server did not start" >&2; exit 1; }
    export PULSE_SERVER=unix:$work/unanswered-sound
    export XDG_RUNTIME_DIR=$work/run
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$HOME/.config/speech-dispatcher"
    # Its synthesizer is espeak-ng, named, as a player's set-up has it.
    { cat /etc/speech-dispatcher/speechd.conf
      echo 'AudioOutputMethod "libao"'
      echo 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"'
      echo 'DefaultModule espeak-ng'; } >"$HOME/.config/speech-dispatcher/speechd.conf"
    echo "default_driver=null" >"$HOME/.libao"
    # Its log (level 4) says which synthesis modules started and when sound went to the output.
    mkdir -p "$work/speech"
    # speech-dispatcher 0.11's synthesis modules (Debian 12) ask PulseAudio for an output as they
    # start, whatever output the server tells them to use later, and would wait on the silent
    # server for half a minute each: the speech server alone is given one that refuses at once.
    PULSE_SERVER=unix:$work/refusing-sound \
        speech-dispatcher --run-single --timeout 0 -l 4 -L "$work/speech" \
        >"$work/speech-dispatcher.log" 2>&1 &
    speech_pid=$!
    _speech_ready() { [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]]; }
    poll _speech_ready || { echo "$name: speech-dispatcher did not start" >&2; exit 1; }
}

start_orca() {
    local running
    running=$(_orcas)
    if [[ -n $running ]]; then
        echo "$name: Orca already runs for this user (process $running), and only one Orca runs" \
             "for a user; stop it, or run this test as another user" >&2
        exit 1
    fi
    export HOME=$work/home # Orca's settings, and nothing of the machine's
    mkdir -p "$HOME"
    _start_speech
    # Orca writes its debug file line by line only to a terminal: it runs in one that script(1)
    # copies to a file as the lines come, and that ends with Orca. Its input is a pipe nobody
    # writes to, held open. Braille is on, with no display: Orca still writes each braille line
    # it would show to its debug file.
    local input
    exec {input}<> <(:)
    script --quiet --flush --command \
        "orca --enable speech --enable braille --user-prefs '$work/orca' --debug-file /dev/tty" \
        "$work/orca.out" <&"$input" >/dev/null 2>&1 &
    _orca_started() { orca_pid=$(_orcas); [[ -n $orca_pid ]]; }
    poll _orca_started || { echo "$name: Orca did not start" >&2; exit 1; }
    # It listens once it has said that it is on.
    _orca_spoke() { grep -q "SPEECH OUTPUT" "$work/orca.out" 2>/dev/null; }
    poll _orca_spoke || { echo "$name: Orca never spoke" >&2; exit 1; }
    # And it speaks as it would to a player: through its speech server, which hands the text to
    # a synthesizer whose sound reaches the (null) output; a debug file alone would not show that.
    _orca_sounded() {
        grep -q "SPEECH DISPATCHER: Speaking" "$work/orca.out" \
            && grep -q "samples to audio" "$work/speech/speech-dispatcher.log" 2>/dev/null
    }
    _modules() {
        grep -o "Module [^ ]* started successfully" "$work/speech/speech-dispatcher.log" \
            | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//'
    }
    if ! poll _orca_sounded; then
        echo "$name: Orca's speech never reached a synthesizer and the audio output;" \
             "$(grep -m1 "Speech server is None" "$work/orca.out" || echo "Orca has a speech server")," \
             "synthesis modules: $(_modules)" >&2
        exit 1
    fi
    echo "$name: Orca speaks through speech-dispatcher ($(_modules)), its sound sent to a null output"
}

start_program() {
    # On a bus of its own, the program is also seen on the accessibility bus.
    if [[ -n ${ZORVEL_PRIVATE_BUS:-} ]]; then
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$work/program.log" 2>&1 &
    else
        "$1" >"$work/program.log" 2>&1 &
    fi
    app_pid=$!
    window=$(wait_for_window 'Ajedrez Zorvel') || { echo "$name: no board window" >&2; exit 1; }
    client_geometry "$window"
}
