#!/usr/bin/env bash
# The set-up's own failures are clear and leave nothing behind: a configure that fails (here, the
# embedded faces looked for in a folder that has none, with no fall-back elsewhere) names the
# packages to install and leaves no tree that the next `make` would take as configured; the next
# configure runs afresh; a tree configured with the suites serves the program without configuring
# again. Missing packages with no way to become root (a package dpkg knows in any state but
# installed among them), package lists that cannot be read and a package apt does not know each
# stop the set-up with one line (the last two as root only: they
# run apt-get, which a user could do only through sudo).
# Usage: setup.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: setup.sh SOURCE_DIR}
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "setup: $*" >&2; exit 1; }
configure="$source_dir/tools/configure.sh"
ensure="$source_dir/tools/ensure-packages.sh"
tree=$work/build

# A configure that fails.
mkdir "$work/no-fonts"
status=0
output=$("$configure" "$tree" program -DZORVEL_FONT_DIRS="$work/no-fonts" 2>&1) || status=$?
(( status != 0 )) || fail "a configure that found no face passed"
# CMake folds the message's lines.
[[ $(tr -s '[:space:]' ' ' <<<"$output") == *"Missing LiberationSans-Regular.ttf: install the Debian packages fonts-liberation2 and fonts-blankenburg"* ]] \
    || { echo "$output"; fail "a face found nowhere was not named with its packages"; }
[[ ! -e $tree/CMakeCache.txt && ! -e $tree/configured-for ]] \
    || fail "a failed configure left $(ls "$tree" | tr '\n' ' ')behind"

# The next one configures afresh, for the program alone.
"$configure" "$tree" program >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the configure after a failed one failed"; }
[[ $(cat "$tree/configured-for") == program ]] || fail "the tree is not configured for the program"
grep -q '^BUILD_TESTING:BOOL=OFF' "$tree/CMakeCache.txt" || fail "the program's configure asked for the suites"

# The suites configure the tree again; once they have, the program takes the tree as it is.
"$configure" "$tree" tests >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the configure for the suites failed"; }
[[ $(cat "$tree/configured-for") == tests ]] || fail "the tree is not configured for the suites"
grep -q '^BUILD_TESTING:BOOL=ON' "$tree/CMakeCache.txt" || fail "the suites' configure left them out"
touch -d '-1 minute' "$tree/CMakeCache.txt"
before=$(stat -c %Y "$tree/CMakeCache.txt")
"$configure" "$tree" program >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the program's configure of a configured tree failed"; }
[[ $(stat -c %Y "$tree/CMakeCache.txt") == "$before" ]] || fail "a tree configured with the suites was configured again for the program"
[[ $(cat "$tree/configured-for") == tests ]] || fail "the program's configure took the suites out"

# Missing packages with no sudo, as a user: one line that names them and the command.
mkdir "$work/bin"
for tool in bash env dpkg-query id mktemp rm grep cat tee; do ln -s "$(command -v "$tool")" "$work/bin/"; done
# As root, the script runs as nobody, from a copy that nobody can read wherever the clone lies.
as_user=()
(( $(id -u) == 0 )) && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
cp "$ensure" "$work/ensure-packages.sh"
status=0
output=$(cd "$work" && "${as_user[@]}" env PATH="$work/bin" "$work/ensure-packages.sh" zorvel-no-such-package dpkg 2>&1) || status=$?
(( status == 1 )) || fail "missing packages with no sudo ended with status $status, not 1"
[[ $output == "Missing Debian packages: zorvel-no-such-package. Install them as root (there is no sudo here): apt-get install zorvel-no-such-package" ]] \
    || { echo "$output"; fail "missing packages with no sudo were not told in one line"; }

# A package dpkg knows but has not installed (removed with its configuration kept, unpacked and
# never configured, half configured) is missing; one installed is not.
mkdir "$work/states"
cp -P "$work/bin/"* "$work/states/"
rm "$work/states/dpkg-query"
cat >"$work/states/dpkg-query" <<'STATES'
#!/bin/sh
case $3 in
    zorvel-removed) printf 'deinstall ok config-files' ;;
    zorvel-unpacked) printf 'install ok unpacked' ;;
    zorvel-half) printf 'install ok half-configured' ;;
    *) printf 'install ok installed' ;;
esac
STATES
chmod 755 "$work/states" "$work/states/dpkg-query"
status=0
output=$(cd "$work" && "${as_user[@]}" env PATH="$work/states" "$work/ensure-packages.sh" \
         zorvel-removed zorvel-installed zorvel-unpacked zorvel-half 2>&1) || status=$?
[[ $status == 1 && $output == "Missing Debian packages: zorvel-removed zorvel-unpacked zorvel-half."* ]] \
    || { echo "$output"; fail "packages dpkg knows but has not installed were taken for installed"; }

if (( $(id -u) != 0 )); then
    echo "setup: not root, so apt's own failures are not tried"
else
    # apt pointed at lists of its own: a mirror nobody answers for (a closed port on this
    # machine), then no sources at all, so that the package is unknown.
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache" "$work/apt/parts"
    echo "deb http://127.0.0.1:9/debian bookworm main" >"$work/apt/closed.list"
    : >"$work/apt/none.list"
    apt_options() { echo "-o Dir::Etc::SourceList=$work/apt/$1.list -o Dir::Etc::SourceParts=$work/apt/parts -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt/cache"; }
    status=0
    output=$(ZORVEL_APT_OPTIONS=$(apt_options closed) "$ensure" zorvel-no-such-package 2>&1 >/dev/null) || status=$?
    (( status == 1 )) || fail "unreadable package lists ended with status $status, not 1"
    [[ $(wc -l <<<"$output") == 1 && $output == "Cannot read the Debian package lists (E: Failed to fetch "* ]] \
        || { echo "$output"; fail "unreadable package lists were not told in one line"; }
    status=0
    output=$(ZORVEL_APT_OPTIONS=$(apt_options none) "$ensure" zorvel-no-such-package 2>&1 >/dev/null) || status=$?
    (( status == 1 )) || fail "an unknown package ended with status $status, not 1"
    [[ $output == "Cannot install the Debian packages zorvel-no-such-package (E: Unable to locate package zorvel-no-such-package): run apt-get install zorvel-no-such-package to see why" ]] \
        || { echo "$output"; fail "an unknown package was not told in one line"; }
fi
echo "setup: failed configures, missing packages and apt's failures told in one line and left behind nothing"
