# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The base class of the suites that pick pictures for the players in the real file dialog and
judge them in the previews and on the fighters' heads."""

import time

from harness.console import arena_lines, load_reports
from harness.game import GameTestCase
from harness.layout import (CORNER, FIGHT, PLAYER1_HEAD, PLAYER2_HEAD, SELECT_BACKGROUND,
                        SELECT_BUTTONS, TORSOS_AT_START)
from harness.pictures import coloured


class PictureTestCase(GameTestCase):
    def choose(self, game, button, path, before_confirming=lambda: None):
        """Picks `path` for a player, sure that the dialog hands over exactly it; returns the
        seconds from the dialog's close to the first frame that shows the screen again."""
        game.click(*button)
        game.dialog.choose_exactly(path, before_confirming)
        closed = time.monotonic()
        # The dialog covered this corner: once it shows again, the game has drawn a frame after
        # loading, or passing over, the file.
        game.wait_pixels({CORNER: SELECT_BACKGROUND})
        return time.monotonic() - closed

    def assert_answering(self, game):
        """The character select screen is still live after a picture."""
        game.assert_live(SELECT_BUTTONS, "player2Button", SELECT_BACKGROUND)

    def fight_and_leave(self, game, faces, tolerance=0):
        """Starts the fight and waits for both heads to show `faces` ({1: colour, 2: colour}),
        each channel off by at most `tolerance`, then leaves with Escape: exit status 0, the
        arena's lines on the console and no report of a failed load."""
        game.click(*FIGHT)
        game.wait_pixels(TORSOS_AT_START)
        game.wait_pixels({**TORSOS_AT_START, **coloured(PLAYER1_HEAD, faces[1]),
                          **coloured(PLAYER2_HEAD, faces[2])}, tolerance=tolerance)
        self.leave_cleanly(game, arena_lines())
        self.assertEqual(load_reports(game), [])
