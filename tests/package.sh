#!/usr/bin/env bash
# The Debian packages as `make package` builds them, looked at with Debian's and the desktop's own
# tools: lintian finds nothing wrong in the source package or the binary, the binary holds what it
# should where it should, its dependencies resolve, its program carries the version record, the
# catalog composer of software centres accepts it with its icons, and its program, started on a
# real X server, shows a frame whose window class matches its desktop entry.
# Usage: package.sh SOURCE_DIR PACKAGE_BUILD_DIR
set -euo pipefail
source_dir=${1:?usage: package.sh SOURCE_DIR PACKAGE_BUILD_DIR}
package_dir=${2:?usage: package.sh SOURCE_DIR PACKAGE_BUILD_DIR}
app_id=io.github.zorvel.AjedrezZorvel
work=$(mktemp -d)
source "$source_dir/tools/x11-session.sh"
cleanup() {
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package: $*" >&2; exit 1; }

make -C "$source_dir" package-only PACKAGE_DIR="$package_dir" >"$work/make.log" 2>&1 \
    || { cat "$work/make.log" >&2; fail "make package failed"; }
grep -q 'Built target tst_\|Built target generate-artwork' "$work/make.log" \
    && fail "make package built more than the program"
debs=("$package_dir"/ajedrez-zorvel_*.deb)
(( ${#debs[@]} == 1 )) || fail "make package left ${#debs[@]} program packages"
deb=${debs[0]}
changes=("$package_dir"/ajedrez-zorvel_*.changes)
[[ -f ${changes[0]} && -f ${deb%_*.deb}.dsc ]] || fail "make package made no source package"

# Debian's own checker finds nothing wrong in the source package or the binaries: no error, no
# warning (the .changes names them all).
lintian --fail-on error,warning "${changes[0]}" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian rejects the packages"; }
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

# What the package installs, and where: the program where Debian puts games, its desktop entry,
# AppStream metadata, icons and manual page where the desktop and man look for them, the
# copyright and changelog where Debian keeps them, lintian's override of a false alarm.
expected="usr/games/ajedrez-zorvel
usr/share/applications/$app_id.desktop
usr/share/doc/ajedrez-zorvel/changelog.gz
usr/share/doc/ajedrez-zorvel/copyright
$(for size in 16 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done)
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/lintian/overrides/ajedrez-zorvel
usr/share/man/man6/ajedrez-zorvel.6.gz
usr/share/metainfo/$app_id.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[[ $files == "$(sort <<<"$expected")" ]] \
    || fail "the package holds other files than it should: $(diff <(sort <<<"$expected") - <<<"$files")"

depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on Qt Widgets: $depends"
# Whether or not this version is installed already, apt finds everything it depends on.
simulate=$(apt-get install --simulate --reinstall "$deb" 2>&1) || { echo "$simulate" >&2; fail "apt cannot install it"; }
[[ $simulate == *"Inst ajedrez-zorvel"* ]] || { echo "$simulate" >&2; fail "apt plans no installation"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/ajedrez-zorvel
objcopy -O binary --only-section=.zorvel.version "$program" "$work/version.txt"
expected=$'ProductName=Ajedrez Zorvel\nInternalName=Ajedrez Zorvel\nOriginalFilename=Ajedrez Zorvel.exe\nFileVersion=1.00\nProductVersion=1.00'
[[ $(tr -d '\0' <"$work/version.txt") == "$expected" ]] || fail "the packaged program's version record differs"

# The catalog a software centre shows: the component with no error, and its icons cached.
composed=$(appstreamcli compose --no-net --origin=zorvel --result-root="$work/catalog" "$root" 2>&1) \
    || { echo "$composed" >&2; fail "appstreamcli compose failed"; }
[[ $composed == *Success!* && $composed != *"E: "* ]] || { echo "$composed" >&2; fail "the composer reported errors"; }
catalog=$(zcat "$work/catalog/usr/share/swcatalog/xml/zorvel.xml.gz")
[[ $catalog == *"<id>$app_id</id>"* ]] || fail "the catalog has no component $app_id"
for size in 64 128; do
    [[ $catalog == *"<icon type=\"cached\" width=\"$size\" height=\"$size\">"* ]] \
        || fail "the catalog has no cached ${size}px icon"
    icon="$work/catalog/usr/share/swcatalog/icons/zorvel/${size}x${size}/$app_id.png"
    [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "no ${size}px icon was cached"
done

# The running program's frame is tied to its desktop entry by its window class.
desktop=$root/usr/share/applications/$app_id.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $wm_class ]] || fail "the desktop entry names no StartupWMClass"
start_x11_session 1280x1024 "$work" || fail "no X server"
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || { cat "$work/program.log" >&2; fail "the packaged program showed no frame"; }
class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*= "([^"]*)", "([^"]*)"/\2/')
[[ $class == "$wm_class" ]] || fail "the frame's window class \"$class\" is not the entry's \"$wm_class\""
# The property is read whole before it is searched (a grep -q would stop reading and kill xprop
# with SIGPIPE under pipefail).
icons=$(xprop -id "$window" _NET_WM_ICON)
[[ $icons == *"Icon (64 x 64)"* ]] || fail "the frame shows no 64px icon"

echo "package: built alone, installable, its version record, composed with icons, window class \"$class\""
