"""The whole game: from the menu through the character select screen to a knock-out."""

import time

from e2e.harness import (BAR_BACKGROUND, BAR_FILL, BLUE, DARK_BLUE, DARK_RED, MENU_BACKGROUND,
                         RED, SELECT_BACKGROUND, TIMEOUT, FrameKeeper, GameTestCase, poll)

LEG_ROW = 570  # crosses both legs of both fighters and nothing else
BAR_ROW = 52
BARS = (80, 620)  # left ends of player 1's and player 2's health bars
# Player 1 stops walking at this distance between the two x positions: inside a right-facing
# punch's reach (less than 125) with room for the walk that goes on until the key-up lands.
STRIKE_DISTANCE = 95


def fighter_xs(at):
    """Both fighters' x positions, from the left edge of their first leg (x + 10)."""
    first = {}
    for x in range(at.size[0]):
        colour = at(x, LEG_ROW)
        if colour in (DARK_BLUE, DARK_RED) and colour not in first:
            first[colour] = x - 10
    return first.get(DARK_BLUE), first.get(DARK_RED)


def gap(at):
    one, two = fighter_xs(at)
    return two - one


def healths(at):
    """Both fighters' health, read from the length of the green fill of their bars."""
    return tuple(sum(at(x, BAR_ROW) == BAR_FILL for x in range(left, left + 300)) / 3
                 for left in BARS)


class FlowTest(GameTestCase):
    def test_menu_select_fight_knock_out_exit(self):
        game = self.start_game()
        frames = FrameKeeper(game)
        frames.wait_pixels({(10, 10): MENU_BACKGROUND})
        game.click(500, 310)
        frames.wait_pixels({(10, 10): SELECT_BACKGROUND})
        game.click(500, 577)
        at = frames.wait_pixels({(227, 500): BLUE, (727, 500): RED})
        self.assertEqual(fighter_xs(at), (200, 700))
        self.assertEqual(healths(at), (100, 100))

        landed = clicks = 0
        deadline = time.monotonic() + 6 * TIMEOUT
        while landed < 10:
            self.assertLess(time.monotonic(), deadline, f"only {landed} punches landed")
            self.assertTrue(game.running(), f"the game ended after {landed} punches")
            at = frames.pixels()
            self.assertEqual(healths(at), (100, 100 - 10 * landed))
            if gap(at) > STRIKE_DISTANCE:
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
        self.assertEqual(last(BARS[1], BAR_ROW), BAR_BACKGROUND)
