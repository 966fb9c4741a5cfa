#!/usr/bin/python3
"""Compares the caption bars of two screenshots of the program's start-up, piece by piece: the
same columns of each bar must carry ink, whatever colours the bars have.

Usage: captions.py PLAIN.png OTHER.png X Y  (X, Y: the board window's client area on the screen)
"""
import sys

from shots import CORNERS, pixels

# A piece's caption bar lies 4 pixels in from its corner; the panel's caption from the bar's edge
# right of its icon, 23 pixels in, over 510 pixels.
BARS = [(x + 4, y + 4, 63, 14, "piece at %d,%d" % (x, y)) for x, y in CORNERS]
BARS.append((800 + 23, 27 + 3, 510, 19, "panel"))


def ink(shot, x, y, w, h):
    """The columns with a pixel unlike the bar's colour in its first column."""
    rows = pixels(shot, x, y, w, h)
    return [column for column in range(w)
            if any(row[column] != row[0] for row in rows)]


def main():
    plain, other, left, top = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    for x, y, w, h, what in BARS:
        expected = ink(plain, left + x, top + y, w, h)
        found = ink(other, left + x, top + y, w, h)
        if not expected:
            sys.exit("captions: the %s's caption bar has no ink" % what)
        if found != expected:
            sys.exit("captions: the %s's caption is drawn otherwise: ink in columns %s, not %s"
                     % (what, found, expected))


main()
