#!/usr/bin/env bash
# Starts the built program on a virtual X server with a window manager and plays it with real X
# input: drags a piece by its caption and one by its figure, opens and shuts every switch of the
# panel, starts a new game, lays a piece on the tray and clicks the tray, closes the panel, each
# checked on screenshots, and closes the board window: the program must end with status 0. Then
# starts it again with Qt's -reverse option, which must change nothing. Built with the
# sanitizers, this whole session is also the program's leak check.
set -euo pipefail

usage="usage: run.sh PROGRAM BROKEN_PICTURE_PROGRAM REPLACEMENT.rcc"
program=${1:?$usage}
broken=${2:?$usage}
replacement=${3:?$usage}
work=$(mktemp -d)
source "$(dirname "$0")/../../tools/x11-session.sh"
cleanup() {
    [[ -n ${app_pid:-} ]] && kill "$app_pid" 2>/dev/null || true
    stop_x11_session
    if [[ -n ${E2E_KEEP:-} ]]; then cp -r "$work" "$E2E_KEEP"; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "e2e: $*" >&2; exit 1; }
# Takes screenshots into a file until the screen has settled showing the board window's start-up:
# a caption drawn in the first piece's bar (a slow start, under the sanitizers, can rest a while
# on a frame not yet painted).
settle_board() {
    _board_shown() {
        settle "$1" || return 1
        (( $(convert "$1" -crop "63x14+$((X + 61))+$((Y + 29))" -format %k info:) > 2 ))
    }
    poll _board_shown "$1"
}
# Closes the board window through the window manager and waits for the program to end.
close_program() { # what to say if it does not end
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    wait_for_exit "$app_pid" || fail "$1"
    app_pid=""
}
shot() { import -window root "$1"; }
# A region of a screenshot, in screen coordinates, as an image of its own.
region() { convert "$1" -crop "60x30+$2+$3" +repage "$work/$4.png"; }
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; } # shot x y w h output
differ() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# A pixel's colour as six hexadecimal digits, and its grey level from 0 to 255 (Rec. 709), in
# words both ImageMagick 6 and 7 understand.
hex_at() { convert "$1" -crop "1x1+$2+$3" +repage -alpha off -depth 8 -format '%[hex:p{0,0}]' info:; }
grey_at() {
    local hex
    hex=$(hex_at "$@")
    echo $(((2126 * 16#${hex:0:2} + 7152 * 16#${hex:2:2} + 722 * 16#${hex:4:2}) / 10000))
}
# Takes screenshots into $work/NAME.png until its region at x y (w h) equals (same) or differs
# from (differ) a reference image, for at most 20 s: the wait ends as soon as the screen shows
# what is expected, however slow the machine.
expect() { # name same|differ reference x y w h
    local name=$1 want=$2 reference=$3 x=$4 y=$5 w=$6 h=$7
    _expected() {
        shot "$work/$name.png"
        crop "$work/$name.png" "$x" "$y" "$w" "$h" "$work/$name-region.png"
        if alike "$work/$name-region.png" "$reference"; then [[ $want == same ]]; else [[ $want == differ ]]; fi
    }
    poll _expected
}

start_x11_session 1920x1080 "$work" || fail "no X server"
xdotool mousemove 1910 1070 # out of the way of every window
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || fail "the board window never appeared"
client_geometry "$window"
(( WIDTH > 1300 && HEIGHT > 700 )) || fail "the board window is not maximized: ${WIDTH}x${HEIGHT}"

# The light pawn in column 5: its outer corner is at (341, 584); its caption bar 3 to 21 pixels
# below that. Drag it two squares up by its caption.
from_x=$((X + 341 + 35)); from_y=$((Y + 584 + 10))
to_x=$from_x; to_y=$((from_y - 142))
settle_board "$work/before.png" || fail "the board was never drawn"
drag() { # from x y, to x y, in eight steps
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
    done
    xdotool mouseup 1
}
drag "$from_x" "$from_y" "$from_x" $((from_y - 142))

# The pawn's figure now covers the square two rows up, and the square it left shows the board.
region "$work/before.png" $((X + 344)) $((Y + 584 + 25 - 142)) empty-before
region "$work/before.png" $((X + 344)) $((Y + 584 + 25)) pawn-before
expect after same "$work/pawn-before.png" $((X + 344)) $((Y + 584 + 25 - 142)) 60 30 \
    || fail "the pawn's figure is not where it was dragged to"
alike "$work/after-region.png" "$work/empty-before.png" && fail "the square the pawn was dragged to did not change"

# The light pawn in column 4, at (270, 584), dragged two squares up by its figure.
drag $((X + 270 + 33)) $((Y + 584 + 45)) $((X + 270 + 33)) $((Y + 584 + 45 - 142))
region "$work/before.png" $((X + 273)) $((Y + 584 + 25)) figure-pawn-before
expect figure-drag same "$work/figure-pawn-before.png" $((X + 273)) $((Y + 584 + 25 - 142)) 60 30 \
    || fail "the pawn dragged by its figure is not where it went"

# The keys' cursor, typed onto the empty e5 (its corner on the board picture at (341, 373)) and
# stepped right, square by square, as the window system shows it: each step moves the frame's
# sides and repaints what they uncover. On the light f5 the band just inside the square is dark and
# the one outside light, on the dark g5 the other way round; the square left behind shows the
# board again.
row=$((Y + 373 + 30))
framed() { # x of the square's corner, light|dark
    local inside outside
    shot "$work/cursor.png"
    inside=$(grey_at "$work/cursor.png" $((X + $1 + 1)) "$row")
    outside=$(grey_at "$work/cursor.png" $((X + $1 - 2)) "$row")
    if [[ $2 == light ]]; then (( inside < 80 && outside > 170 )); else (( inside > 170 && outside < 80 )); fi
}
f5_square() { region "$work/$1.png" $((X + 411 + 5)) $((Y + 373 + 20)) "$2"; }
f5_square before f5-before
xdotool type e5
xdotool key Right
poll framed 411 light || fail "the cursor's frame on f5, a step right of e5, is not drawn for a light square"
xdotool key Right
poll framed 481 dark || fail "the cursor's frame on g5 is not drawn for a dark square"
expect cursor-left same "$work/f5-before.png" $((X + 411 + 5)) $((Y + 373 + 20)) 60 30 \
    || fail "f5 does not show the board again once the cursor has left it"
xdotool key Escape

# The panel's client area starts 3 pixels right of and 25 below its corner at (800, 27). A point
# inside both labels of a switch flips it both ways.
panel_x=$((X + 803)); panel_y=$((Y + 52))
click_panel() {
    xdotool mousemove $((panel_x + $1)) $((panel_y + $2)) click 1
    # Input pacing, not a wait for the screen: the next click must not join this one in a
    # double-click.
    sleep 0.6
}
panel_region() { convert "$1" -crop "$4x$5+$((panel_x + $2))+$((panel_y + $3))" +repage "$work/$6.png"; }

switch() { # name, label point x y, sample area x y w h
    local name=$1 lx=$2 ly=$3 sx=$4 sy=$5 sw=$6 sh=$7
    settle "$work/$name-closed.png"
    panel_region "$work/$name-closed.png" "$sx" "$sy" "$sw" "$sh" "$name-a"
    click_panel "$lx" "$ly"
    expect "$name-open" differ "$work/$name-a.png" $((panel_x + sx)) $((panel_y + sy)) "$sw" "$sh" \
        || fail "switch $name did not open"
    click_panel "$lx" "$ly"
    expect "$name-shut" same "$work/$name-a.png" $((panel_x + sx)) $((panel_y + sy)) "$sw" "$sh" \
        || fail "switch $name did not shut"
}
switch new-pieces 128 28 300 350 100 40  # the lower part of the rules text
switch short-castling 136 96 260 100 30 30
switch long-castling 140 148 260 100 30 30

# The panel's window menu, opened by its icon and shut with Escape, stays shut when the blank
# surface below is clicked next, and the click after that opens the rules text as aimed.
settle "$work/menu-before.png"
panel_region "$work/menu-before.png" 0 0 200 100 menu-a
click_panel 7 -13
expect menu-open differ "$work/menu-a.png" "$panel_x" "$panel_y" 200 100 || fail "the window menu did not open"
xdotool key Escape
expect menu-shut same "$work/menu-a.png" "$panel_x" "$panel_y" 200 100 || fail "the window menu did not shut"
click_panel 300 400
panel_region "$work/menu-before.png" 300 350 100 40 rules-closed
click_panel 128 28
expect menu-then-rules differ "$work/rules-closed.png" $((panel_x + 300)) $((panel_y + 350)) 100 40 \
    || fail "the click after the window menu was lost: the window menu opened again"
click_panel 128 28
expect menu-rules-shut same "$work/rules-closed.png" $((panel_x + 300)) $((panel_y + 350)) 100 40 \
    || fail "the rules text did not shut"

# A new game puts the dragged pawn back on its square.
click_panel 144 216
expect new-game same "$work/pawn-before.png" $((X + 344)) $((Y + 584 + 25)) 60 30 \
    || fail "the new game did not put the pawn back"

# The light rook in the corner, at (696, 653), laid on the tray by its caption; a click on the
# tray's empty part beside it leaves its figure in view.
drag $((X + 696 + 35)) $((Y + 653 + 10)) $((X + 696 + 35 + 200)) $((Y + 653 + 10 + 20))
rook_x=$((X + 896 + 3)); rook_y=$((Y + 673 + 21))
crop "$work/before.png" $((X + 696 + 3)) $((Y + 653 + 21)) 65 40 "$work/rook-at-home.png"
expect on-tray same "$work/rook-at-home.png" "$rook_x" "$rook_y" 65 40 || fail "the rook is not on the tray"
convert "$work/on-tray.png" -crop "65x40+$rook_x+$rook_y" +repage "$work/rook-on-tray.png"
xdotool mousemove $((X + 800 + 468)) $((Y + 607 + 121)) click 1
settle "$work/tray-clicked.png"
convert "$work/tray-clicked.png" -crop "65x40+$rook_x+$rook_y" +repage "$work/rook-after-click.png"
[[ $(differ rook-on-tray rook-after-click) == 0 ]] || fail "a click on the tray buried the rook"
convert "$work/tray-clicked.png" -crop "140x140+$((X + 300))+$((Y + 300))" +repage "$work/board-open.png"

# The player may close the panel with the close button at the right of its caption bar; the
# board shows through where it was, and nothing else moves.
click_panel 545 -14
_panel_gone() {
    shot "$work/panel-closed.png"
    panel_region "$work/panel-closed.png" 200 200 40 40 panel-gone
    [[ $(convert "$work/panel-gone.png" -format %k info:) == 1 && $(hex_at "$work/panel-gone.png" 0 0) == FFFFFF ]]
}
poll _panel_gone || fail "the panel did not close"
settle "$work/panel-closed.png"
convert "$work/panel-closed.png" -crop "65x40+$rook_x+$rook_y" +repage "$work/rook-panel-closed.png"
[[ $(differ rook-on-tray rook-panel-closed) == 0 ]] || fail "closing the panel buried the rook on the tray"
convert "$work/panel-closed.png" -crop "140x140+$((X + 300))+$((Y + 300))" +repage "$work/board-closed.png"
[[ $(differ board-open board-closed) == 0 ]] || fail "closing the panel changed the board"

# Closing the board window through the window manager ends the program with status 0.
close_program "the program did not end after its window was closed"
[[ $EXIT_STATUS == 0 ]] || { cat "$work/program.log" >&2; fail "the program ended with status $EXIT_STATUS"; }

# The program takes no command line: Qt's own -reverse option mirrors nothing.
xdotool mousemove 1910 1070
"$program" -reverse >"$work/reverse.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || fail "the board window never appeared with -reverse"
settle_board "$work/reverse.png" || fail "the board was never drawn with -reverse"
convert "$work/before.png" -crop "1362x738+$X+$Y" +repage "$work/layout-plain.png"
convert "$work/reverse.png" -crop "1362x738+$X+$Y" +repage "$work/layout-reverse.png"
mirrored=$(compare -metric AE -fuzz 10% "$work/layout-plain.png" "$work/layout-reverse.png" null: 2>&1 || true)
(( ${mirrored%% *} < 200 )) || fail "-reverse changed the screen ($mirrored pixels differ)"
close_program "the program started with -reverse did not end"

# Under a real dark platform theme (qt6ct's "darker" colours) every caption bar stays readable.
mkdir -p "$work/config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n' \
    >"$work/config/qt6ct/qt6ct.conf"
xdotool mousemove 1910 1070
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=qt6ct "$program" >"$work/dark.log" 2>&1 &
app_pid=$!
window=$(wait_for_window 'Ajedrez Zorvel') || fail "the board window never appeared in the dark theme"
settle_board "$work/dark.png" || fail "the board was never drawn in the dark theme"
panel_ground=$(grey_at "$work/dark.png" $((X + 803 + 20)) $((Y + 52 + 500)))
(( panel_ground < 102 )) || fail "the dark theme was not applied (the panel's ground is $panel_ground of 255)"
# Corners: the dark rook and the light rook inactive, the light pawn on j2 active; the panel.
for bar in "57 25 4 4 63 14 inactive-dark-piece" "57 653 4 4 63 14 inactive-light-piece" \
           "696 584 4 4 63 14 active-piece" "800 27 26 5 280 17 panel"; do
    read -r wx wy bx by bw bh what <<<"$bar"
    ratio=$(/usr/bin/python3 "$(dirname "$0")/contrast.py" "$work/dark.png" $((X + wx + bx)) $((Y + wy + by)) "$bw" "$bh")
    [[ $(awk -v r="$ratio" 'BEGIN { print (r >= 4.5) }') == 1 ]] \
        || fail "the $what's caption has a contrast of $ratio : 1 in the dark theme"
done
# Every piece whole beside its figure; the panel's close box and its cross stand out.
/usr/bin/python3 "$(dirname "$0")/dark.py" "$work/dark.png" "$X" "$Y" || fail "the dark theme spoils a window"
close_program "the program in the dark theme did not end"

# Under qt6ct, with its own defaults and with a large application font, every caption is drawn
# as in the plain start-up: the same columns of each bar carry ink.
mkdir -p "$work/large/qt6ct"
printf '[Fonts]\ngeneral="DejaVu Sans,16,-1,5,700,0,0,0,0,0,0,0,0,0,0,1"\nfixed="DejaVu Sans Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' \
    >"$work/large/qt6ct/qt6ct.conf"
mkdir -p "$work/defaults"
for theme in defaults large; do
    xdotool mousemove 1910 1070
    XDG_CONFIG_HOME="$work/$theme" QT_QPA_PLATFORMTHEME=qt6ct "$program" >"$work/$theme.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window 'Ajedrez Zorvel') || fail "the board window never appeared under qt6ct ($theme)"
    settle_board "$work/qt6ct-$theme.png" || fail "the board was never drawn under qt6ct ($theme)"
    /usr/bin/python3 "$(dirname "$0")/captions.py" "$work/before.png" "$work/qt6ct-$theme.png" "$X" "$Y" \
        || fail "the captions changed under qt6ct ($theme)"
    close_program "the program under qt6ct ($theme) did not end"
done

# On a display the run-time error is also shown in a message box; the program ends once the
# player has read it.
"$broken" "$replacement" >"$work/broken.log" 2>&1 &
app_pid=$!
box=$(wait_for_window 'Ajedrez Zorvel') || fail "no message box reported the run-time error"
grep -q 'Error en tiempo de ejecución: Imagen no válida' "$work/broken.log" || fail "the run-time error was not written to stderr"
xdotool windowactivate --sync "$box" key --clearmodifiers Return
wait_for_exit "$app_pid" || fail "the failing program did not end"
app_pid=""
[[ $EXIT_STATUS == 1 ]] || fail "the failing program ended with status $EXIT_STATUS, not 1"
echo "e2e: drags by caption and figure, switches, new game, the tray, closing the panel and the frame, no command line, and the run-time error's message box passed"
