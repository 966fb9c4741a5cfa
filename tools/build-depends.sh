#!/usr/bin/env bash
# The packages the Debian package's build depends on, one a line, read from debian/control's
# Build-Depends (version constraints left out; debhelper-compat is debhelper's): the one list of
# what a build needs, which the Makefile's installs are made from.
set -euo pipefail
cd "$(dirname "$0")/.."
awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
     /^[^ \t]/ { on = 0 }
     on { print }' debian/control \
    | tr ',' '\n' | sed -e 's/[(\[<].*//' -e 's/[[:space:]]//g' -e 's/^debhelper-compat$/debhelper/' \
    | grep -v '^$'
