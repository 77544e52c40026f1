# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The whole game: from the menu through the character select screen to a knock-out."""

import time

from harness.frames import FrameKeeper, bar_length
from harness.game import GameTestCase
from harness.layout import (BAR_BACKGROUND, BAR_ROW, BAR_WIDTH, CORNER, DARK_BLUE, DARK_RED, FIGHT,
                        LEG_ROW, MENU_BACKGROUND, PLAYER1_BAR, PLAYER2_BAR, SELECT_BACKGROUND,
                        TORSOS_AT_START)
from harness.waiting import TIMEOUT, poll

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows")

# Player 1 stops walking at this distance between the two x positions: inside a right-facing
# punch's reach (less than 125) with room for the walk that goes on until the key-up lands.
STRIKE_DISTANCE = 95


def fighter_xs(frame):
    """Both fighters' x positions, from the left edge of their first leg (x + 10)."""
    first = {}
    for x in range(frame.size[0]):
        colour = frame(x, LEG_ROW)
        if colour in (DARK_BLUE, DARK_RED) and colour not in first:
            first[colour] = x - 10
    return first.get(DARK_BLUE), first.get(DARK_RED)


def gap(frame):
    one, two = fighter_xs(frame)
    return two - one


def healths(frame):
    """Both fighters' health, read from the length of the green fill of their bars."""
    return tuple(bar_length(frame, left) * 100 / BAR_WIDTH for left in (PLAYER1_BAR, PLAYER2_BAR))


class FlowTest(GameTestCase):
    def test_menu_select_fight_knock_out_exit(self):
        game = self.start_game()
        frames = FrameKeeper(game)
        frames.wait_pixels({CORNER: MENU_BACKGROUND})
        game.click(500, 310)
        frames.wait_pixels({CORNER: SELECT_BACKGROUND})
        game.click(*FIGHT)
        frame = frames.wait_pixels(TORSOS_AT_START)
        self.assertEqual(fighter_xs(frame), (200, 700))
        self.assertEqual(healths(frame), (100, 100))

        landed = clicks = 0
        deadline = time.monotonic() + 6 * TIMEOUT
        while landed < 10:
            self.assertLess(time.monotonic(), deadline, f"only {landed} punches landed")
            self.assertTrue(game.running(), f"the game ended after {landed} punches")
            frame = frames.pixels()
            self.assertEqual(healths(frame), (100, 100 - 10 * landed))
            if gap(frame) > STRIKE_DISTANCE:
                game.key_down("d")
                try:
                    poll(lambda: gap(frames.pixels()) <= STRIKE_DISTANCE,
                         what="player 1 to walk up")
                finally:
                    game.key_up("d")
            # Never twice on the same spot: a move to where the pointer already is stalls.
            clicks += 1
            game.click(500, 300 + clicks % 2)
            # A click within the cooldown of the last punch, or while player 2 still slides
            # away, does not land; then the distance is looked at again and the click repeated.
            try:
                poll(lambda: healths(frames.pixels())[1] < 100 - 10 * landed, timeout=1)
            except AssertionError:
                continue
            landed += 1
        self.assertEqual(game.wait_exit(), 0)
        # The knock-out frame, the last one shown: player 2's bar empty, player 1's full.
        last = frames.pixels()
        self.assertEqual(healths(last), (100, 0))
        self.assertEqual(last(PLAYER2_BAR, BAR_ROW), BAR_BACKGROUND)
