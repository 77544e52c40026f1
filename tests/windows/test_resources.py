# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What Explorer, shortcuts, Properties and the Windows loader read from punching-game.exe: its
icon, its version details and its manifest, read back from the built file."""

import os
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image

from windows import resources

EXE = os.environ.get("PUNCHING_GAME_EXE", "")
SOURCE = os.environ.get("PUNCHING_GAME_SOURCE", "")
VERSION = os.environ.get("PUNCHING_GAME_VERSION", "")

ICON_SIZES = {16, 24, 32, 48, 64, 256}
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
DPI_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def check_resources(test, exe):
    """The icon group, the version and the manifest are there (also after stripping)."""
    found = resources.listing(exe)
    for kind, name in ((resources.ICON_GROUP, "1"), (resources.VERSION, "1"),
                       (resources.MANIFEST, "1")):
        with test.subTest(resource=kind):
            test.assertIn((kind, name), found)


def check_version(test, exe, original_filename):
    """The version details that Properties > Details shows: the project's version, the game's
    name, the file's own name and a description."""
    test.assertIn((resources.VERSION, "1"), resources.listing(exe), "no version details")
    file_version, product_version, strings = resources.version_info(exe)
    expected = tuple(int(part) for part in VERSION.split(".")) + (0,)
    test.assertEqual(file_version, expected)
    test.assertEqual(product_version, expected)
    test.assertEqual(strings.get("ProductName"), "Punching Game")
    test.assertEqual(strings.get("FileVersion"), VERSION)
    test.assertEqual(strings.get("ProductVersion"), VERSION)
    test.assertEqual(strings.get("OriginalFilename"), original_filename)
    test.assertTrue(strings.get("FileDescription"))


class ResourcesTest(unittest.TestCase):
    def test_it_holds_an_icon_group_a_version_and_a_manifest(self):
        check_resources(self, EXE)

    def test_icon_has_every_size_drawn_as_the_desktop_icon(self):
        images = resources.icon_images(EXE)
        self.assertEqual(set(images), ICON_SIZES)
        # Each size is the desktop's icon of that size, pixel for pixel: drawn for it, not scaled.
        for size in sorted(ICON_SIZES):
            with self.subTest(size=size):
                path = os.path.join(SOURCE, "assets", "icons", f"punching-game-{size}.png")
                with Image.open(path) as png:
                    self.assertEqual(images[size].tobytes(), png.convert("RGBA").tobytes())

    def test_version_is_the_projects(self):
        check_version(self, EXE, "punching-game.exe")

    def test_manifest(self):
        root = ElementTree.fromstring(resources.manifest(EXE))
        self.assertEqual(root.tag, ASM_V1 + "assembly")
        supported = [element.get("Id")
                     for element in root.iter(COMPATIBILITY + "supportedOS")]
        self.assertEqual(supported, [WINDOWS_10_AND_11])
        levels = [element.get("level")
                  for element in root.iter(ASM_V3 + "requestedExecutionLevel")]
        self.assertEqual(levels, ["asInvoker"])
        dependencies = [(element.get("name"), element.get("version"),
                         element.get("publicKeyToken"))
                        for element in root.iter(ASM_V1 + "assemblyIdentity")]
        self.assertEqual(dependencies,
                         [("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df")])
        awareness = [element.text for element in root.iter(DPI_2016 + "dpiAwareness")]
        self.assertEqual(awareness, ["PerMonitorV2, PerMonitor"])


if __name__ == "__main__":
    unittest.main()
