"""The Windows zip, unpacked as a player would unpack it, and the game started under Wine from the
unpacked folder, its working directory, as double-clicking it in that folder starts it."""

import os
import zipfile

from e2e.harness import GameTestCase
from packages.manifest import package, top_folder
from packages.playing import play_through, unpack

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("windows",)


class ZipTest(GameTestCase):
    def test_unpacked_it_starts_from_its_folder(self):
        path = package("ZIP")
        with zipfile.ZipFile(path) as archive:
            top = unpack(self, archive.namelist(), archive.extractall, top_folder(path))
        self.assertEqual(sorted(os.listdir(top)),
                         ["LICENSES.txt", "README.txt", "assets", "punching-game.exe"])
        with open(os.path.join(top, "LICENSES.txt"), encoding="utf-8") as f:
            licences = f.read()
        # The runtimes and picture decoders linked into the executable, beside what the Linux
        # archive lists too.
        for licence in ("Zlib", "FTL", "MIT-Modern-Variant", "IJG", "BSD-2-clause", "ZPL-2.1",
                        "Lucent",
                        "Keith-Marshall", "BSD-3-clause-Lockless", "GPL-3", "GCC-exception-3.1"):
            with self.subTest(licence=licence):
                self.assertIn(f"\nLicense: {licence}\n ", licences)
        play_through(self, self.start_game(argv=[os.path.join(top, "punching-game.exe")],
                                           cwd=top))
