#!/usr/bin/env bash
# Runs a make target (by default `test`) of this repository's committed HEAD on Debian 13
# ("trixie"), in a system made afresh from Debian's own packages with mmdebstrap. The system
# starts with git, make and sudo alone, as a newcomer's machine does, so that the README's own
# set-up has to install everything else. Needs root (mmdebstrap and the bind mounts).
#
#   tools/debian13.sh [TARGET]
#
# ZORVEL_APT_CACHE names a folder that keeps the downloaded packages from one run to the next
# (default /var/cache/ajedrez-zorvel-debian13; empty: none). The run passes without it; it only
# spares the downloads.
set -euo pipefail

target=${1:-test}
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cache=${ZORVEL_APT_CACHE-/var/cache/ajedrez-zorvel-debian13}
mirror=http://deb.debian.org/debian

(( $(id -u) == 0 )) || { echo "debian13.sh: run it as root (mmdebstrap, mounts, chroot)" >&2; exit 1; }
"$repo/tools/ensure-packages.sh" mmdebstrap debian-archive-keyring

root=$(mktemp -d /var/tmp/ajedrez-zorvel-debian13.XXXXXX)
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
    done
    # Nothing is removed while anything is still mounted beneath the system.
    if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT
bind() { # host path, path inside the system
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounts+=("$root$2")
}

start=$SECONDS
mmdebstrap --variant=apt --include=git,make,sudo,ca-certificates \
    --components=main trixie "$root" \
    "deb $mirror trixie main" "deb $mirror trixie-updates main" \
    "deb http://deb.debian.org/debian-security trixie-security main"
echo "debian13.sh: system made in $((SECONDS - start)) s"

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
    /bin/bash -c "cd /root/ajedrez-zorvel && make $target" || status=$?
echo "debian13.sh: make $target on Debian 13 took $((SECONDS - start)) s and ended with status $status"
exit "$status"
