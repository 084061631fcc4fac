"""tools/licences: the notices made from data/credits.json are the committed ones, and the link
checks report a library without an entry, an entry for a library not linked, and a missing text."""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "licences"))
import licences  # noqa: E402

READELF = """
 0x0000000000000001 (NEEDED)             Shared library: [libSDL2-2.0.so.0]
 0x0000000000000001 (NEEDED)             Shared library: [libc.so.6]
"""


def credits_with(entries):
    return {"project": {"name": "App", "licence": "MIT", "copyright": "© Us", "licence_files": ["MIT.txt"]},
            "offline_map_source": "x", "credits": entries}


class Licences(unittest.TestCase):
    def test_the_committed_notices_are_what_the_credits_make(self):
        self.assertEqual((ROOT / "THIRD_PARTY.md").read_text(encoding="utf-8"), licences.third_party())
        self.assertEqual((ROOT / "debian" / "copyright").read_text(encoding="utf-8"), licences.debian_copyright())

    def test_every_build_ships_every_text_its_entries_name(self):
        with tempfile.TemporaryDirectory() as folder:
            licences.texts(folder)
            _, entries = licences.load()
            shipped = {path.name for path in pathlib.Path(folder).iterdir()}
            for entry in entries:
                self.assertTrue(set(entry["licence_files"]) <= shipped, entry["name"])
            index = (pathlib.Path(folder) / "index.html").read_text(encoding="utf-8")
            self.assertIn('href="LGPL-3.0.txt"', index)
            self.assertIn("tools/coastline/", index)

    def test_the_native_check_names_what_is_linked_without_an_entry_and_what_is_listed_but_not_linked(self):
        cases = [
            ([{"group": "library", "name": "SDL2", "native_library": "libSDL2-2.0.so.0", "licence": "zlib",
               "copyright": "c", "licence_files": ["Zlib.txt"]}], []),
            ([], ["links libSDL2-2.0.so.0, which no entry"]),
            ([{"group": "library", "name": "SDL2", "native_library": "libSDL2-2.0.so.0", "licence": "zlib",
               "copyright": "c", "licence_files": ["Zlib.txt"]},
              {"group": "library", "name": "SDL2_image", "native_library": "libSDL2_image-2.0.so.0",
               "licence": "zlib", "copyright": "c", "licence_files": ["Zlib.txt"]}],
             ["SDL2_image says the native build links libSDL2_image-2.0.so.0; it does not"]),
        ]
        for entries, expected in cases:
            with self.subTest(entries=[e["name"] for e in entries]), \
                    mock.patch.object(licences, "load", return_value=(credits_with(entries), entries)), \
                    mock.patch.object(subprocess, "run", return_value=mock.Mock(stdout=READELF)):
                problems = licences.check_native("brelmo")
                self.assertEqual(len(problems), len(expected), problems)
                for problem, text in zip(problems, expected):
                    self.assertIn(text, problem)

    def test_an_entry_without_its_text_is_refused(self):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as file:
            json.dump(credits_with([{"group": "font", "name": "F", "licence": "L", "copyright": "c",
                                     "licence_files": ["No-Such-Licence.txt"]}]), file)
        with mock.patch.object(licences, "CREDITS", pathlib.Path(file.name)):
            with self.assertRaisesRegex(licences.Problem, "F: licences/No-Such-Licence.txt does not exist"):
                licences.load()
        pathlib.Path(file.name).unlink()


if __name__ == "__main__":
    unittest.main()
