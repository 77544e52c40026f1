# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The character select screen, with portraits picked in the real open-file dialog."""

import os

from harness.display import park_pointer
from harness.game import GameTestCase
from harness.layout import (CHOOSE_P1, CHOOSE_P2, CORNER, FIGHT, LEFT_PREVIEW, PLAYER1_HEAD,
                        PLAYER2_HEAD, RIGHT_PREVIEW, SELECT_BACKGROUND, SELECT_BUTTONS as BUTTONS,
                        SKIN, TORSOS_AT_START, button_colours)
from harness.pictures import TEAL, YELLOW, coloured, make_picture

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows", "arm64")


class CharacterSelectTest(GameTestCase):
    def assert_still_responsive(self, game):
        """After an input the screen went on and is still this one."""
        game.assert_live(BUTTONS, "player2Button", SELECT_BACKGROUND)

    def choose(self, game, button, path):
        game.click(*button)
        game.dialog.choose(path)

    def fight(self, game):
        game.click(*FIGHT)
        game.wait_pixels(TORSOS_AT_START)

    def test_layout_with_no_pictures(self):
        game = self.open_select()
        game.wait_pixels({
            CORNER: SELECT_BACKGROUND, (535, 250): SELECT_BACKGROUND,
            **coloured(LEFT_PREVIEW + RIGHT_PREVIEW, SKIN),
            # Just outside both circles.
            (250, 178): SELECT_BACKGROUND, (820, 322): SELECT_BACKGROUND,
            **button_colours(BUTTONS),
        })

    def test_buttons_light_up_on_their_half_open_bounds(self):
        game = self.open_select()
        # Per button: pointer positions on its first and last pixels, then just past its
        # bottom and right edges. Mapped through the view, the pixel right at a button's right
        # edge (x 320, 890, 635) comes out a hair short of it and still counts as inside, so
        # the right edge is probed a pixel further out.
        cases = {
            "player1Button": ([(100, 360), (319, 424)], [(200, 425), (321, 400)]),
            "player2Button": ([(670, 360), (889, 424)], [(700, 425), (891, 400)]),
            "fightButton": ([(365, 540), (634, 614)], [(400, 615), (636, 560)]),
        }
        for name, (inside, outside) in cases.items():
            # Another button lit first, so that the frame asked for is a new one.
            other = "fightButton" if name != "fightButton" else "player1Button"
            for pointer, lit in [(p, True) for p in inside] + [(p, False) for p in outside]:
                with self.subTest(button=name, pointer=pointer):
                    game.move(*BUTTONS[other][0])
                    game.wait_pixels(button_colours(BUTTONS, other))
                    game.move(*pointer)
                    game.wait_pixels(button_colours(BUTTONS, name if lit else None))

    def test_picture_for_player1_shows_its_centre_square_in_the_left_circle_and_on_the_head(self):
        picture = make_picture(os.path.join(self.workdir, "wide.png"), (300, 200), TEAL,
                               face=True)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, picture)
        game.wait_pixels({**coloured(LEFT_PREVIEW, TEAL), **coloured(RIGHT_PREVIEW, SKIN),
                          CORNER: SELECT_BACKGROUND})
        game.screenshot("select")
        self.fight(game)
        game.wait_pixels({**coloured(PLAYER1_HEAD, TEAL), **coloured(PLAYER2_HEAD, SKIN)})

    def test_picture_for_player2_shows_only_on_the_right(self):
        picture = make_picture(os.path.join(self.workdir, "tall.png"), (200, 300), YELLOW)
        game = self.open_select()
        self.choose(game, CHOOSE_P2, picture)
        game.wait_pixels({**coloured(RIGHT_PREVIEW, YELLOW), **coloured(LEFT_PREVIEW, SKIN)})
        self.fight(game)
        game.wait_pixels({**coloured(PLAYER2_HEAD, YELLOW), **coloured(PLAYER1_HEAD, SKIN)})

    def test_second_choice_replaces_the_first_and_a_cancel_keeps_it(self):
        first = make_picture(os.path.join(self.workdir, "first.png"), (300, 200), TEAL)
        second = make_picture(os.path.join(self.workdir, "second.png"), (200, 300), YELLOW)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, first)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.choose(game, CHOOSE_P1, second)
        game.wait_pixels(coloured(LEFT_PREVIEW, YELLOW))
        game.click(*CHOOSE_P1)
        game.dialog.cancel()
        self.assert_still_responsive(game)
        game.wait_pixels(coloured(LEFT_PREVIEW, YELLOW))
        self.fight(game)
        game.wait_pixels(coloured(PLAYER1_HEAD, YELLOW))

    def test_cancelling_with_no_picture_keeps_the_skin_circle(self):
        game = self.open_select()
        game.click(*CHOOSE_P1)
        game.dialog.cancel()
        self.assert_still_responsive(game)
        game.wait_pixels(coloured(LEFT_PREVIEW, SKIN))
        self.fight(game)
        game.wait_pixels(coloured(PLAYER1_HEAD, SKIN))

    def test_a_file_that_is_no_picture_changes_nothing(self):
        # One that the image filter hides and one that only pretends to be a picture.
        notes = os.path.join(self.workdir, "notes.txt")
        fake = os.path.join(self.workdir, "fake.png")
        for path in (notes, fake):
            with open(path, "w") as f:
                f.write("not a picture\n")
        picture = make_picture(os.path.join(self.workdir, "face.png"), (300, 200), TEAL)
        game = self.open_select()
        for path in (notes, fake):
            with self.subTest(file=os.path.basename(path), before="no picture"):
                # The dialog closing on Return means it handed the file to the game.
                self.choose(game, CHOOSE_P1, path)
                self.assert_still_responsive(game)
                game.wait_pixels(coloured(LEFT_PREVIEW, SKIN))
        self.choose(game, CHOOSE_P1, picture)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        for path in (notes, fake):
            with self.subTest(file=os.path.basename(path), before="a picture"):
                self.choose(game, CHOOSE_P1, path)
                self.assert_still_responsive(game)
                game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.fight(game)
        game.wait_pixels(coloured(PLAYER1_HEAD, TEAL))

    def test_fight_without_pictures_starts_with_plain_heads(self):
        game = self.open_select()
        self.fight(game)
        game.wait_pixels({**coloured(PLAYER1_HEAD, SKIN), **coloured(PLAYER2_HEAD, SKIN)})

    def test_other_buttons_and_keys_do_nothing(self):
        game = self.open_select()
        inputs = [("right click", FIGHT, 3), ("middle click", FIGHT, 2),
                  ("right click", CHOOSE_P1, 3), ("middle click", CHOOSE_P2, 2)]
        for what, point, button in inputs:
            with self.subTest(input=what, at=point):
                game.click(*point, button=button)
                self.assert_still_responsive(game)
                self.assertIsNone(game.dialog.window())
        for key in ("Return", "space", "1", "3", "ctrl+Return"):
            with self.subTest(key=key):
                game.key(key)
                self.assert_still_responsive(game)
        self.fight(game)

    def test_ways_out_end_with_status_0(self):
        ways = {"Escape": lambda game: game.key("Escape"),
                "close request": lambda game: game.close()}
        for name, leave in ways.items():
            with self.subTest(way=name):
                game = self.open_select()
                leave(game)
                self.assertEqual(game.wait_exit(), 0)
                park_pointer(self.xvfb)

    def test_escape_after_a_dialog_still_ends_with_status_0(self):
        picture = make_picture(os.path.join(self.workdir, "face.png"), (300, 200), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, picture)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.leave_cleanly(game)
