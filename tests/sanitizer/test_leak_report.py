# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The sanitizer build's leak check, as every case of it meets it: a program that opens a window
like the game's and draws a fight frame exits cleanly, whatever the GL driver keeps until exit,
and the same program leaving one fighter behind fails with the leak named."""

import os
import subprocess
import unittest

PROGRAM = os.environ["PUNCHING_GAME_LEAKING_FIGHT"]
# The status that the sanitizer environment gives a process whose leak check found something.
LEAK_STATUS = 86


class LeakReportTest(unittest.TestCase):
    def test_only_the_games_own_leak_fails(self):
        for args, status in (([], 0), (["--leak"], LEAK_STATUS)):
            with self.subTest(args=args):
                result = subprocess.run([PROGRAM, *args], capture_output=True, text=True,
                                        cwd=os.environ["PUNCHING_GAME_SOURCE"], timeout=120)
                self.assertEqual(result.returncode, status, result.stderr)
                if status:
                    self.assertRegex(result.stderr, r"Direct leak of \d+ byte\(s\) in 1 object")
                    self.assertIn("LeakingFight.cpp", result.stderr)
                    self.assertNotIn("Indirect leak", result.stderr)
                else:
                    self.assertNotIn("LeakSanitizer", result.stderr)


if __name__ == "__main__":
    unittest.main()
