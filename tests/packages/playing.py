"""The game played from an installed or unpacked package as a player plays it."""

import os

from harness.console import arena_lines
from harness.layout import CHOOSE_P1, FIGHT, TORSOS_AT_START


def unpack(test, archive_names, extract_all, top_name):
    """Checks that an archive's members are sorted and all lie in its one top folder, unpacks it
    into a folder whose path has a space and non-ASCII letters, and returns the top folder."""
    test.assertEqual(archive_names, sorted(archive_names))
    test.assertTrue(all(name.startswith(top_name + "/") for name in archive_names))
    place = os.path.join(test.workdir, "Spiele für Zoë")
    extract_all(place)
    return os.path.join(place, top_name)


def play_through(test, game):
    """The menu with its font, the file dialog found beside the game and cancelled, a fight
    entered and left with Escape: exit status 0, and the arena's lines on the console."""
    game.wait_menu_with_font()
    game.to_character_select()
    game.click(*CHOOSE_P1)
    game.dialog.cancel()
    game.click(*FIGHT)
    game.wait_pixels(TORSOS_AT_START)
    test.leave_cleanly(game, arena_lines())
