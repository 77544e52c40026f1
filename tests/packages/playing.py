# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The game played from an installed or unpacked package as a player plays it."""

import os

from harness.console import arena_lines
from harness.layout import CHOOSE_P1, CHOOSE_P2, FIGHT, LEFT_PREVIEW, RIGHT_PREVIEW, TORSOS_AT_START
from harness.pictures import TEAL, YELLOW, coloured, make_picture_as


def unpack(test, archive_names, extract_all, top_name):
    """Checks that an archive's members are sorted and all lie in its one top folder, unpacks it
    into a folder whose path has a space and non-ASCII letters, and returns the top folder."""
    test.assertEqual(archive_names, sorted(archive_names))
    test.assertTrue(all(name.startswith(top_name + "/") for name in archive_names))
    place = os.path.join(test.workdir, "Spiele für Zoë")
    extract_all(place)
    return os.path.join(place, top_name)


def home_folder(test):
    """An empty folder, for the home and working directory of a game started as a player types
    its command in a new terminal: the scratch directory holds a copy of assets/, which the
    game would find there."""
    home = os.path.join(test.workdir, "home")
    os.mkdir(home)
    return home


def play_through(test, game):
    """The menu with its font, the file dialog found beside the game, a PNG and a JPEG picture
    chosen in it and shown by the package's picture decoders, a fight entered and left with
    Escape: exit status 0, and the arena's lines on the console (no ERROR line)."""
    game.wait_menu_with_font()
    game.to_character_select()
    pictures = os.path.join(test.workdir, "pictures")
    os.makedirs(pictures, exist_ok=True)
    for button, name, colour, preview in ((CHOOSE_P1, "face.png", TEAL, LEFT_PREVIEW),
                                          (CHOOSE_P2, "face.jpg", YELLOW, RIGHT_PREVIEW)):
        path = os.path.join(pictures, name)
        make_picture_as(path, (64, 64), colour, "JPEG" if name.endswith(".jpg") else "PNG")
        game.click(*button)
        game.dialog.choose(path)
        game.wait_pixels(coloured(preview, colour), tolerance=3)
    game.click(*FIGHT)
    game.wait_pixels(TORSOS_AT_START)
    test.leave_cleanly(game, arena_lines())
