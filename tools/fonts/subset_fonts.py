#!/usr/bin/python3
"""Cuts font faces down to the characters the app can show: every text of the translation file and
of the catalogue (and of the other JSON files given), plus printable ASCII, Latin-1 and the
punctuation a typed search may hold. The faces keep their names, so the app finds them as before.

    subset_fonts.py --out DIR --texts data/translations.csv data/catalogue.json ... --fonts A.ttf B.ttf ...

Run by the browser build (web/CMakeLists.txt); reads its texts from the files each time, so new
translations and languages need nothing here. Needs python3-fonttools (Debian)."""

import argparse
import json
import os
import sys

from fontTools import subset

# Always kept: what a user can type on a phone's Latin keyboard, and the app's own signs (the
# narrow space the browser groups digits with, the favourite stars; tests/web/fonts_test.py holds
# this to the signs the code writes).
ALWAYS = (set(range(0x20, 0x7F)) | set(range(0xA0, 0x180)) | set(range(0x2010, 0x2027)) |
          {0x202F, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2192, 0x2212, 0x2605, 0x2606, 0xFFFD})


def json_texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_texts(item)


def characters(files):
    found = set(ALWAYS)
    for name in files:
        with open(name, encoding='utf-8') as handle:
            text = handle.read()
        if name.endswith('.json'):
            text = '\n'.join(json_texts(json.loads(text)))
        found.update(ord(c) for c in text if c.isprintable())
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--texts', nargs='+', required=True)
    parser.add_argument('--fonts', nargs='+', required=True)
    args = parser.parse_args()
    codes = characters(args.texts)
    os.makedirs(args.out, exist_ok=True)
    options = subset.Options()
    # Kerning and the ligatures the renderer uses stay; hinting goes (FreeType autohints).
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    for font_file in args.fonts:
        font = subset.load_font(font_file, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=codes)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(args.out, os.path.basename(font_file)), options)
    return 0


if __name__ == '__main__':
    sys.exit(main())
