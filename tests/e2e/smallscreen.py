#!/usr/bin/python3
"""Sends the keys' cursor along the bottom rank, a1 to j1, with real X keys, and checks after each
square on the screen that the cursor's frame is drawn whole inside the board window: its black
band (the classic scheme's text colour), 3 pixels outside a dark square of 70 or 2 inside a light
one, is as long as it should be on both sides at the screen's scale, closed along the top, and
lies one file further right at each step (first it is shown where it stands, on j2).

Then three light pawns are captured with the mouse, as a player on such a screen captures: each
held by its caption at the view's bottom right corner until the view stops, then carried back over
the tray and let go there. The view does not move under the piece once it stopped, and each piece
lies on the tray, as the screen reader is told ("bandeja").

Usage: smallscreen.py X Y WIDTH HEIGHT WORKDIR SCALE  (the board window's client area on the screen)
"""
import os
import subprocess
import sys
import time

import pyatspi

from shots import application, pixels

APP = "Ajedrez Zorvel"
SCALE = float(sys.argv[6]) if len(sys.argv) > 6 else 1.5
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

    app = application(APP, fail)
    # From the right: each in view where the last capture left the view.
    for captured, square in enumerate(("j2", "i2", "h2")):
        capture(app, square, captured, (left, top, width, height), shot)
    print("smallscreen: three pieces captured by the mouse lie on the tray")


def windows(app):
    """The frames of the program's child windows: (name, description, extents on the screen)."""
    found = []

    def walk(node):
        for child in node:
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_FRAME and child.name != APP:
                # Qt gives a scaled window's extents in its own logical pixels, not the screen's.
                box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                found.append((child.name, child.description,
                              tuple(round(v * SCALE) for v in (box.x, box.y, box.width, box.height))))
            else:
                walk(child)
    walk(app)
    return found


def window(app, name, description=None):
    """A window by its name and, where given, its description (a piece's square)."""
    for found in windows(app):
        if found[0] == name and description in (None, found[1]):
            return found
    fail("no window %s on %s; the program shows %r" % (name, description, windows(app)))


def still(shot, left, top, width, height):
    """The view after it has stopped: two shots alike, taken one after the other."""
    end = time.time() + 20
    previous = None
    while time.time() < end:
        subprocess.run(["import", "-window", "root", shot], check=True)
        now = pixels(shot, left, top, width, height)
        if now == previous:
            return now
        previous = now
    fail("the view never stopped scrolling")


def move_in_steps(start, end, steps=10):
    for step in range(1, steps + 1):
        subprocess.run(["xdotool", "mousemove", str(start[0] + (end[0] - start[0]) * step // steps),
                        str(start[1] + (end[1] - start[1]) * step // steps)], check=True)


def capture(app, square, captured, client, shot):
    """A light pawn held by its caption at the view's bottom right corner until the view stops,
    carried back over the tray and let go there: it lies on the tray beside the pieces captured
    before it, and the view did not move under it after it stopped."""
    left, top, width, height = client
    _, _, (x, y, w, h) = window(app, "Peón blanco", square)
    grip = (x + w // 2, y + int(8 * SCALE))
    centre = (x + w // 2, y + h // 2)
    corner = (left + width - int(30 * SCALE), top + height - int(30 * SCALE))
    subprocess.run(["xdotool", "mousemove", str(grip[0]), str(grip[1]), "mousedown", "1"],
                   check=True)
    move_in_steps(grip, corner)
    still(shot, left, top, width, height)
    tray = window(app, "Piezas capturadas")[2]
    # The pawn under the pointer as it was held, its centre over the tray's centre.
    target = (tray[0] + tray[2] // 2 + grip[0] - centre[0], tray[1] + tray[3] // 2 + grip[1] - centre[1])
    move_in_steps(corner, target)
    if window(app, "Piezas capturadas")[2] != tray:
        fail("the view moved under the pawn from %s carried back to the tray" % square)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    end = time.time() + 20
    while time.time() < end:
        on_tray = [found for found in windows(app) if found[1] == "bandeja"]
        if len(on_tray) == captured + 1:
            return
        time.sleep(0.2)
    fail("the pawn from %s, let go over the tray, does not lie on it; the tray holds %r"
         % (square, on_tray))


main()
