"""The window itself and the ways out of the fight."""

import os
import subprocess
import unittest

from e2e import wine
from e2e.display import park_pointer
from e2e.harness import Game, GameTestCase
from e2e.paths import EXE
from e2e.waiting import TIMEOUT

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows")


class WindowTest(GameTestCase):
    def test_window_is_1000_by_700_and_titled(self):
        game = self.start_game()
        self.assertEqual(game.geometry()[2:], (1000, 700))
        self.assertEqual(game.title(), "Punching Game")

    def test_escape_or_a_close_request_in_the_fight_exits_with_status_0(self):
        ways = {"Escape": lambda game: game.key("Escape"), "close request": Game.close}
        for name, leave in ways.items():
            with self.subTest(way=name):
                park_pointer(self.xvfb)
                game = self.start_game()
                try:
                    game.to_fight()
                    leave(game)
                    self.assertEqual(game.wait_exit(), 0)
                finally:
                    game.stop()

    # Windows always has a display. Wine without one leaves the Windows build without OpenGL,
    # and SFML's GL loader then calls a function it never got.
    @unittest.skipIf(wine.WINE, "the Linux build's case")
    def test_without_a_display_one_line_on_stderr_names_the_cause(self):
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        result = subprocess.run([EXE], cwd=self.workdir, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=TIMEOUT)
        lines = result.stderr.decode(errors="replace").splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("DISPLAY", lines[0])
        self.assertEqual(result.stdout, b"")
        self.assertNotEqual(result.returncode, 0)
