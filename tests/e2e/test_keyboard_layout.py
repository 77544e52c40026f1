# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The keys on another keyboard layout: the walking keys follow it, the menu's keys stay in their
place. The Linux build's suite: Windows has the scancode of a key from the keyboard, but Wine makes
it up from the character that X gives the key, so under Wine the menu's keys follow the layout
as well."""

from Xlib import XK

from harness.frames import torso_left
from harness.game import GameTestCase
from harness.layout import (BLUE, CORNER, FIGHT, MENU_BACKGROUND, SELECT_BACKGROUND,
                        TORSOS_AT_START)
from harness.waiting import poll


def swap_keys(x, first, second):
    """Lets two keys type each other's characters, as another layout would; the keys
    themselves stay where they are."""
    codes = [x.keysym_to_keycode(XK.string_to_keysym(name)) for name in (first, second)]
    symbols = [x.get_keyboard_mapping(code, 1)[0] for code in codes]
    x.change_keyboard_mapping(codes[0], [symbols[1]])
    x.change_keyboard_mapping(codes[1], [symbols[0]])
    x.sync()


class KeyboardLayoutTest(GameTestCase):
    def test_walking_keys_follow_the_layout_and_menu_keys_stay_in_their_place(self):
        # A layout on which the 1 and 3 keys, and the A and D keys, type each other's
        # characters. The key in 1's place still chooses LOCAL FIGHT; the key that types "a",
        # in D's place, walks player 1 left.
        swap_keys(self.xvfb.x, "1", "3")
        swap_keys(self.xvfb.x, "a", "d")
        game = self.start_game()
        game.wait_pixels({CORNER: MENU_BACKGROUND})
        game.key("3")
        game.wait_pixels({CORNER: SELECT_BACKGROUND})
        game.click(*FIGHT)
        game.wait_pixels(TORSOS_AT_START)
        game.key_down("a")
        try:
            poll(lambda: (torso_left(game.pixels(), BLUE) or 200) < 150,
                 what="player 1 to walk left")
        finally:
            game.key_up("a")
        self.leave_cleanly(game)
