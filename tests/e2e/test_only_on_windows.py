# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What only the Windows build has, played under Wine: the common dialog handing back a name
outside ASCII and disabling the game window while it is open, and the console: its lines,
which end in CR LF there, and its title."""

import os

from Xlib import X
from Xlib.error import XError

from harness.console import ARENA_ERROR, FONT_ERROR, arena_lines
from harness.dialogs import windows_path
from harness.frames import screen_area
from harness.game import GameTestCase
from harness.layout import (CHOOSE_P1, CHOOSE_P2, FIGHT, LEFT_PREVIEW, POINTER_REST, RIGHT_PREVIEW,
                        SKIN)
from harness.paths import EXE
from harness.picture_cases import PictureTestCase
from harness.pictures import TEAL, YELLOW, coloured, make_picture
from harness.waiting import poll

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("windows",)


def other_windows(game, dialog):
    """The windows on screen besides the game's and its dialog: the dialog's message boxes."""
    known = {game.window.id, dialog.id}
    found = []
    for window in game.xvfb.x.screen().root.query_tree().children:
        try:
            attributes = window.get_attributes()
        except XError:
            continue  # gone meanwhile
        if window.id not in known and attributes.map_state == X.IsViewable \
                and not attributes.override_redirect:
            found.append(window)
    return found


class CommonDialogTest(PictureTestCase):
    def test_a_picture_whose_name_is_outside_ascii_shows_in_the_preview_and_the_fight(self):
        folder = os.path.join(self.workdir, "Bilder für Kämpfer")
        os.mkdir(folder)
        face = make_picture(os.path.join(folder, "face.png"), (200, 200), YELLOW, face=True)
        named = make_picture(os.path.join(folder, "Ñandú 名前.png"), (60, 40), TEAL)
        game = self.open_select()
        game.click(*CHOOSE_P2)
        game.dialog.choose(face)
        game.wait_pixels(coloured(RIGHT_PREVIEW, YELLOW))

        game.click(*CHOOSE_P1)
        dialog = game.dialog.wait()
        screen_area(self.xvfb, [game.window, dialog]).save("wine-dialog")
        game.dialog.choose(named)
        game.wait_pixels({**coloured(LEFT_PREVIEW, TEAL), **coloured(RIGHT_PREVIEW, YELLOW)})
        self.fight_and_leave(game, {1: TEAL, 2: YELLOW})

    def test_a_name_of_no_file_or_folder_keeps_the_dialog_open_until_cancelled(self):
        # The file must exist, and so must its folder.
        names = {"no such file": os.path.join(self.workdir, "nobody.png"),
                 "no such folder": os.path.join(self.workdir, "nowhere", "face.png")}
        game = self.open_select()
        for what, path in names.items():
            with self.subTest(name=what):
                game.click(*CHOOSE_P1)
                dialog = game.dialog.wait()
                game.type_exactly(windows_path(path))
                game.key("Return")
                # The dialog says so in a message box and stays open.
                poll(lambda: other_windows(game, dialog), what="the dialog's message box")
                game.key("Return")
                poll(lambda: not other_windows(game, dialog), what="the message box to close")
                self.assertIsNotNone(game.dialog.window())
                game.key("Escape")
                game.dialog.wait_gone()
                game.wait_pixels(coloured(LEFT_PREVIEW, SKIN))
        self.leave_cleanly(game)


class ConsoleTest(GameTestCase):
    def test_lines_for_the_shipped_assets_a_missing_arena_and_a_missing_font(self):
        cases = {
            "shipped assets": (None, arena_lines()),
            "arena missing": ("arena.png", [ARENA_ERROR]),
            "font missing": ("arial.ttf", arena_lines() + [FONT_ERROR] * 2),
        }
        for name, (missing, lines) in cases.items():
            with self.subTest(case=name):
                self.reset_assets()
                if missing:
                    os.remove(self.asset(missing))
                # Through every screen to the fight, which comes up with or without them.
                game = self.start_game()
                game.to_fight()
                self.leave_cleanly(game)
                self.assertEqual(game.stdout_bytes(),
                                 "".join(line + "\r\n" for line in lines).encode())

    def test_its_console_window_is_titled_for_the_game(self):
        # In a console window of its own, as Explorer and shortcuts start it; otherwise the
        # console is titled with the executable's path.
        game = self.start_game(argv=["wineconsole", EXE])
        game.wait_menu_with_font()
        console = poll(lambda: [window.get_wm_name()
                                for window in other_windows(game, game.window)],
                       what="the console window")
        self.assertEqual(console, ["Punching Game console"])
        game.key("3")
        self.assertEqual(game.wait_exit(), 0)


class OwnedDialogTest(GameTestCase):
    def test_a_click_on_the_game_while_the_dialog_is_open_is_dropped(self):
        # The dialog's owner, the game window, is disabled while the dialog is open: a click on
        # "FIGHT!" beside the dialog neither starts the fight nor waits for the dialog to close.
        game = self.open_select()
        before = game.pixels()
        game.click(*CHOOSE_P1)
        dialog = game.dialog.wait()
        # Wine puts the dialog at the game window's corner, clear of the button.
        left, top, _, _ = game.geometry()
        box = dialog.get_geometry()
        self.assertFalse(box.x <= left + FIGHT[0] < box.x + box.width
                         and box.y <= top + FIGHT[1] < box.y + box.height, box)
        game.click(*FIGHT)
        game.dialog.cancel()
        game.move(*POINTER_REST)
        poll(lambda: game.pixels().data == before.data, what="the screen as it was")
        self.assertTrue(game.running())
        self.leave_cleanly(game)
