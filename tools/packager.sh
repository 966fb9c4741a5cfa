#!/usr/bin/env bash
# What a Debian packager does with this tree, on a fresh Debian system, from the root of a fresh
# clone; each step is checked and timed:
#
#   apt-get build-dep ./   installs what debian/control declares the build needs, read by apt
#   make package           builds the source package and the program's with dpkg-buildpackage,
#                          installing nothing more: the declared build dependencies are enough
#   lintian                no error or warning in the source package or the binaries (all it
#                          says, pedantic and informational tags too, is printed)
#   a second build         from the source package, by another user, in another folder, 400 days
#                          later by the clock, in another time zone, locale and umask, with another
#                          number of jobs: the same bytes, the debug symbols' package too
#   autopkgtest            the package's own test (debian/tests) against the built package,
#                          installed into this system
#
# Run by tools/fresh-debian.sh inside the system it made, as root; it installs packages and adds
# a user, so never on a developer's own machine.
set -euo pipefail
cd "$(dirname "$0")/.."
name=packager
source tools/steps.sh
(( $(id -u) == 0 )) || fail "run it as root, in a system made for it"
export DEBIAN_FRONTEND=noninteractive
install() { apt-get install -y --no-install-recommends "$@" >/dev/null || fail "apt cannot install $*"; }
release=$(. /etc/os-release && echo "$VERSION_ID")
arch=$(dpkg --print-architecture)

start=$SECONDS
apt-get update >/dev/null
apt-get build-dep -y --no-install-recommends ./ || fail "apt cannot install the build dependencies"
version=$(dpkg-parsechangelog --show-field Version)
timed "apt-get build-dep ./" "$start"

start=$SECONDS
make package 2>&1 | tee /tmp/package.log
[[ ${PIPESTATUS[0]} == 0 ]] || fail "make package failed"
grep '^Installing Debian packages' /tmp/package.log \
    && fail "make package needed packages that debian/control does not declare"
built=(build-package/ajedrez-zorvel_"$version".dsc build-package/ajedrez-zorvel_"$version".tar.xz
       build-package/ajedrez-zorvel_"$version"_"$arch".deb
       build-package/ajedrez-zorvel-dbgsym_"$version"_"$arch".deb
       build-package/ajedrez-zorvel_"$version"_"$arch".changes)
for file in "${built[@]}"; do [[ -f $file ]] || fail "make package made no $file"; done
timed "make package" "$start"

start=$SECONDS
install lintian
lintian --pedantic --display-info --display-experimental --fail-on error,warning \
    "build-package/ajedrez-zorvel_${version}_$arch.changes" || fail "lintian rejects the packages"
timed "lintian, source package and binaries" "$start"

# The second build: everything that differs between two builders' machines that can be varied
# here, but the packages installed.
start=$SECONDS
install faketime passwd # passwd: useradd, not essential on Debian 13
id rebuilder >/dev/null 2>&1 || useradd --create-home rebuilder
elsewhere=/var/tmp/a/folder/of/another/length
rm -rf /var/tmp/a && mkdir -p "$elsewhere"
cp build-package/ajedrez-zorvel_"$version".dsc build-package/ajedrez-zorvel_"$version".tar.xz "$elsewhere"
chown -R rebuilder "$elsewhere"
jobs=$(( $(nproc) > 1 ? $(nproc) / 2 : 2 ))
su rebuilder -c "umask 077 && cd '$elsewhere' && dpkg-source -x ajedrez-zorvel_$version.dsc tree \
    && cd tree && TZ=Pacific/Kiritimati LC_ALL=C \
       faketime '+400 days' dpkg-buildpackage --no-sign --build=binary -J$jobs" \
    >/tmp/rebuild.log 2>&1 || { tail -40 /tmp/rebuild.log >&2; fail "the second build failed"; }
grep -h '^Build-Date:' build-package/*.buildinfo "$elsewhere"/*.buildinfo
for deb in ajedrez-zorvel_"$version"_"$arch".deb ajedrez-zorvel-dbgsym_"$version"_"$arch".deb; do
    if ! cmp "build-package/$deb" "$elsewhere/$deb"; then
        for side in build-package "$elsewhere"; do
            mkdir -p "/tmp/compare/$side" && dpkg-deb -R "$side/$deb" "/tmp/compare/$side"
        done
        diff -r "/tmp/compare/build-package" "/tmp/compare/$elsewhere" | head -40 >&2 || true
        fail "$deb differs between the two builds"
    fi
done
timed "a second build, byte for byte the same" "$start"

start=$SECONDS
install autopkgtest
autopkgtest "build-package/ajedrez-zorvel_${version}.dsc" \
    "build-package/ajedrez-zorvel_${version}_$arch.deb" -- null || fail "autopkgtest failed"
[[ -x /usr/games/ajedrez-zorvel ]] || fail "autopkgtest installed no program"
timed "autopkgtest against the built package" "$start"
echo "$name: Debian's tools built, checked, rebuilt the same and tested the package on Debian $release"
