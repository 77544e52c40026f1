"""The portable Linux archive, unpacked into a folder whose path has a space and non-ASCII
letters, and started through its launcher from another working directory."""

import os
import tarfile

from harness.game import GameTestCase
from packages.licences import check_game_licence
from packages.manifest import package, top_folder
from packages.playing import play_through, unpack

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")


class TarballTest(GameTestCase):
    def test_unpacked_anywhere_it_starts_through_its_launcher(self):
        path = package("TGZ")
        with tarfile.open(path) as archive:
            top = unpack(self, archive.getnames(), archive.extractall, top_folder(path))
        self.assertEqual(sorted(os.listdir(top)),
                         ["LICENSES.txt", "README.txt", "assets", "bin", "punching-game"])
        with open(os.path.join(top, "LICENSES.txt"), encoding="utf-8") as f:
            check_game_licence(self, f.read())
        elsewhere = os.path.join(self.workdir, "elsewhere")
        os.mkdir(elsewhere)
        play_through(self, self.start_game(argv=[os.path.join(top, "punching-game")],
                                           cwd=elsewhere))
