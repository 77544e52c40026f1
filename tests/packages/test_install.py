# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""`cmake --install` into a scratch prefix, in the layout the build was configured for (the
GNUInstallDirs folders and the game's own, as a distribution sets them), the folders its
launcher, desktop entry and manual page name, the licences of what the build holds, and the
installed game started by its desktop entry's command from the home folder, as a player types it
in a terminal."""

import os
import subprocess

from PIL import Image

from harness.game import GameTestCase
from packages.desktop_entry import command_line, desktop_entry
from packages.licences import check_game_licence, licence_names, paragraphs
from packages.manifest import ICON_SIZES
from packages.manual_page import italic_paths
from packages.playing import home_folder, play_through

BUILD = os.environ["PUNCHING_GAME_BUILD"]
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
# The install folders the build was configured with, each relative to the prefix.
FOLDERS = {name: os.environ.get(f"PUNCHING_GAME_{name}", default) for name, default in (
    ("BINDIR", "bin"), ("PROGRAMDIR", "libexec/punching-game"), ("DATADIR", "share/punching-game"),
    ("SHAREDIR", "share"), ("MANDIR", "share/man"), ("DOCDIR", "share/doc/punching-game"))}
SYSTEM_SFML = os.environ.get("PUNCHING_GAME_SYSTEM_SFML") == "1"
DEBIAN = os.environ.get("PUNCHING_GAME_DEBIAN") == "1"
# The font file that the installed assets/arial.ttf links to, where the build names one.
SYSTEM_FONT = os.environ.get("PUNCHING_GAME_SYSTEM_FONT", "")

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")


class InstallTest(GameTestCase):
    def setUp(self):
        super().setUp()
        absolute = [name for name, folder in FOLDERS.items() if os.path.isabs(folder)]
        if absolute:
            self.skipTest(f"the build installs outside its prefix ({', '.join(absolute)} "
                          "absolute): no scratch prefix can hold it")

    def test_installed_game_starts_from_any_folder(self):
        # Characters that the desktop entry must quote or escape.
        prefix = os.path.join(self.workdir, "prefix with 100% $pace")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        files = sorted(os.path.relpath(os.path.join(root, name), prefix)
                       for root, _, names in os.walk(prefix) for name in names)
        share, data = FOLDERS["SHAREDIR"], FOLDERS["DATADIR"]
        icons = {size: f"{share}/icons/hicolor/{size}x{size}/apps/punching-game.png"
                 for size in ICON_SIZES}
        manual = f"{FOLDERS['MANDIR']}/man6/punching-game.6" + (".gz" if DEBIAN else "")
        self.assertEqual(files, sorted([
            f"{FOLDERS['BINDIR']}/punching-game",
            f"{FOLDERS['PROGRAMDIR']}/punching-game",
            f"{FOLDERS['PROGRAMDIR']}/punching-game-file-dialog",
            f"{share}/applications/punching-game.desktop",
            f"{FOLDERS['DOCDIR']}/copyright",
            *([f"{FOLDERS['DOCDIR']}/changelog.gz"] if DEBIAN else []),
            *icons.values(),
            manual,
            f"{data}/assets/arena.png",
            f"{data}/assets/arial.ttf",
        ]))

        for size, path in icons.items():
            with self.subTest(icon=path), Image.open(os.path.join(prefix, path)) as icon:
                self.assertEqual((icon.format, icon.size), ("PNG", (size, size)))
        font = os.path.join(prefix, data, "assets", "arial.ttf")
        if SYSTEM_FONT:
            self.assertEqual(os.readlink(font), SYSTEM_FONT)
        else:
            self.assertFalse(os.path.islink(font))
        with open(os.path.join(prefix, FOLDERS["DOCDIR"], "copyright"), encoding="utf-8") as f:
            check_build_licences(self, f.read())

        data = os.path.join(prefix, data)
        entry = desktop_entry(os.path.join(prefix, share, "applications/punching-game.desktop"))
        self.assertEqual(entry["Path"], data)
        # Written for the prefix installed to, not the one the build was configured for.
        self.assertEqual(italic_paths(os.path.join(prefix, manual)), [
            data, data + "/assets/",
            os.path.join(prefix, FOLDERS["PROGRAMDIR"], "punching-game-file-dialog")])
        argv = command_line(entry["Exec"])
        self.assertEqual(argv, [os.path.join(prefix, FOLDERS["BINDIR"], "punching-game")])
        home = home_folder(self)
        play_through(self, self.start_game(argv=argv, cwd=home, env={"HOME": home}))


def check_build_licences(test, document):
    """The licences of what this build holds: SFML's and its parts' where the fetched SFML is
    built in, the stb_image and QOI headers as the system has them where the system's SFML is
    linked; the picture decoders either way."""
    parts = {p["Files"]: p for p in paragraphs(document) if "Files" in p}
    expected = {"Expat", "OFL-1.1", "IJG", "BSD-2-clause", "Zlib"}
    if SYSTEM_SFML:
        decoders = [files for files in parts if files.endswith(("/stb_image.h", "/qoi.h"))]
        test.assertEqual(len(decoders), 2, "the system's stb_image.h and qoi.h")
        for files in decoders:
            with test.subTest(files=files):
                # As the system has them, the path without its leading slash.
                test.assertTrue(os.path.isfile("/" + files))
                test.assertIn("from the system's", parts[files]["Comment"].replace("\n", " "))
        test.assertFalse([files for files in parts if files.startswith("SFML/")])
    else:
        test.assertIn("SFML/extlibs/headers/stb_image/*", parts)
        test.assertIn("SFML/extlibs/headers/qoi/*", parts)
        expected |= {"Apache-2.0", "WTFPL", "Khronos", "FTL", "MIT-Modern-Variant"}
    test.assertEqual(licence_names(test, document), expected)
    if not SYSTEM_SFML and not DEBIAN:
        # The Apache licence in full: not every system has a copy.
        test.assertIn("TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION", document)
    check_game_licence(test, document)
