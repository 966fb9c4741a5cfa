#!/usr/bin/python3
"""Sends the keys' cursor along the bottom rank, a1 to j1, with real X keys, and checks after each
square on the screen that the cursor's frame is drawn whole inside the board window: its black
band (the classic scheme's text colour), 3 pixels outside a dark square of 70 or 2 inside a light
one, is as long as it should be on both sides at the screen's scale, closed along the top, and
lies one file further right at each step (first it is shown where it stands, on j2).

Usage: smallscreen.py X Y WIDTH HEIGHT WORKDIR  (the board window's client area on the screen)
"""
import os
import subprocess
import sys
import time

from shots import pixels

SCALE = 1.5
OUTER = 3 * SCALE  # the outer band's thickness, and the inner one's
INNER = 2 * SCALE
# The black band's side on the screen and its thickness, at least, and how far in from the
# frame's corner it starts: outside a dark square, inside a light one.
BLACK_BANDS = ((round((70 + 2 * 3) * SCALE), int(OUTER), 0),
               (round(70 * SCALE), int(INNER), round(OUTER)))
FILE = 70.4 * SCALE  # from one file to the next


def fail(message):
    print("smallscreen: " + message, file=sys.stderr)
    sys.exit(1)


def black_runs(line):
    """(start, length) of every run of black pixels in a row or column."""
    runs, start = [], None
    for at, pixel in enumerate(list(line) + [b"\xff\xff\xff"]):
        if pixel == b"\x00\x00\x00":
            start = at if start is None else start
        elif start is not None:
            runs.append((start, at - start))
            start = None
    return runs


def frame_in(rows):
    """The top left corner of a whole cursor frame among the rows, or None: for its black band,
    two columns a side apart, each black over a side's length (no figure box is as tall), the
    band between them black along the top."""
    columns = list(zip(*rows))
    for side, band, inset in BLACK_BANDS:
        sides = {}  # column: tops of its side-long black runs
        for x, column in enumerate(columns):
            tops = [top for top, length in black_runs(column) if abs(length - side) <= 3]
            if tops:
                sides[x] = tops
        for x, tops in sorted(sides.items()):
            for top in tops:
                for right in range(x + side - 3, x + side + 2):
                    if any(abs(other - top) <= 2 for other in sides.get(right, [])):
                        if all(rows[top + k][x + side // 2] == b"\x00\x00\x00"
                               for k in range(band)):
                            return x - inset, top - inset
    return None


def main():
    left, top, width, height, work = *map(int, sys.argv[1:5]), sys.argv[5]
    shot = os.path.join(work, "shot.png")

    def frame_after(keys, fits, what):
        """Sends keys, then waits for a whole frame that fits what is expected of it."""
        subprocess.run(["xdotool", "key", "--delay", "80"] + keys, check=True)
        end = time.time() + 20
        while time.time() < end:
            subprocess.run(["import", "-window", "root", shot], check=True)
            found = frame_in(pixels(shot, left, top, width, height))
            if found is not None and fits(found):
                return found
        fail("the cursor on %s is not drawn whole in the view" % what)

    # The first key shows the cursor where it stands, on the active pawn on j2, at the right.
    last = frame_after(["Right"], lambda found: True, "j2")
    for file in "abcdefghij":
        if file == "a":
            fits = lambda found: found[0] < last[0]
        else:  # one file further right, the view not scrolled sideways on this screen
            fits = lambda found: abs(found[0] - last[0] - FILE) <= 4
        last = frame_after([file, "1"], fits, file + "1")
    print("smallscreen: the cursor drawn whole on every square of rank 1")


main()
