#!/usr/bin/env bash
# Runs a command while N processes keep the processor busy beside it, as a player's machine is
# busy with something else; the busy processes end with the command, whose status it returns.
#
#   tools/under-load.sh N COMMAND [ARGUMENT...]
set -euo pipefail
count=${1:?usage: under-load.sh N COMMAND [ARGUMENT...]}
shift
(( $# > 0 )) || { echo "under-load.sh: no command" >&2; exit 2; }
busy=()
trap 'kill "${busy[@]}" 2>/dev/null || true' EXIT
for ((i = 0; i < count; i++)); do
    sh -c 'while :; do :; done' &
    busy+=($!)
done
echo "under-load.sh: $count busy processes beside: $*"
status=0
"$@" || status=$?
exit "$status"
