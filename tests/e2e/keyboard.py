#!/usr/bin/python3
"""Plays the running program with real X key input only and checks each step three ways: on the
screen, in the AT-SPI focus events a screen reader follows, and in what Orca says. Then drops a
piece with the mouse and checks that Orca says where it went.

Usage: keyboard.py X Y WORKDIR ORCA_DEBUG_FILE QT_VERSION  (X, Y: the board window's client area;
QT_VERSION: the Qt the program was built with: Qt 6.8 comes with Orca 48, Qt 6.4 with Orca 43, whose
where-am-I and words of their own differ)
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Ajedrez Zorvel"
HEARD = []  # names of the cells that took the focus, in order
MENU = []  # (name, extents) of the menu items that took the focus, in order


def fail(message):
    print("keyboard: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def menu_focus(event):
    try:
        if event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
            MENU.append((event.source.name,
                         event.source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
    except GLib.GError:
        pass  # a menu gone before its event was read: nothing left to see


def focused(event):
    try:
        if event.source.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_FILLER):
            HEARD.append(event.source.name)
    except GLib.GError:
        pass  # a cell Qt let go of before its event was read


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def eventually(check, timeout=20):
    """Whether a check comes true within a time, polled."""
    end = time.time() + timeout
    while time.time() < end:
        pump()
        if check():
            return True
        time.sleep(0.1)
    return False


def until(check, what, timeout=20):
    if not eventually(check, timeout):
        fail(what)


class Orca:
    """What Orca said, and what it would show on a braille display, from its debug file."""

    def __init__(self, path):
        self.path = path
        self.seen = 0  # lines of speech already matched

    def _lines(self, kind):
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            return [line for line in debug if kind in line]

    def lines(self):
        return self._lines("SPEECH OUTPUT:")

    def braille(self):
        return [line.split("BRAILLE LINE:", 1)[1].strip() for line in self._lines("BRAILLE LINE:")]

    def visible(self):
        """What a braille display would show of each line: the part Orca pans to."""
        return [re.sub(r"^'(.*)', cursor=.*$", r"\1", line.split("VISIBLE:", 1)[1].strip())
                for line in self._lines("VISIBLE:")]

    def utterances(self, start, end=None):
        """What Orca said between two counts of its speech lines, without its echo of the keys
        (the speech that follows its "Presenting keyboard event")."""
        if not os.path.exists(self.path):
            return []
        spoken = []  # (text, whether it echoes a key), one for each line of speech
        echo = False
        with open(self.path, encoding="utf-8", errors="replace") as debug:
            for line in debug:
                if "Presenting keyboard event" in line:
                    echo = True
                elif "SPEECH OUTPUT:" in line:
                    text = line.split("SPEECH OUTPUT:", 1)[1].strip()
                    text = re.sub(r"^'(.*)'\s*\{.*$", r"\1", text).strip().rstrip(".")
                    spoken.append((text, echo))
                    echo = False
        return [text for text, echoed in spoken[start:end] if not echoed]

    def said(self, text):
        lines = self.lines()
        for index in range(self.seen, len(lines)):
            if text in lines[index]:
                self.seen = index + 1
                return True
        return False


class Screen:
    def __init__(self, left, top, work):
        self.left, self.top, self.work = left, top, work
        self.count = 0

    def shot(self):
        self.count += 1
        path = os.path.join(self.work, "shot-%d.png" % self.count)
        subprocess.run(["import", "-window", "root", path], check=True)
        return path

    def crop(self, shot, x, y, w, h):
        """A region of a shot, in the client area's coordinates."""
        self.count += 1
        path = os.path.join(self.work, "region-%d.png" % self.count)
        subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, self.left + x, self.top + y),
                        "+repage", path], check=True)
        return path

    @staticmethod
    def differ(a, b):
        run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                             text=True)
        return int(float(run.stderr.split()[0]))

    def until(self, x, y, w, h, reference, same, what, timeout=10):
        """Waits until a region of the screen equals (or differs from) a reference region."""
        end = time.time() + timeout
        while time.time() < end:
            now = self.crop(self.shot(), x, y, w, h)
            if (self.differ(now, reference) == 0) == same:
                return
            time.sleep(0.2)
        fail(what)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(keys), check=True)


def where_am_i(orca, square, when):
    """Presses Orca's where-am-I key (the keypad's Enter): Orca's focus must be on the square,
    said by name, its rank as its row ("row 4 of 10" on e4)."""
    mark = len(orca.lines())
    row = "row %s of 10" % square[1:]
    key("KP_Enter")
    until(lambda: any(row in line for line in orca.utterances(mark)),
          "%s, Orca's where-am-I did not say %r; it said %r" % (when, row, orca.utterances(mark)))
    said = orca.utterances(mark)
    if not any(square in line for line in said):
        fail("%s, Orca's where-am-I did not name %s; it said %r" % (when, square, said))
    return said


def braille_where(orca, reading, when):
    """Orca's where-am-I shows the cursor's square on the braille line too, not the message before
    it, once that message was presented: pressed again until it does."""
    end = time.time() + 20
    while time.time() < end:
        shown, mark = len(orca.braille()), len(orca.lines())
        key("KP_Enter")
        if eventually(lambda: any(reading in line for line in orca.braille()[shown:]), 2):
            # Its speech, which ends with the row, belongs to it, not to the next command.
            until(lambda: any("row" in line for line in orca.utterances(mark)),
                  "%s, Orca's where-am-I showed the square but did not say its row" % when)
            return
    fail("%s, Orca's where-am-I never showed %r on the braille line; it showed %r"
         % (when, reading, orca.braille()[-3:]))


def main():
    left, top, work, orca_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    orca48 = tuple(map(int, sys.argv[5].split(".")[:2])) >= (6, 8)
    orca = Orca(orca_file)
    screen = Screen(left, top, work)
    end = time.time() + 30
    while not any(app is not None and app.name == APP for app in pyatspi.Registry.getDesktop(0)):
        if time.time() > end:
            fail("the program is not on the accessibility bus")
        time.sleep(0.3)
    until(lambda: orca.lines(), "Orca never spoke", timeout=60)
    pyatspi.Registry.registerEventListener(focused, "focus:")

    # The start: two shots alike, so that nothing is still being drawn.
    def settled():
        first = screen.crop(screen.shot(), 0, 0, 1362, 738)
        return screen.differ(first, screen.crop(screen.shot(), 0, 0, 1362, 738)) == 0
    until(settled, "the board never stood still")
    start = screen.shot()
    # A figure's middle, 8 pixels in from its window's corner and 25 below it: clear of the
    # cursor's frame on a square where the piece stands centred.
    figure = lambda shot, corner: screen.crop(shot, corner[0] + 8, corner[1] + 25, 50, 30)
    light_e2 = figure(start, (341, 584))
    dark_e9 = figure(start, (341, 93))
    light_d2 = figure(start, (270, 584))
    d3 = screen.crop(start, 280, 525, 50, 50)

    # Orca runs before the program, as a player's does: the program says once where its keys
    # are told.
    welcome = "Ajedrez Zorvel. F1: teclas. Tablero de diez por diez"
    until(lambda: orca.said(welcome), "Orca did not hear the start; it said %r" % orca.lines()[-5:])
    if sum(welcome in line for line in orca.lines()) != 1:
        fail("the start was told more than once")

    steps = [
        (["e", "2"], "e2: Peón blanco"),
        (["space"], "Peón blanco de e2, levantado"),
        (["Up"], "e3: vacía; llevas Peón blanco"),
        (["Up"], "e4: vacía; llevas Peón blanco"),
        (["space"], "Peón blanco a e4"),
        (["e", "9"], "e9: Peón negro"),
        (["Return"], "Peón negro de e9, levantado"),
        (["Delete"], "Peón negro a la bandeja"),
        (["d", "2"], "d2: Peón blanco"),
        (["space"], "Peón blanco de d2, levantado"),
        (["Up"], "d3: vacía; llevas Peón blanco"),
        (["Escape"], "Peón blanco vuelve a d2"),
    ]
    for keys, text in steps:
        key(*keys)
        until(lambda: text in HEARD, "no focus event named %r after %s; heard %r" % (text, keys, HEARD))
        until(lambda: orca.said(text), "Orca did not say %r after %s; it said %r"
              % (text, keys, orca.lines()[-5:]))
        if text == "e4: vacía; llevas Peón blanco":
            # Carried there: the cursor around e4 is drawn as while carrying.
            screen.until(340 + 8, 447 + 25, 50, 30, light_e2, True,
                         "the carried pawn is not centred on e4")
            carried = screen.crop(screen.shot(), 333, 436, 86, 86)
        elif text == "Peón blanco a e4":
            screen.until(340 + 8, 447 + 25, 50, 30, light_e2, True,
                         "the light pawn is not centred on e4")
            screen.until(333, 436, 86, 86, carried, False,
                         "the pawn put down on e4 looks as it did carried")
        elif text == "Peón negro a la bandeja":
            screen.until(800 + 8, 607 + 25, 50, 30, dark_e9, True,
                         "the dark pawn is not at the tray's first place")
        elif text == "Peón blanco vuelve a d2":
            screen.until(270 + 8, 584 + 25, 50, 30, light_d2, True,
                         "the light pawn is not back on its pixels on d2")
            screen.until(280, 525, 50, 50, d3, True, "d3 does not show the board again")
    expected = [text for _, text in steps]
    if HEARD != expected:
        fail("the focus went to %r, not %r" % (HEARD, expected))

    # Every command heard once, and nothing else: each one's confirmation alone between it and
    # the next, also for the commands that once said nothing. The black pawn on the tray comes
    # back by keys only, and the piece under another is lifted.
    game = [
        (["Escape"], "Ninguna pieza levantada"),
        (["k"], "No hay columna k"),
        (["a", "1", "1"], "No hay casilla a11"),
        (["t"], "Bandeja: Peón negro"),
        (["t"], "Bandeja: Peón negro"),
        (["j", "9"], "j9: Peón negro"),
        (["Right"], "Borde del tablero. j9: Peón negro"),
        (["space"], "Peón negro de j9, levantado"),
        (["Escape"], "Peón negro vuelve a j9"),
        (["End"], "Bandeja, 1 de 1: Peón negro"),
        (["space"], "Peón negro de la bandeja, levantado"),
        (["e", "6"], "e6: vacía; llevas Peón negro"),
        (["space"], "Peón negro a e6"),
        (["e", "4"], "e4: Peón blanco"),
        (["space"], "Peón blanco de e4, levantado"),
        (["Up"], "e5: vacía; llevas Peón blanco"),
        (["Up"], "e6: Peón negro; llevas Peón blanco"),
        (["space"], "Peón blanco a e6, sobre Peón negro"),
        (["Next"], "e6, 2 de 2: Peón negro"),
        (["space"], "Peón negro de e6, levantado"),
        (["Down"], "e5: vacía; llevas Peón negro"),
        (["space"], "Peón negro a e5"),
        (["ctrl+z"], "Deshecho: Peón negro vuelve a e6", "e6"),
        (["ctrl+y"], "Rehecho: Peón negro a e5", "e5"),
        (["ctrl+y"], "Nada que rehacer"),
        (["v"], "Ver casilla"),
        (["e", "6"], "e6: Peón blanco"),
        (["shift+F10"], "Mover Peón negro de e5 a"),
        (["b"], "Peón negro a la bandeja"),
        (["ctrl+z"], "Deshecho: Peón negro vuelve a e5", "e5"),
        (["l"], "Buscar pieza"),
        (["r"], "Rey blanco: f1. Rey negro: f10"),
        (["alt+c"], "Enroque corto, abierto"),
        (["alt+c"], "Enroque corto, cerrado"),
        # A command in the middle of a carry: the put-back and the command's words are one
        # message, which a screen reader cannot drop half of.
        (["d", "2"], "d2: Peón blanco"),
        (["space"], "Peón blanco de d2, levantado"),
        (["Up"], "d3: vacía; llevas Peón blanco"),
        (["alt+j"], "Peón blanco vuelve a d2. Juego nuevo", "d2", "d2: Peón blanco"),
        (["space"], "Peón blanco de d2, levantado"),
        (["Up"], "d3: vacía; llevas Peón blanco"),
        (["ctrl+y"], "Peón blanco vuelve a d2. Nada que rehacer"),
        (["space"], "Peón blanco de d2, levantado"),
        (["Up"], "d3: vacía; llevas Peón blanco"),
        (["shift+F10"], "Mover Peón blanco de d2 a"),
        (["b"], "Peón blanco vuelve a d2. Peón blanco a la bandeja"),
        (["ctrl+z"], "Deshecho: Peón blanco vuelve a d2", "d2"),
    ]
    # Coming back from the piece's menu, Orca says where the keyboard landed before what it
    # hears there: Orca 43 the frame and the board with its size, Orca 48 the frame; Orca 48 may
    # first say the entry its key chose.
    back_from_menu = {"Ajedrez Zorvel", "Ajedrez Zorvel frame", "Tablero",
                      "table with 10 rows 10 columns", "A la bandeja"}
    # Orca 48 says a word of its own as the focus moves after Ctrl+Z or Ctrl+Y.
    own_words = {"ctrl+z": "undo", "ctrl+y": "redo"}
    marks = []  # Orca's lines of speech before each command
    ends = []  # the same after each command, before a where-am-I that follows it
    for keys, text, *place in game:
        marks.append(len(orca.lines()))
        lines = len(orca.braille())
        key(*keys)
        until(lambda: orca.said(text), "Orca did not say %r after %s; it said %r"
              % (text, keys, orca.utterances(marks[-1])))
        # A braille display shows it too, from its first cell: the line Orca shows, panned to
        # the object with the focus, begins with it, and keeps it until the next.
        if not eventually(lambda: any(visible.startswith(text[:32])
                                      for visible in orca.visible()[lines:]), 5):
            fail("after %s braille did not show %r; it showed %r"
                 % (keys, text, orca.visible()[-2:]))
        ends.append(len(orca.lines()))
        if place:
            where_am_i(orca, place[0], "after %s" % keys)
        if place[1:]:
            braille_where(orca, place[1], "after %s" % keys)
    # The braille line of a focused square holds the square and what stands on it, within the
    # first 40 cells of the line, or the display is panned to begin with it.
    shown = len(orca.braille())
    key("e", "2")
    until(lambda: any(0 <= line.find("e2: Peón blanco") < 40 for line in orca.braille()[shown:])
          or any(line.startswith("e2: Peón blanco") for line in orca.visible()[shown:]),
          "no braille line showed e2 and its pawn within its first 40 cells; the last were %r"
          % orca.braille()[-3:])
    # Orca speaks in order: whatever a command made it say came before the next command's. A
    # lift, an undo or a redo activates a piece's window, and Qt tells Orca of it as the focus;
    # Orca names no window ("Peón negro frame j9"), since the message's cell takes the focus.
    for index, (keys, text, *_) in enumerate(game):
        said = orca.utterances(marks[index], ends[index])
        if index > 0 and game[index - 1][0] == ["shift+F10"]:
            said = [line for line in said if line not in back_from_menu]
        if orca48 and keys[0] in own_words and said[:1] == [own_words[keys[0]]]:
            said = said[1:]
        if said != [text]:
            fail("after %s Orca said %r, not %r once" % (keys, said, text))
    # "Where am I" (the keypad's Enter) tells the square and its place in the table. Orca 48's
    # detailed one (pressed twice) names the frame and the board with its size too; Orca 43's
    # gives a cell's table by its role alone, in both, and says the board's name as the keys
    # come into it.
    if not any("e2: Peón blanco" in line for line in where_am_i(orca, "e2", "on e2")):
        fail("Orca's where-am-I did not say the square's pawn")
    if not orca48 and "Tablero" not in orca.utterances(0):
        fail("the board's name was never heard")
    if orca48:
        mark = len(orca.lines())
        subprocess.run(["xdotool", "key", "--delay", "100", "KP_Enter", "KP_Enter"], check=True)
        until(lambda: "Tablero" in orca.utterances(mark) and any(
                  "2 of 10" in line for line in orca.utterances(mark)),
              "Orca's detailed where-am-I did not name the board; it said %r"
              % orca.utterances(mark))

    # A move from the piece's menu by its keys, and F6 to the panel and back: Orca's focus is on
    # the square the cursor is on each time. In the menu, Orca's where-am-I key (the keypad's
    # Enter) chooses nothing, and Left out of a submenu tells the entry it comes back to.
    key("shift+F10")
    until(lambda: orca.said("Mover Peón blanco de e2 a"), "the menu did not name its pawn")
    key("Down")
    until(lambda: orca.said("A la bandeja"), "Down in the menu was not heard")
    entered = len(orca.lines())
    key("KP_Enter")
    until(lambda: any("A la bandeja" in line for line in orca.utterances(entered)),
          "Orca's where-am-I in the menu said nothing")
    shown = len(orca.braille())
    key("Up", "m")
    # The submenu's first entry, "a": Orca 43 shows it after its menu's entry, Orca 48 alone.
    until(lambda: any(line.strip("'") in ("a", "Mover Peón blanco de e2 a a")
                      for line in orca.braille()[shown:]),
          "the file submenu did not open; braille showed %r" % orca.braille()[-3:])
    mark = len(orca.lines())
    key("Left")
    until(lambda: any("Mover Peón blanco de e2 a" in line for line in orca.utterances(mark)),
          "Left out of the submenu was not heard; Orca said %r" % orca.utterances(mark))
    # The file and the rank at once, as a quick typist types them.
    subprocess.run(["xdotool", "key", "--delay", "0", "m", "d", "4"], check=True)
    until(lambda: orca.said("Peón blanco a d4"), "Orca did not say the menu's move; it said %r"
          % orca.lines()[-5:])
    if any("Peón blanco a la bandeja" in line for line in orca.utterances(entered)):
        fail("the keypad's Enter in the menu sent the pawn to the tray")
    where_am_i(orca, "d4", "after a move from the piece's menu")
    shown, mark = len(orca.braille()), len(orca.lines())
    key("F6")
    until(lambda: orca.said("F6: el tablero"), "Orca did not say where F6 landed")
    pane = [line for line in orca.utterances(mark) + orca.braille()[shown:] if "layered pane" in line]
    if pane:
        fail("F6 into the panel named the board's area as a layered pane: %r" % pane)
    # The short castling's rules, read from the braille line: its diagram opened by Alt+C and
    # reached by Tab, its words there whole from its title on, to be panned.
    key("alt+c")
    until(lambda: orca.said("Enroque corto, abierto"), "Orca did not hear the short castling open")
    rules = "Enroque corto. Después del enroque corto: en la fila 1, Torre a1, Caballo b1, Alfil " \
            "c1, Alfilobalo d1, Dama e1, Torre h1 y Rey i1; f1, g1 y j1 vacías; peones en toda " \
            "la fila 2. Las negras, igual en las filas 10 y 9."
    shown = len(orca.braille())
    key("Tab")
    until(lambda: any(rules in line for line in orca.braille()[shown:]),
          "the short castling's rules are not on the braille line; it showed %r"
          % orca.braille()[-3:])
    if not any(line.startswith("Enroque corto. Después") for line in orca.visible()[-3:]):
        fail("the braille display does not begin with the diagram's title; it shows %r"
             % orca.visible()[-3:])
    key("alt+c")
    until(lambda: orca.said("Enroque corto, cerrado"), "Orca did not hear the short castling shut")
    key("F6")
    until(lambda: orca.said("d4: Peón blanco"), "Orca did not say the square after F6 back; it "
          "said %r" % orca.lines()[-5:])
    where_am_i(orca, "d4", "after F6 back")

    # The panel's keys: the rules text opens, and a new game puts both pawns back; each is heard.
    rules = screen.crop(start, 803 + 300, 52 + 350, 100, 40)
    key("alt+n")
    screen.until(803 + 300, 52 + 350, 100, 40, rules, False, "Alt+N did not open the rules text")
    until(lambda: orca.said("Nuevas Piezas, abierto"), "Orca did not hear the switch open")
    key("alt+j")
    until(lambda: orca.said("Juego nuevo"), "Orca did not hear the new game")
    screen.until(341 + 8, 584 + 25, 50, 30, light_e2, True, "Alt+J did not bring the pawn home")
    screen.until(341 + 8, 93 + 25, 50, 30, dark_e9, True, "Alt+J did not bring the dark pawn home")

    # A drop of the mouse is heard once, at the drop: the light pawn on f2, at (412, 584),
    # dragged by its caption two squares up.
    x, y = left + 412 + 35, top + 584 + 10
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"], check=True)
    for step in range(1, 11):
        subprocess.run(["xdotool", "mousemove", str(x), str(y - 141 * step // 10)], check=True)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    until(lambda: orca.said("Peón blanco a f4"), "Orca did not say where the dropped pawn went; "
          "it said %r" % orca.lines()[-5:])
    steps_heard = [line for line in orca.lines() if "f3" in line]
    if steps_heard:
        fail("Orca spoke a square the dragged pawn only passed: %r" % steps_heard)

    # The drop undone with Ctrl+Z puts the pawn back on its pixels; Ctrl+Y lays it down again.
    light_f2 = figure(start, (412, 584))
    key("ctrl+z")
    screen.until(412 + 8, 584 + 25, 50, 30, light_f2, True, "Ctrl+Z did not put the pawn back on f2")
    key("ctrl+y")
    screen.until(412 + 8, 443 + 25, 50, 30, light_f2, True, "Ctrl+Y did not lay the pawn on f4 again")

    # One more move, a new game, and Ctrl+Z brings the whole position back.
    key("e", "2", "space", "Up", "space")
    until(lambda: "Peón blanco a e3" in HEARD, "the pawn was not put on e3")
    key("alt+j")
    screen.until(412 + 8, 584 + 25, 50, 30, light_f2, True, "the new game did not bring f2 home")
    key("ctrl+z")
    screen.until(412 + 8, 443 + 25, 50, 30, light_f2, True, "Ctrl+Z did not undo the new game (f4)")
    screen.until(340 + 8, 518 + 25, 50, 30, light_e2, True, "Ctrl+Z did not undo the new game (e3)")

    # A piece's own menu, with real clicks only (the pointer moves with no button held): the light
    # pawn on d2 to d4, the one on h2 to the tray. Qt tells assistive technology of the menu item
    # the pointer rests on; its place on the screen shows where the others lie, one item's
    # height apart.
    def item_under(at, name):
        """Rests the pointer at a point and returns the extents of the menu item told there."""
        subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1])], check=True)
        # A square's item also says what stands there: "d4: vacía".
        until(lambda: MENU and (MENU[-1][0] == name or MENU[-1][0].startswith(name + ": ")),
              "no menu item %r under the pointer; told %r" % (name, MENU[-3:]))
        return MENU[-1][1]

    def middle(box, rows=0):
        return (box.x + box.width // 2, box.y + box.height // 2 + rows * box.height)

    def click(at, button="1"):
        subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", button],
                       check=True)

    pyatspi.Registry.registerEventListener(menu_focus, "focus:")
    light_h2 = figure(start, (554, 584))
    for corner, choice in (((270, 584), "d4"), ((554, 584), "bandeja")):
        at = (left + corner[0] + 35, top + corner[1] + 45)
        click(at, "3")
        first = item_under((at[0] + 30, at[1] + 8), "Mover Peón blanco de %s a"
                           % ("d2" if choice == "d4" else "h2"))
        if choice == "bandeja":
            click(middle(item_under(middle(first, 1), "A la bandeja")))
            continue
        click(middle(first))
        files = item_under((first.x + first.width + 20, middle(first)[1]), "a")
        click(middle(item_under(middle(files, 3), "d")))
        squares = item_under((files.x + files.width + 20, middle(files, 3)[1]), "d10")
        click(middle(item_under(middle(squares, 6), "d4")))
    screen.until(270 + 8, 447 + 25, 50, 30, light_d2, True, "the menu did not move the pawn to d4")
    screen.until(800 + 8, 607 + 25, 50, 30, light_h2, True, "the menu did not lay the pawn on the tray")

    # The panel dragged over the board, its left edge at 500, over most of g5 and all of h5: the
    # cursor is drawn over it, where the keys are, and on the part of g5 left of it.
    grab = (left + 800 + 150, top + 27 + 12)
    subprocess.run(["xdotool", "mousemove", str(grab[0]), str(grab[1]), "mousedown", "1"],
                   check=True)
    for step in range(1, 11):
        subprocess.run(["xdotool", "mousemove", str(grab[0] - 30 * step), str(grab[1])],
                       check=True)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    subprocess.run(["xdotool", "mousemove", str(left + 1900), str(top + 1000)], check=True)
    key("F6")
    shown = []  # the panel's region in the last shot

    def panel_still():
        shown.append(screen.crop(screen.shot(), 500, 27, 562, 556))
        return (len(shown) > 1 and screen.differ(shown[-1], shown[-2]) == 0
                and screen.differ(shown[-1], screen.crop(start, 500, 27, 562, 556)) > 0)
    until(panel_still, "the panel did not come to rest over the board")
    panel = shown[-1]
    g5_left = screen.crop(screen.shot(), 476, 368, 24, 80)
    for square in ("h5", "g5"):
        key(square[0], square[1])
        until(lambda: "%s: vacía" % square in HEARD, "the cursor did not go to %s" % square)
    screen.until(476, 368, 24, 80, g5_left, False, "the cursor is not drawn left of the panel")
    screen.until(500, 27, 562, 556, panel, False, "the cursor is not drawn over the panel")

    # The last move, asked for with its key, is heard.
    key("u")
    until(lambda: "Peón blanco de h2 a la bandeja" in HEARD,
          "the last move was not told; heard %r" % HEARD[-3:])
    until(lambda: orca.said("Peón blanco de h2 a la bandeja"), "Orca did not say the last move")
    # Nothing was handed to the screen reader and then dropped while it might still ask.
    with open(os.path.join(work, "program.log"), encoding="utf-8", errors="replace") as log:
        dropped = [line for line in log if "Could not find accessible" in line]
    if dropped:
        fail("%d lines of objects dropped, the first %r" % (len(dropped), dropped[0]))
    print("keyboard: lift, carry, put down, tray, cancel, panel keys, a mouse drop, undo and redo, "
          "a piece's menu and the last move heard")


main()
