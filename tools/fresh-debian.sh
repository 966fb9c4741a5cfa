#!/usr/bin/env bash
# Runs a newcomer's commands on this repository's committed HEAD in a Debian 12 ("bookworm") or
# Debian 13 ("trixie") system made afresh from Debian's own packages with mmdebstrap. The system
# starts with git, make and sudo alone, as a newcomer's machine does, so that the README's own
# set-up has to install everything else. Needs root (mmdebstrap, the bind mounts, the chroot).
#
#   tools/fresh-debian.sh 12|13 [COMMAND]
#
# By default the system runs tools/newcomer.sh (every command of the README's set-up, in order,
# each checked and timed); a COMMAND (say "make test") runs instead.
#
# ZORVEL_APT_CACHE names a folder that keeps the downloaded packages from one run to the next
# (default /var/cache/ajedrez-zorvel-debianN; empty: none). The run passes without it; it only
# spares the downloads.
set -euo pipefail

release=${1:?usage: fresh-debian.sh 12|13 [COMMAND]}
command=${2:-tools/newcomer.sh}
case $release in
    12) suite=bookworm ;;
    13) suite=trixie ;;
    *) echo "fresh-debian.sh: Debian 12 or 13, not '$release'" >&2; exit 2 ;;
esac
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cache=${ZORVEL_APT_CACHE-/var/cache/ajedrez-zorvel-debian$release}
mirror=http://deb.debian.org/debian
name="fresh-debian.sh (Debian $release)"

(( $(id -u) == 0 )) || { echo "$name: run it as root (mmdebstrap, mounts, chroot)" >&2; exit 1; }
"$repo/tools/ensure-packages.sh" mmdebstrap debian-archive-keyring

root=$(mktemp -d "/var/tmp/ajedrez-zorvel-debian$release.XXXXXX")
mounts=()
cleanup() {
    local i pid
    # Whatever the commands left running in the system (a program, a server) ends with it.
    for pid in /proc/[0-9]*; do
        if [[ $(readlink "$pid/root" 2>/dev/null) == "$root" ]]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
    done
    # Nothing is removed while anything is still mounted beneath the system.
    if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
bind() { # host path, path inside the system
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounts+=("$root$2")
}

start=$SECONDS
mmdebstrap --variant=apt --include=git,make,sudo,ca-certificates \
    --components=main "$suite" "$root" \
    "deb $mirror $suite main" "deb $mirror $suite-updates main" \
    "deb http://deb.debian.org/debian-security $suite-security main"
echo "$name: system made in $((SECONDS - start)) s"

cp /etc/resolv.conf "$root/etc/resolv.conf"
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
bind /dev/shm /dev/shm
if [[ -n $cache ]]; then
    mkdir -p "$cache"
    bind "$cache" /var/cache/apt/archives
fi

git clone --quiet --no-local "$repo" "$root/root/ajedrez-zorvel"
start=$SECONDS
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" \
    /bin/bash -c "cd /root/ajedrez-zorvel && $command" || status=$?
echo "$name: $command took $((SECONDS - start)) s and ended with status $status"
exit "$status"
