# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The window itself and the ways out of the fight."""

from harness.display import park_pointer
from harness.game import Game, GameTestCase

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows", "arm64")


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
