# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""punching-game.exe hardened as Windows expects: high-entropy ASLR and DEP in its PE header, and
the stack protector, whose handler it links."""

import os
import subprocess
import unittest

from windows import hardening

EXE = os.environ.get("PUNCHING_GAME_EXE", "")


class HardeningTest(unittest.TestCase):
    def test_its_header_asks_for_high_entropy_aslr_and_dep(self):
        hardening.check_aslr_and_dep(self, EXE)

    def test_it_is_built_with_the_stack_protector(self):
        hardening.check_stack_protector(self, EXE)
        # As linked, before stripping: the handler by its name.
        symbols = subprocess.run([hardening.OBJDUMP, "-t", EXE], check=True, capture_output=True,
                                 text=True).stdout
        self.assertRegex(symbols, r" __stack_chk_fail\n")
