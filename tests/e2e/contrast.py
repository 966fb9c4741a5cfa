#!/usr/bin/python3
"""Prints the WCAG contrast ratio of a caption bar in a screenshot: between the bar's colour (the
commonest in the area) and the caption text's strongest pixel.

Usage: contrast.py SCREENSHOT X Y WIDTH HEIGHT
"""
import collections
import re
import subprocess
import sys

from shots import ratio

shot, x, y, width, height = sys.argv[1], *map(int, sys.argv[2:6])
pixels = subprocess.run(
    ["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
    check=True, capture_output=True, text=True).stdout
colours = collections.Counter(
    tuple(int(v) for v in match.groups())
    for match in re.finditer(r"^\d+,\d+: \((\d+),(\d+),(\d+)", pixels, re.MULTILINE))
bar = colours.most_common(1)[0][0]
print(f"{max(ratio(bar, colour) for colour in colours):.2f}")
