# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The Windows zip as a player unpacks it, which needs no Wine: one folder with the game, its
assets, its README and the licences of all it holds, the runtimes linked into the executable
among them; the executable as hardened as the build's. test_zip.py plays the game from it under
Wine."""

import os
import shutil
import tempfile
import unittest
import zipfile

from packages.licences import check_game_licence
from packages.manifest import package, top_folder
from packages.playing import unpack
from windows import hardening


class ZipLayoutTest(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="punching-game-zip-")
        self.addCleanup(shutil.rmtree, self.workdir, True)

    def test_one_folder_with_the_game_its_assets_and_its_licences(self):
        path = package("ZIP")
        with zipfile.ZipFile(path) as archive:
            top = unpack(self, archive.namelist(), archive.extractall, top_folder(path))
        self.assertEqual(sorted(os.listdir(top)),
                         ["LICENSES.txt", "README.txt", "assets", "punching-game.exe"])
        self.assertEqual(sorted(os.listdir(os.path.join(top, "assets"))),
                         ["arena.png", "arial.ttf"])
        with open(os.path.join(top, "LICENSES.txt"), encoding="utf-8") as f:
            licences = f.read()
        # The runtimes and picture decoders linked into the executable, beside what the Linux
        # archive lists too.
        for licence in ("Zlib", "FTL", "MIT-Modern-Variant", "IJG", "BSD-2-clause", "ZPL-2.1",
                        "Lucent", "Keith-Marshall", "BSD-3-clause-Lockless", "GPL-3",
                        "GCC-exception-3.1"):
            with self.subTest(licence=licence):
                self.assertIn(f"\nLicense: {licence}\n ", licences)
        check_game_licence(self, licences)

    def test_its_executable_is_hardened(self):
        # Stripped: the stack protector shows by its handler's message.
        path = package("ZIP")
        with zipfile.ZipFile(path) as archive:
            exe = archive.extract(f"{top_folder(path)}/punching-game.exe", self.workdir)
        hardening.check_aslr_and_dep(self, exe)
        hardening.check_stack_protector(self, exe)
