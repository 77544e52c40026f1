# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The Windows zip, unpacked as a player would unpack it, and the game started under Wine from the
unpacked folder, its working directory, as double-clicking it in that folder starts it. What the
zip holds is test_zip_layout.py's, which needs no Wine."""

import os
import zipfile

from harness.game import GameTestCase
from packages.manifest import package, top_folder
from packages.playing import play_through, unpack

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("windows",)


class ZipTest(GameTestCase):
    def test_unpacked_it_starts_from_its_folder(self):
        path = package("ZIP")
        with zipfile.ZipFile(path) as archive:
            top = unpack(self, archive.namelist(), archive.extractall, top_folder(path))
        play_through(self, self.start_game(argv=[os.path.join(top, "punching-game.exe")],
                                           cwd=top))
