"""The browser bundle's cut-down fonts draw every sign the app's own code writes (the favourite
stars, degrees, the euro, dashes): those are in no translation or catalogue text, so the subsetter
keeps them only when it knows them, and a face without one shows an empty box in its place.

    fonts_test.py BUILD_DIR   (the fonts the web build cut, in BUILD_DIR/fonts)"""
import pathlib
import re
import sys
import unittest

from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|((?:\\x[0-9A-Fa-f]{2})+)')


def literal_signs(text):
    """The characters past ASCII that a C++ string literal holds, written out or escaped."""
    signs = {c for c in text if ord(c) > 0x7F}
    for short, long, hex_bytes in ESCAPE.findall(text):
        if short or long:
            signs.add(chr(int(short or long, 16)))
        else:
            raw = bytes(int(pair, 16) for pair in re.findall(r'\\x([0-9A-Fa-f]{2})', hex_bytes))
            signs.update(c for c in raw.decode('utf-8', errors='ignore') if ord(c) > 0x7F)
    return {c for c in signs if c.isprintable() and c != '\ufeff'}


def code_signs():
    found = {}
    for source in sorted((ROOT / 'src').rglob('*')):
        if source.suffix not in ('.cpp', '.h'):
            continue
        for number, line in enumerate(source.read_text(encoding='utf-8').splitlines(), 1):
            if line.lstrip().startswith('//'):
                continue
            for literal in LITERAL.findall(line):
                for sign in literal_signs(literal):
                    found.setdefault(sign, f'{source.relative_to(ROOT)}:{number}')
    return found


class Fonts(unittest.TestCase):
    def test_the_literal_reader_finds_written_and_escaped_signs(self):
        self.assertEqual(literal_signs(r'\u2605 \xC2\xB0 € plain'), {'\u2605', '°', '€'})

    def test_every_sign_the_code_writes_has_a_glyph_in_a_bundled_face(self):
        faces = sorted((BUILD / 'fonts').glob('*.ttf'))
        self.assertTrue(faces, f'no cut fonts in {BUILD / "fonts"}')
        covered = set()
        for face in faces:
            covered.update(chr(code) for code in TTFont(face).getBestCmap())
        signs = code_signs()
        self.assertIn('\u2605', signs, 'the favourite star is one of the signs found')
        missing = {sign: where for sign, where in signs.items() if sign not in covered}
        self.assertEqual(missing, {}, 'signs with no glyph in any face (U+' +
                         ', U+'.join(f'{ord(s):04X}' for s in missing) + ')')


if __name__ == '__main__':
    BUILD = pathlib.Path(sys.argv.pop(1))
    unittest.main()
