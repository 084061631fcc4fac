"""scripts/check-layers on small source trees written for each case: what it must accept, and the
cycles and upward includes it must report with the file and line that make them."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


def run(files):
    """Writes {path: text} under a fresh src/ and runs the check on it: (exit code, output)."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder) / "src"
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_downward_includes_and_includes_within_one_entry_pass(self):
        code, out = run({
            "engine/node.h": "",
            "engine/http/client.h": '#include "engine/node.h"\n',
            "services/permissions.h": '#include "engine/http/client.h"\n#include <vector>\n',
            "navigation/startup/splash.h": '#include "services/permissions.h"\n',
            "screens/common/kit.h": '#include "navigation/startup/splash.h"\n',
            "screens/dock_list/list.h": '#include "screens/common/kit.h"\n',
            "app/scene.cpp": '#include "screens/dock_list/list.h"\n#include "engine/sdl/frontend/frontend.h"\n',
            "engine/sdl/frontend/frontend.h": '#include "engine/node.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertIn("no folder cycle", out)

    def test_the_services_navigation_cycle_is_reported_with_both_sites(self):
        code, out = run({
            "engine/node.h": "",
            "navigation/menu.h": '#include "engine/node.h"\n',
            "navigation/startup/splash.h": '#include "services/permissions.h"\n',
            "services/permissions.h": '#include "engine/node.h"\n\n#include "navigation/menu.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("folder cycle: navigation <-> services", out)
        self.assertIn("navigation -> services at src/navigation/startup/splash.h:1", out)
        self.assertIn("services -> navigation at src/services/permissions.h:3", out)

    def test_a_cycle_between_two_screen_folders_is_reported(self):
        code, out = run({
            "screens/header/header.h": '#include "screens/main_map/main_menu.h"\n',
            "screens/main_map/main_menu.h": '#include "screens/header/header.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("folder cycle: screens/header <-> screens/main_map", out)

    def test_includes_against_the_order_are_reported(self):
        cases = [
            # A subsystem on platform code, siblings on each other, the platform on a subsystem.
            ("mapview/tile_source.cpp", '#include "engine/sdl/services/image_codec.h"\n', "engine/sdl is not below it"),
            ("skin/app_skin.h", '#include "localisation/translate.h"\n', "localisation is not below it"),
            ("engine/sdl/frontend/walk.cpp", '#include "catalogue/docks.h"\n', "builds on engine, engine/testing only"),
            ("engine/node.h", '#include "app/scene.h"\n', "app is not below it"),
        ]
        for name, text, reason in cases:
            with self.subTest(name=name):
                target = text.split('"')[1]
                code, out = run({name: text, target: ""})
                self.assertEqual(code, 1, out)
                self.assertIn(f"src/{name}:1:", out)
                self.assertIn(reason, out)

    def test_a_folder_outside_every_layer_fails(self):
        code, out = run({"gadgets/gadget.h": '#include "engine/node.h"\n', "engine/node.h": ""})
        self.assertEqual(code, 1)
        self.assertIn("no layer for folder src/gadgets", out)


if __name__ == "__main__":
    unittest.main()
