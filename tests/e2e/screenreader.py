#!/usr/bin/python3
"""Reads the running program as a screen reader does, through AT-SPI, and plays it with real X
input: the forty pieces by name with their squares at start, a pawn dragged four squares up
saying its new square, a rook on the tray saying "bandeja", and "Click Juego Nuevo" pressed
through its accessibility action putting every piece back.

Usage: screenreader.py X Y  (the board window's client area on the screen)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from shots import application

APP = "Ajedrez Zorvel"
FILES = "abcdefghij"
DARK_BACK = ["Torre negra", "Caballo negro", "Alfil negro", "Alfilobalo negro", "Dama negra",
             "Rey negro", "Torrebalo negro", "Alfil negro", "Caballo negro", "Torre negra"]
LIGHT_BACK = ["Torre blanca", "Caballo blanco", "Alfil blanco", "Alfilobalo blanco",
              "Dama blanca", "Rey blanco", "Torrebalo blanco", "Alfil blanco", "Caballo blanco",
              "Torre blanca"]
START = sorted(
    [(name, f + "10") for name, f in zip(DARK_BACK, FILES)]
    + [("Peón negro", f + "9") for f in FILES]
    + [("Peón blanco", f + "2") for f in FILES]
    + [(name, f + "1") for name, f in zip(LIGHT_BACK, FILES)])
SIDES = (" negra", " negro", " blanca", " blanco")
ANNOUNCED = []  # (name, description) of each description change the program announced


def heard(event):
    ANNOUNCED.append((event.source.name, event.source.description))


def fail(message):
    print("screenreader: " + message, file=sys.stderr)
    sys.exit(1)


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def pieces(app):
    return sorted((node.name, node.description) for node in nodes(app)
                  if node.getRole() == pyatspi.ROLE_FRAME and node.name.endswith(SIDES))


def until(app, check, what, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        while GLib.MainContext.default().iteration(False):
            pass  # the events that arrived
        seen = pieces(app)
        if check(seen):
            return seen
        time.sleep(0.2)
    fail(what + "; the pieces say: " + repr(seen))


def drag(x, y, dx, dy):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    for step in range(1, 9):
        subprocess.run(["xdotool", "mousemove", str(x + dx * step // 8), str(y + dy * step // 8)],
                       check=True)
        time.sleep(0.05)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def main():
    left, top = int(sys.argv[1]), int(sys.argv[2])
    app = application(APP, fail)
    until(app, lambda seen: seen == START, "the pieces do not say their start squares")

    # The light pawn on e2, its window's corner at (341, 584), dragged four squares up by its
    # caption; then the light rook on j1, at (696, 653), laid on the tray.
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-description")
    drag(left + 341 + 35, top + 584 + 10, 0, -282)
    until(app, lambda seen: ("Peón blanco", "e6") in seen and ("Peón blanco", "e2") not in seen,
          "the dragged pawn does not say e6")
    until(app, lambda seen: ("Peón blanco", "e6") in ANNOUNCED,
          "the move to e6 was not announced: " + repr(ANNOUNCED))
    drag(left + 696 + 35, top + 653 + 10, 200, 20)
    until(app, lambda seen: ("Torre blanca", "bandeja") in seen,
          "the rook on the tray does not say bandeja")

    buttons = [node for node in nodes(app)
               if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == "Click Juego Nuevo"]
    if len(buttons) != 1:
        fail("no button Click Juego Nuevo")
    action = buttons[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    press = next((i for i, name in enumerate(names) if name.lower() == "press"), None)
    if press is None:
        fail("Click Juego Nuevo offers no press action: " + repr(names))
    action.doAction(press)
    until(app, lambda seen: seen == START, "the new game did not put the pieces back")
    print("screenreader: forty pieces and their squares, a move, the tray and a new game heard")


main()
