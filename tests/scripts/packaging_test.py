"""The desktop integration as a distribution checks it: the AppStream metainfo and the desktop file
pass their validators, name each other and the icon, and the release they state is the project's
version, as is debian/changelog's; the icon theme has every size, each the size its folder says."""
import pathlib
import re
import struct
import subprocess
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
LINUX = ROOT / "packaging" / "linux"
APP_ID = "example.brelmo.Brelmo"
METAINFO = LINUX / f"{APP_ID}.metainfo.xml"
DESKTOP = LINUX / f"{APP_ID}.desktop"


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout + done.stderr


def project_version():
    return re.search(r"project\(Brelmo VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


class Packaging(unittest.TestCase):
    def test_the_validators_pass(self):
        for command in (["appstreamcli", "validate", "--no-net", str(METAINFO)],
                        ["appstream-util", "validate-relax", "--nonet", str(METAINFO)],
                        ["desktop-file-validate", str(DESKTOP)]):
            with self.subTest(command=command[0]):
                code, output = run(*command)
                self.assertEqual(code, 0, output)
                self.assertNotRegex(output, r"(?m)^[EW]: ", output)

    def test_the_files_name_each_other_and_state_the_projects_version(self):
        metainfo = METAINFO.read_text(encoding="utf-8")
        self.assertIn(f"<id>{APP_ID}</id>", metainfo)
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', metainfo)
        self.assertIn(f"\nIcon={APP_ID}\n", DESKTOP.read_text(encoding="utf-8"))
        newest = re.search(r'<release version="([^"]+)"', metainfo).group(1)
        changelog = re.match(r"brelmo \(([^)]+)\)", (ROOT / "debian" / "changelog").read_text()).group(1)
        self.assertEqual(newest, project_version())
        self.assertEqual(changelog, project_version())

    def test_the_icon_theme_has_every_size_and_a_scalable_icon(self):
        hicolor = LINUX / "icons" / "hicolor"
        for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
            with self.subTest(size=size):
                png = (hicolor / f"{size}x{size}" / "apps" / f"{APP_ID}.png").read_bytes()
                self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", png[16:24]), (size, size))
        svg = (hicolor / "scalable" / "apps" / f"{APP_ID}.svg").read_text(encoding="utf-8")
        self.assertRegex(svg, r'<svg [^>]*viewBox="0 0 360 360"')


if __name__ == "__main__":
    unittest.main()
