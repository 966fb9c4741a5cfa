#!/usr/bin/env bash
# Builds the Debian source package and its binary packages with Debian's own tools, from a copy
# of the source tree (the files git keeps, and those not yet added that it does not ignore: no
# build directory gets into the source package).
#
#   tools/debian-package.sh OUTPUT_DIR
#
# OUTPUT_DIR ends up holding the source package (.dsc, .tar.xz), the program's package
# (ajedrez-zorvel_VERSION_ARCH.deb), its debug symbols' (-dbgsym), and the .buildinfo and .changes
# that describe the build; the copy it was built from is under OUTPUT_DIR/source. What the build
# needs must be installed (`make package` installs it): dpkg-buildpackage checks it first.
set -euo pipefail
output=${1:?usage: debian-package.sh OUTPUT_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog --file "$source_dir/debian/changelog" --show-field Version)

mkdir -p "$output"
output=$(cd "$output" && pwd)
tree=$output/source/ajedrez-zorvel-$version
rm -rf "$output/source" "$output"/ajedrez-zorvel*_"$version"[_.]*
mkdir -p "$tree"
cd "$source_dir"
# A file deleted but not yet committed is still listed: the copy is the tree as it stands.
git ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done \
    | xargs -0 cp --parents --no-dereference -t "$tree" --

cd "$tree"
dpkg-buildpackage --no-sign -J"$(nproc)"
mv ../ajedrez-zorvel*_"$version"[_.]* "$output"/
ls "$output"/ajedrez-zorvel*_"$version"[_.]*
