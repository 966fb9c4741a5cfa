#!/usr/bin/python3
"""Checks a screenshot of the start-up in a dark colour scheme: beside each of the forty figures
the piece's client area shows no strip of another colour, and the panel's close box stands out
from its caption bar with a cross that stands out from the box (3 : 1 at least, WCAG's level for
graphics).

Usage: dark.py SCREENSHOT X Y  (X, Y: the board window's client area on the screen)
"""
import collections
import sys

from shots import CORNERS, pixels, ratio


def main():
    shot, left, top = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    # A piece's client area lies 3 pixels in and 21 down from its corner, 65 x 40; the figure is
    # drawn from its top left corner, the last column lies beside it.
    for x, y in CORNERS:
        area = pixels(shot, left + x + 3, top + y + 21, 65, 40)
        ground = area[0][0]
        strip = [row[64] for row in area]
        if any(pixel != ground for pixel in strip):
            sys.exit("dark: the piece at %d,%d shows %s beside a figure drawn on %s"
                     % (x, y, sorted(set(p.hex() for p in strip)), ground.hex()))
    # The panel's close box: 21 x 21 at 538, 2 from its corner at 800, 27; the bar left of it.
    box = [pixel for row in pixels(shot, left + 800 + 540, top + 27 + 4, 17, 17) for pixel in row]
    face = collections.Counter(box).most_common(1)[0][0]
    bar = pixels(shot, left + 800 + 535, top + 27 + 12, 1, 1)[0][0]
    cross = max(ratio(face, pixel) for pixel in box)
    if cross < 3 or ratio(face, bar) < 3:
        sys.exit("dark: the panel's close box stands out %.2f : 1 from its bar, its cross %.2f : 1"
                 % (ratio(face, bar), cross))
    print("dark: forty pieces whole, the close box at %.2f : 1, its cross at %.2f : 1"
          % (ratio(face, bar), cross))


main()
