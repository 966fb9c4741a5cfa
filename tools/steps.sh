# The steps of a set-up script run in a fresh system, each checked and timed; sourced, not run, by
# a script that set -euo pipefail and named itself in $name.
# fail MESSAGE...           says what failed, in the script's name, and ends it
# timed LABEL START         records and says how long a step took since the second START
# report                    says every step's time, with the release and the cores (on EXIT)

times=()
fail() { echo "$name: $*" >&2; exit 1; }
timed() {
    times+=("$(printf '%-44s %5d s' "$1" $((SECONDS - $2)))")
    echo "$name: $1 took $((SECONDS - $2)) s"
}
report() {
    local line
    echo "$name: times on Debian $(. /etc/os-release && echo "$VERSION_ID"), $(nproc) cores:"
    for line in "${times[@]}"; do echo "    $line"; done
}
trap report EXIT
