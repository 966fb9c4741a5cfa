#!/usr/bin/env bash
# Configures a build tree with the default preset, once: for the program alone (`make run`, which
# installs only what the program needs) or with the test suites (`make test`). A tree configured
# with the suites serves the program too; one configured for the program alone is configured again
# with the suites when they are asked for.
#
#   tools/configure.sh BUILD_DIR program|tests [CMAKE_ARGUMENT...]
#
# What the last configure that succeeded was for is kept in BUILD_DIR/configured-for. A configure
# that fails leaves neither that nor a cache behind, so the next run configures afresh instead of
# building from a half-made tree.
set -euo pipefail
dir=${1:?usage: configure.sh BUILD_DIR program|tests [CMAKE_ARGUMENT...]}
want=${2:?usage: configure.sh BUILD_DIR program|tests [CMAKE_ARGUMENT...]}
shift 2
case $want in
    program) testing=OFF ;;
    tests) testing=ON ;;
    *) echo "configure.sh: configure for 'program' or 'tests', not '$want'" >&2; exit 2 ;;
esac
stamp=$dir/configured-for
source_dir=$(cd "$(dirname "$0")/.." && pwd)

have=$(cat "$stamp" 2>/dev/null || true)
if [[ -f $dir/CMakeCache.txt && ($have == tests || $have == "$want") ]]; then
    exit 0
fi

rm -f "$stamp"
if ! (cd "$source_dir" && cmake --preset default -B "$dir" -DBUILD_TESTING="$testing" "$@"); then
    rm -f "$dir/CMakeCache.txt"
    echo "configure.sh: configuring $dir failed (see above); the next make configures it again" >&2
    exit 1
fi
echo "$want" >"$stamp"
