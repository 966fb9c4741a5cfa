#!/usr/bin/python3
"""Compares the caption bars of two screenshots of the program's start-up, piece by piece: the
same columns of each bar must carry ink, whatever colours the bars have.

Usage: captions.py PLAIN.png OTHER.png X Y  (X, Y: the board window's client area on the screen)
"""
import subprocess
import sys

# The pieces' outer corners, from the published layout: columns at 850 + 1065 k twips, rows at
# 370, 1390, 8760 or 8765 and 9800 twips, 15 twips a pixel.
CORNERS = [(round((850 + 1065 * k) / 15), round(top / 15))
           for top in (370, 1390, 8765, 9800) for k in range(10)]
# A piece's caption bar lies 4 pixels in from its corner; the panel's caption, right of its icon.
BARS = [(x + 4, y + 4, 63, 14, "piece at %d,%d" % (x, y)) for x, y in CORNERS]
BARS.append((800 + 26, 27 + 5, 280, 17, "panel"))


def pixels(shot, x, y, w, h):
    raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[raw[3 * (row * w + column):3 * (row * w + column) + 3] for column in range(w)]
            for row in range(h)]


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
