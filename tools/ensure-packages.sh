#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet (with sudo when not root).
# Whatever stops it is said in one line, before anything is built: no way to become root, package
# lists that cannot be read (no network), a package apt cannot install.
#
# ZORVEL_APT_OPTIONS: options given to every apt-get call (the set-up test points apt at empty
# lists with them).
set -euo pipefail

missing=()
for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ $status != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
(( ${#missing[@]} == 0 )) && exit 0

command="apt-get install ${missing[*]}"
sudo=()
if (( $(id -u) != 0 )); then
    if ! command -v sudo >/dev/null; then
        echo "Missing Debian packages: ${missing[*]}. Install them as root (there is no sudo here):" \
             "$command" >&2
        exit 1
    fi
    sudo=(sudo)
fi
read -r -a options <<<"${ZORVEL_APT_OPTIONS:-}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "Installing Debian packages: ${missing[*]}"
start=$SECONDS
# A list that cannot be fetched counts as a failure here: apt-get would only warn and go on with
# old lists or none.
if ! "${sudo[@]}" apt-get "${options[@]}" --error-on=any update 2>&1 | tee "$log"; then
    echo "Cannot read the Debian package lists ($(grep -m1 -E '^E:' "$log" || echo "apt-get update failed")):" \
         "check the network and the sources, then run: ${sudo[*]:+sudo }apt-get update && ${sudo[*]:+sudo }$command" >&2
    exit 1
fi
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${options[@]}" install -y --no-install-recommends "${missing[@]}" 2>&1 | tee "$log"; then
    echo "Cannot install the Debian packages ${missing[*]} ($(grep -m1 -E '^E:' "$log" || echo "apt-get install failed")):" \
         "run ${sudo[*]:+sudo }$command to see why" >&2
    exit 1
fi
echo "Installed: ${missing[*]} ($((SECONDS - start)) s)"
