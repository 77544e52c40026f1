# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Broken or missing asset files: the game reports them on the console and plays on without them."""

import os
import random
import subprocess

from PIL import Image

from harness.console import ARENA_ERROR, FONT_ERROR, arena_lines, load_reports
from harness.display import park_pointer
from harness.game import GameTestCase
from harness.layout import (BLACK, CORNER, FIGHT, MENU_BACKGROUND, MENU_BUTTON, MENU_BUTTONS,
                        MENU_LOCAL_FIGHT_BOX, SELECT_BACKGROUND, TORSOS_AT_START)
from harness.pictures import coloured

OLIVE = (120, 140, 40)

# Points of the fight that neither fighter nor health bar covers.
BACKDROP = [(0, 0), (999, 0), (0, 699), (999, 699), (500, 300), (40, 560), (960, 600)]


def remove(path):
    os.remove(path)


def garbage(path):
    with open(path, "wb") as f:
        f.write(random.Random(3).randbytes(4096))


def empty(path):
    open(path, "wb").close()


def pipe(path):
    """A named pipe that nobody writes to: opening it to read would wait for ever."""
    os.remove(path)
    os.mkfifo(path)


def one_pixel(path):
    Image.new("RGB", (1, 1), OLIVE).save(path, format="PNG")


class AssetTest(GameTestCase):
    def assert_no_text(self, game, left, top, right, bottom, colour):
        """Every pixel of the box is `colour`: no glyph was drawn."""
        frame = game.pixels()
        stray = [(x, y) for y in range(top, bottom) for x in range(left, right)
                 if frame(x, y) != colour]
        self.assertEqual(stray[:5], [], f"something drawn over {colour}")

    def test_the_game_plays_on_without_its_assets(self):
        arena = arena_lines()
        # Asset, how to spoil it, the console lines, and the fight's backdrop colour (None for
        # the picture that ships with the game).
        cases = {
            "font missing": ("arial.ttf", remove, arena + [FONT_ERROR] * 2, None),
            "font garbage": ("arial.ttf", garbage, arena + [FONT_ERROR] * 2, None),
            "arena missing": ("arena.png", remove, [ARENA_ERROR], BLACK),
            "arena zero bytes": ("arena.png", empty, [ARENA_ERROR], BLACK),
            "font a pipe": ("arial.ttf", pipe, arena + [FONT_ERROR] * 2, None),
            "arena a pipe": ("arena.png", pipe, [ARENA_ERROR], BLACK),
            "arena 1 x 1": ("arena.png", one_pixel,
                            ["Arena loaded successfully!", "Arena size: 1 x 1"], OLIVE),
        }
        for name, (asset, spoil, lines, backdrop) in cases.items():
            with self.subTest(case=name):
                self.reset_assets()
                spoil(self.asset(asset))
                game = self.start_game()
                try:
                    game.wait_pixels({CORNER: MENU_BACKGROUND})
                    if asset == "arial.ttf":
                        # The whole "LOCAL FIGHT" button, label included, is plain grey.
                        game.wait_pixel(*MENU_BUTTONS["localFightButton"][0], MENU_BUTTON)
                        self.assert_no_text(game, *MENU_LOCAL_FIGHT_BOX, MENU_BUTTON)
                    game.key("1")
                    game.wait_pixels({CORNER: SELECT_BACKGROUND})
                    if asset == "arial.ttf":
                        # Title and player labels.
                        self.assert_no_text(game, 200, 30, 800, 170, SELECT_BACKGROUND)
                    game.click(*FIGHT)
                    expected = dict(TORSOS_AT_START)
                    if backdrop is not None:
                        expected.update(coloured(BACKDROP, backdrop))
                    game.wait_pixels(expected)
                    self.leave_cleanly(game, lines)
                    self.assertEqual(load_reports(game), [])
                finally:
                    # A game that failed here must not be taken for the next case's.
                    game.stop()

    def test_the_lines_are_out_before_the_first_frame_when_the_console_is_a_pipe(self):
        cases = {
            "assets present": ([], arena_lines()),
            "assets missing": (["arena.png", "arial.ttf"], [ARENA_ERROR, FONT_ERROR, FONT_ERROR]),
        }
        for name, (missing, lines) in cases.items():
            with self.subTest(case=name):
                self.reset_assets()
                for asset in missing:
                    remove(self.asset(asset))
                park_pointer(self.xvfb)
                game = self.start_game(stdout=subprocess.PIPE)
                game.wait_pixels({CORNER: MENU_BACKGROUND})
                # No waiting: what was written before the first frame is in the pipe by now.
                os.set_blocking(game.process.stdout.fileno(), False)
                written = game.process.stdout.read() or b""
                self.assertEqual(written.decode().splitlines(), lines)
                game.key("3")
                self.assertEqual(game.wait_exit(), 0)
