#!/usr/bin/env python3
"""Makes one of the faces the program embeds from a font file of Debian's.

Usage: embed-font.py SOURCE.ttf OUTPUT.ttf FAMILY

The face keeps the characters of Western European languages, with their outlines, hinting,
kerning and features as they are, so that it draws what it draws pixel for pixel as the source
does; the rest of the source's characters (Cyrillic, Greek, Hebrew ...) go, and a character the
face lacks is drawn by Qt from the system's fonts. It is named FAMILY: a family no system font
has, so that Qt can only draw it from the program's own copy (a system font of the source's name
would otherwise be preferred), and a modified face keeps no reserved font name of its source. The
copyright and licence records stay.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Latin-1 and Latin Extended-A, general punctuation (dashes, quotes, ellipsis), the euro sign,
# the trade mark sign and the four arrows.
UNICODES = [
    *range(0x20, 0x7F),
    *range(0xA0, 0x180),
    *range(0x2000, 0x2070),
    0x20AC,
    0x2122,
    *range(0x2190, 0x2194),
]

# Name records that carry the family: family, full name, PostScript name, unique identifier,
# typographic family.
FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, TYPOGRAPHIC = 1, 2, 3, 4, 6, 16


def main(source, output, family):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same source makes the same bytes
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)

    names = font["name"]
    style = names.getDebugName(SUBFAMILY) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    renamed = {
        FAMILY: family,
        TYPOGRAPHIC: family,
        FULL: full,
        UNIQUE: full,
        POSTSCRIPT: f"{family}-{style}".replace(" ", ""),
    }
    for record in names.names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2])
    main(*sys.argv[1:])
