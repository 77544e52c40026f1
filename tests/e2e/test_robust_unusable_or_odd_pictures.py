# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Pictures that players may pick in the real file dialog, good and bad.

A picture that can't be used must leave the player's preview and face as they were and the game
running on; a valid one, however odd its size or name, shows in both.
"""

import os
import random

from PIL import Image

from harness.layout import CHOOSE_P1, CHOOSE_P2, LEFT_PREVIEW, RIGHT_PREVIEW, SKIN
from harness.picture_cases import PictureTestCase
from harness.pictures import MAGENTA, TEAL, coloured, plain_picture, write_bytes

PREVIEW = {1: LEFT_PREVIEW, 2: RIGHT_PREVIEW}


def truncated_png(path):
    # Noise compresses badly, so the cut falls well inside the picture data.
    rng = random.Random(7)
    full = path + ".full"
    Image.frombytes("RGB", (64, 64), rng.randbytes(64 * 64 * 3)).save(full, format="PNG")
    with open(full, "rb") as f:
        data = f.read()
    os.remove(full)
    with open(path, "wb") as f:
        f.write(data[:len(data) // 2])
    return path


# Files the game must pass over. Llvmpipe, the GL driver under Xvfb, takes textures of at most
# 16384 pixels a side; the two wide pictures load as images but can't become textures.
UNUSABLE = {
    "zero bytes": lambda d: write_bytes(os.path.join(d, "empty.png"), b""),
    "truncated PNG": lambda d: truncated_png(os.path.join(d, "cut.png")),
    "text named .png": lambda d: write_bytes(os.path.join(d, "words.png"), b"no picture here\n"),
    "16385 x 1": lambda d: plain_picture(os.path.join(d, "too-wide.png"), (16385, 1), MAGENTA),
    "20000 x 20": lambda d: plain_picture(os.path.join(d, "far-too-wide.png"), (20000, 20),
                                          MAGENTA),
}


class UnusablePictureTest(PictureTestCase):
    def test_a_player_without_a_picture_keeps_the_plain_face(self):
        game = self.open_select()
        for name, make in UNUSABLE.items():
            with self.subTest(picture=name):
                self.choose(game, CHOOSE_P1, make(self.workdir))
                game.wait_pixels({**coloured(PREVIEW[1], SKIN), **coloured(PREVIEW[2], SKIN)})
        self.fight_and_leave(game, {1: SKIN, 2: SKIN})

    def test_a_player_keeps_the_picture_chosen_before(self):
        face = plain_picture(os.path.join(self.workdir, "face.png"), (40, 60), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P2, face)
        game.wait_pixels(coloured(PREVIEW[2], TEAL))
        for name, make in UNUSABLE.items():
            with self.subTest(picture=name):
                self.choose(game, CHOOSE_P2, make(self.workdir))
                game.wait_pixels({**coloured(PREVIEW[2], TEAL), **coloured(PREVIEW[1], SKIN)})
        self.fight_and_leave(game, {1: SKIN, 2: TEAL})

    def test_a_picture_removed_after_choosing_is_passed_over(self):
        path = plain_picture(os.path.join(self.workdir, "vanishing.png"), (32, 32), MAGENTA)
        game = self.open_select()
        # The name is typed while the file exists; it goes before the choice is confirmed,
        # so the dialog hands over a name whose file is gone when the game opens it.
        self.choose(game, CHOOSE_P1, path, before_confirming=lambda: os.remove(path))
        game.wait_pixels(coloured(PREVIEW[1], SKIN))
        self.fight_and_leave(game, {1: SKIN, 2: SKIN})


class OddPictureTest(PictureTestCase):
    def test_tiny_picture_and_a_name_with_spaces_and_accents_show(self):
        tiny = plain_picture(os.path.join(self.workdir, "dot.png"), (1, 1), MAGENTA)
        folder = os.path.join(self.workdir, "Bilder für Kämpfer")
        os.mkdir(folder)
        named = plain_picture(os.path.join(folder, "Ñandú çelik ő 名前.png"), (50, 30), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, tiny)
        self.choose(game, CHOOSE_P2, named)
        game.wait_pixels({**coloured(PREVIEW[1], MAGENTA), **coloured(PREVIEW[2], TEAL)})
        self.fight_and_leave(game, {1: MAGENTA, 2: TEAL})
