# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The portable Linux archive's programs on the oldest system they are for, Debian 12: they ask
glibc and libstdc++ for no symbol newer than that has. An archive built on a newer release needs
that release's; there this suite skips, as players' archives are built on Debian 12."""

import os
import re
import shutil
import tempfile
import unittest

from packages.test_tarball import PROGRAMS, readelf, unpacked

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")

# The newest versions of their symbols that Debian 12 has: glibc 2.36, GCC 12's libstdc++.
OLDEST_SYMBOL_VERSIONS = {"GLIBC": (2, 36), "GLIBCXX": (3, 4, 30)}


def version(text):
    return tuple(int(part) for part in text.split("."))


class TarballSymbolsTest(unittest.TestCase):
    def setUp(self):
        glibc = os.confstr("CS_GNU_LIBC_VERSION").split()[-1]
        if version(glibc) > OLDEST_SYMBOL_VERSIONS["GLIBC"]:
            self.skipTest(f"built with glibc {glibc}, newer than Debian 12's")
        self.workdir = tempfile.mkdtemp(prefix="punching-game-tarball-")
        self.addCleanup(shutil.rmtree, self.workdir, True)

    def test_its_programs_ask_for_no_symbol_newer_than_debian_12_has(self):
        top = unpacked(self)
        for program in PROGRAMS:
            needed = re.findall(r"Name: (GLIBC|GLIBCXX)_([0-9.]+)",
                                readelf("--version-info", os.path.join(top, program)))
            self.assertTrue(needed, program)
            for library, number in needed:
                with self.subTest(program=program, symbols=f"{library}_{number}"):
                    self.assertLessEqual(version(number), OLDEST_SYMBOL_VERSIONS[library])
