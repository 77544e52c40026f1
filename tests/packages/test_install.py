# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""`cmake --install` into a scratch prefix, the folders its launcher, desktop entry and manual page
name, and the installed game started by its desktop entry's command from the home folder, as a
player types it in a terminal."""

import os
import subprocess

from PIL import Image

from harness.game import GameTestCase
from packages.desktop_entry import command_line, desktop_entry
from packages.licences import check_game_licence
from packages.manifest import ICON_SIZES
from packages.manual_page import italic_paths
from packages.playing import home_folder, play_through

BUILD = os.environ["PUNCHING_GAME_BUILD"]
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")


class InstallTest(GameTestCase):
    def test_installed_game_starts_from_any_folder(self):
        # Characters that the desktop entry must quote or escape.
        prefix = os.path.join(self.workdir, "prefix with 100% $pace")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        files = sorted(os.path.relpath(os.path.join(root, name), prefix)
                       for root, _, names in os.walk(prefix) for name in names)
        icons = {size: f"share/icons/hicolor/{size}x{size}/apps/punching-game.png"
                 for size in ICON_SIZES}
        self.assertEqual(files, sorted([
            "bin/punching-game",
            "libexec/punching-game/punching-game",
            "libexec/punching-game/punching-game-file-dialog",
            "share/applications/punching-game.desktop",
            "share/doc/punching-game/copyright",
            *icons.values(),
            "share/man/man6/punching-game.6",
            "share/punching-game/assets/arena.png",
            "share/punching-game/assets/arial.ttf",
        ]))

        for size, path in icons.items():
            with self.subTest(icon=path), Image.open(os.path.join(prefix, path)) as icon:
                self.assertEqual((icon.format, icon.size), ("PNG", (size, size)))
        copyright_file = os.path.join(prefix, "share/doc/punching-game/copyright")
        with open(copyright_file, encoding="utf-8") as f:
            licences = f.read()
        # Every part's licence, and the Apache licence in full: not every system has a copy.
        for licence in ("MIT", "SIL-OFL-1.1", "Zlib", "Apache-2.0", "WTFPL", "Khronos", "FTL",
                        "MIT-Modern-Variant"):
            with self.subTest(licence=licence):
                self.assertIn(f"\nLicense: {licence}\n ", licences)
        self.assertIn("TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION", licences)
        check_game_licence(self, licences)

        data = os.path.join(prefix, "share", "punching-game")
        entry = desktop_entry(os.path.join(prefix, "share/applications/punching-game.desktop"))
        self.assertEqual(entry["Path"], data)
        # Written for the prefix installed to, not the one the build was configured for.
        self.assertEqual(italic_paths(os.path.join(prefix, "share/man/man6/punching-game.6")), [
            data, data + "/assets/",
            os.path.join(prefix, "libexec", "punching-game", "punching-game-file-dialog")])
        argv = command_line(entry["Exec"])
        self.assertEqual(argv, [os.path.join(prefix, "bin", "punching-game")])
        home = home_folder(self)
        play_through(self, self.start_game(argv=argv, cwd=home, env={"HOME": home}))
