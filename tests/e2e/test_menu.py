# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The main menu: its look, its buttons and keys, and the ways out of the game."""

import contextlib
import time

from Xlib import X

from harness.display import park_pointer
from harness.game import GameTestCase
from harness.layout import (CORNER, MENU_BACKGROUND, MENU_BUTTON, MENU_BUTTON_HOVER, MENU_BUTTONS,
                        SELECT_BACKGROUND, button_colours)
from harness.waiting import TIMEOUT

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows", "arm64")


def buttons(lit=None):
    return button_colours(MENU_BUTTONS, lit)


def leave_and_watch(game, leave, timeout=TIMEOUT):
    """Does `leave`, then samples the window's corner pixel until the game exits; returns the
    colours seen there."""
    root = game.xvfb.x.screen().root
    left, top, _, _ = game.geometry()
    leave(game)
    seen = set()
    deadline = time.monotonic() + timeout
    while game.running():
        if time.monotonic() > deadline:
            raise AssertionError(f"the game did not exit within {timeout:.0f} s")
        data = root.get_image(left + CORNER[0], top + CORNER[1], 1, 1, X.ZPixmap,
                              0xFFFFFFFF).data
        seen.add((data[2], data[1], data[0]))
        time.sleep(0.002)
    return seen


class MainMenuTest(GameTestCase):
    @contextlib.contextmanager
    def menu(self):
        """A game of its own for one case, gone before the next case starts its own."""
        game = self.open_menu()
        try:
            yield game
        finally:
            game.stop()
            park_pointer(self.xvfb)

    def test_background_and_buttons(self):
        game = self.open_menu()
        game.wait_pixels({(990, 690): MENU_BACKGROUND, (500, 350): MENU_BACKGROUND,
                          (500, 430): MENU_BACKGROUND, (649, 499): MENU_BUTTON,
                          (650, 499): MENU_BACKGROUND, (649, 500): MENU_BACKGROUND})
        game.screenshot("menu")

    def test_buttons_light_up_on_their_half_open_bounds(self):
        game = self.open_menu()
        # Pointer position, the button lit there (None: none).
        cases = [((350, 280), "localFightButton"), ((650, 300), None),
                 ((649, 339), "localFightButton"), ((400, 340), None),
                 ((500, 390), "onlineFightButton"), ((500, 350), None),
                 ((500, 470), "exitButton"), ((500, 430), None), ((349, 470), None),
                 ((350, 499), "exitButton"), ((500, 500), None)]
        for pointer, lit in cases:
            with self.subTest(pointer=pointer):
                # From another button lit first, so that the frame asked for is a new one.
                other = "onlineFightButton" if lit != "onlineFightButton" else "exitButton"
                game.move(*MENU_BUTTONS[other][0])
                game.wait_pixels(buttons(lit=other))
                game.move(*pointer)
                game.wait_pixels(buttons(lit=lit))

    def test_ways_out_end_with_status_0_and_show_nothing_more(self):
        ways = {
            "key 2": lambda game: game.key("2"),
            "key 3": lambda game: game.key("3"),
            "click on EXIT": lambda game: game.click(500, 470),
            "click on EXIT's first pixel": lambda game: game.click(350, 440),
            "click on ONLINE FIGHT": lambda game: game.click(500, 390),
            "close request": lambda game: game.close(),
        }
        for name, leave in ways.items():
            with self.subTest(way=name), self.menu() as game:
                seen = leave_and_watch(game, leave)
                self.assertEqual(game.wait_exit(), 0)
                self.assertNotIn(SELECT_BACKGROUND, seen)

    def test_local_fight_leads_to_character_select(self):
        ways = {
            "key 1": lambda game: game.key("1"),
            "click on LOCAL FIGHT": lambda game: game.click(500, 310),
            "click on its first pixel": lambda game: game.click(350, 280),
            "click on its last pixel": lambda game: game.click(649, 339),
        }
        for name, choose in ways.items():
            with self.subTest(way=name), self.menu() as game:
                choose(game)
                game.wait_pixel(*CORNER, SELECT_BACKGROUND)

    def test_other_input_does_nothing(self):
        clicks = [((500, 340), 1), ((500, 359), 1), ((500, 420), 1), ((500, 439), 1),
                  ((650, 300), 1), ((400, 340), 1), ((349, 470), 1), ((500, 500), 1),
                  ((500, 310), 3), ((500, 310), 2), ((500, 470), 3), ((500, 470), 2)]
        inputs = [(f"button {button} at {point}",
                   lambda game, p=point, b=button: game.click(*p, button=b))
                  for point, button in clicks]
        # Keypad digits are other keys than the main row's.
        inputs += [(f"key {key}", lambda game, k=key: game.key(k))
                   for key in ("Escape", "Return", "space", "KP_1", "KP_2", "KP_3", "4")]
        game = None
        for name, send in inputs:
            with self.subTest(input=name):
                if game is None:
                    game = self.open_menu()
                try:
                    send(game)
                    game.assert_live(MENU_BUTTONS, "onlineFightButton", MENU_BACKGROUND)
                except BaseException:
                    # Gone off the menu: the next input gets a fresh game.
                    game.stop()
                    park_pointer(self.xvfb)
                    game = None
                    raise
        game = game or self.open_menu()
        game.key("1")
        game.wait_pixel(*CORNER, SELECT_BACKGROUND)

    def test_after_a_resize_a_click_on_the_drawn_exit_exits(self):
        # Window size, a pixel of the stretched EXIT button clear of its label, a point on it
        # that lies outside the button's rectangle at the original size.
        cases = [((1250, 700), (800, 445), (750, 470)), ((500, 350), (180, 225), (250, 235))]
        for size, probe, point in cases:
            with self.subTest(size=size), self.menu() as game:
                game.resize(*size)
                # The scene is stretched over the new size: the game has taken the resize.
                game.wait_pixels({probe: MENU_BUTTON, (size[0] - 5, size[1] - 5): MENU_BACKGROUND})
                game.move(*point)
                game.wait_pixel(*probe, MENU_BUTTON_HOVER)
                # A pixel aside: a move to where the pointer already is stalls xdotool.
                game.click(point[0] + 1, point[1])
                self.assertEqual(game.wait_exit(), 0)
