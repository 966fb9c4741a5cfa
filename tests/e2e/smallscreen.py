#!/usr/bin/python3
"""Sends the keys' cursor along the bottom rank, a1 to j1, with real X keys, and checks after each
square on the screen that the cursor's frame is drawn whole inside the board window: its outer
band, 3 pixels of black (the classic scheme's text colour) around a square of 70, is as long as
it should be on every side at the screen's scale, and lies further right at each step.

Usage: smallscreen.py X Y WIDTH HEIGHT WORKDIR  (the board window's client area on the screen)
"""
import os
import subprocess
import sys
import time

from shots import pixels

SCALE = 1.5
SIDE = round((70 + 2 * 3) * SCALE)  # the frame's outer side on the screen
BAND = int(3 * SCALE)               # its outer band's thickness, at least


def fail(message):
    print("smallscreen: " + message, file=sys.stderr)
    sys.exit(1)


def black_runs(row):
    """(start, length) of every run of black pixels in a row."""
    runs, start = [], None
    for x, pixel in enumerate(row + [b"\xff\xff\xff"]):
        if pixel == b"\x00\x00\x00":
            start = x if start is None else start
        elif start is not None:
            runs.append((start, x - start))
            start = None
    return runs


def frame_in(rows):
    """The top left corner of a whole cursor frame among the rows, or None."""
    for y in range(len(rows) - SIDE + 1):
        for x, length in black_runs(rows[y]):
            if abs(length - SIDE) > 2:
                continue
            bottom = y + SIDE - 1
            sides = all(rows[y + k][x] == b"\x00\x00\x00" and
                        rows[y + k][x + length - 1] == b"\x00\x00\x00" for k in range(SIDE - 1))
            closed = any(abs(run[1] - length) <= 2 and abs(run[0] - x) <= 2
                         for dy in range(-2, 3) if 0 <= bottom + dy < len(rows)
                         for run in black_runs(rows[bottom + dy]))
            thick = all(rows[y + k][x + SIDE // 2] == b"\x00\x00\x00" for k in range(BAND))
            if sides and closed and thick:
                return x, y
    return None


def main():
    left, top, width, height, work = *map(int, sys.argv[1:5]), sys.argv[5]
    shot = os.path.join(work, "shot.png")
    last_x = -1
    for file in "abcdefghij":
        subprocess.run(["xdotool", "key", "--delay", "80", file, "1"], check=True)
        end, found = time.time() + 20, None
        while time.time() < end and found is None:
            subprocess.run(["import", "-window", "root", shot], check=True)
            found = frame_in(pixels(shot, left, top, width, height))
            if found is not None and found[0] <= last_x:
                found = None  # the frame of the square before, still on the screen
        if found is None:
            fail("the cursor on %s1 is not drawn whole in the view" % file)
        last_x = found[0]
    print("smallscreen: the cursor drawn whole on every square of rank 1")


main()
