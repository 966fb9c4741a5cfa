#!/usr/bin/env bash
# The sources as .clang-format lays them out. One major version of clang-format decides, since
# each lays some lines out otherwise; where it is missing the test reports itself skipped.
set -euo pipefail
major=14
source_dir=${1:?usage: format.sh SOURCE_DIR FILE...}
shift
for candidate in "clang-format-$major" clang-format; do
    command -v "$candidate" >/dev/null || continue
    version=$("$candidate" --version)
    if [[ $version =~ version\ $major\. ]]; then
        cd "$source_dir"
        exec "$candidate" --dry-run -Werror "$@"
    fi
done
echo "format: clang-format $major is not installed (the layout is clang-format $major's); skipped"
exit 77
