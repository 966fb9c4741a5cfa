"""What the end-to-end checks share: the pieces' places from the published layout, pixels read
from a screenshot with ImageMagick (6 or 7), WCAG's contrast ratio of two colours, and the program
on the accessibility bus."""
import subprocess
import time

# The pieces' outer corners, from the published layout: columns at 850 + 1065 k twips, rows at
# 370, 1390, 8760 or 8765 and 9800 twips, 15 twips a pixel.
CORNERS = [(round((850 + 1065 * k) / 15), round(top / 15))
           for top in (370, 1390, 8765, 9800) for k in range(10)]


def pixels(shot, x, y, w, h):
    """The pixels of a region, row by row, each as 3 bytes of red, green and blue."""
    raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[raw[3 * (row * w + column):3 * (row * w + column) + 3] for column in range(w)]
            for row in range(h)]


def luminance(rgb):
    """Relative luminance, as WCAG defines it, of red, green and blue from 0 to 255."""
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    """WCAG's contrast ratio of two colours."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def application(name, fail, timeout=30):
    """The program of a name on the accessibility bus, once it is there; fail(message) if it never
    comes. (pyatspi is imported here, for the checks that read the bus alone.)"""
    import pyatspi
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.3)
    fail("the program is not on the accessibility bus")
