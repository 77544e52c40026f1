# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The picture dialog on KDE Plasma, under KWin: Plasma's own, through the desktop portal
(xdg-desktop-portal with Plasma's backend) on a session bus of the test's own. It opens over the
game, owned by it and centred on it; it picks a picture and cancels as GTK's does; a close
request on the game ends the game and the dialog at once, a killed dialog program leaves no
dialog and the game its keyboard. On the same desktop without the portal, GTK's dialog shows. A
machine without the portal or KWin has the suite skipped with one line that says why.
"""

import os
import signal
import time

from Xlib import Xatom

from harness.display import window_exists
from harness.game import GameTestCase
from harness.layout import CHOOSE_P1, CHOOSE_P2, LEFT_PREVIEW
from harness.pictures import TEAL, coloured, make_picture
from harness.portal import PlasmaDesktop, PlasmaDialog
from harness.processes import child_of
from harness.waiting import poll
from harness.window_managers import KWin, UnderWindowManager, frame_rect, settled_frame

# A close request ends the game within this many seconds.
CLOSE_TIME = 2.0
# How many times each button opens the dialog.
OPENINGS = 10
# Where the game window goes for them.
GAME_OFF_CENTRE = (100, 40)


class PlasmaTest(UnderWindowManager, GameTestCase):
    """KWin, XDG_CURRENT_DESKTOP naming KDE, and the portal on the game's session bus unless a
    case says otherwise (`portal`)."""

    portal = True

    def setUp(self):
        reason = KWin.unusable() or PlasmaDesktop.unusable()
        if reason:
            self.skipTest(reason)
        super().setUp()
        self.wm = KWin(self.xvfb, self.workdir)
        self.addCleanup(self.wm.stop)
        self.desktop = PlasmaDesktop(self.xvfb, self.workdir)
        self.addCleanup(self.desktop.stop)
        if self.portal:
            self.desktop.start_portal()

    def start_game(self, desktops=None, **options):
        """`desktops` for XDG_CURRENT_DESKTOP, which names KDE unless given."""
        env = dict(self.desktop.env, **({"XDG_CURRENT_DESKTOP": desktops} if desktops else {}))
        game = super().start_game(env=env, **options)
        if self.portal:
            game.dialog = PlasmaDialog(game)
        return game

    def open_dialog(self, game, button=CHOOSE_P1):
        """Opens Plasma's dialog from `button`; gives its window once it is drawn."""
        game.click(*button)
        dialog = game.dialog.wait()
        self.assertEqual(dialog.get_wm_class(),
                         ("xdg-desktop-portal-kde", "xdg-desktop-portal-kde"))
        return dialog


def centre_offset(game, dialog_id):
    """How far the dialog frame's centre lies off the game frame's, in pixels: (x, y)."""
    left, top, right, bottom = frame_rect(game, game.window.id)
    d_left, d_top, d_right, d_bottom = frame_rect(game, dialog_id)
    return ((d_left + d_right) - (left + right)) / 2, ((d_top + d_bottom) - (top + bottom)) / 2


class PortalDialogTest(PlasmaTest):

    def test_each_button_opens_plasmas_dialog_owned_by_the_game_and_centred_on_it(self):
        game = self.open_select()
        # Off the screen's centre, where Plasma 5.27 puts the dialog by itself; with room for
        # the dialog, which is wider than the game.
        self.wm.wmctrl("-i", "-r", game.window.id, "-e", f"0,{GAME_OFF_CENTRE[0]},"
                       f"{GAME_OFF_CENTRE[1]},-1,-1")
        poll(lambda: game.geometry()[:2] == GAME_OFF_CENTRE, what="the game to move")
        for button, name in ((CHOOSE_P1, "player 1"), (CHOOSE_P2, "player 2")):
            for opening in range(1, OPENINGS + 1):
                try:
                    self.open_and_check(game, button)
                except AssertionError as fault:
                    raise AssertionError(f"{name}'s opening {opening}: {fault}") from None
        self.quit(game)

    def open_and_check(self, game, button):
        dialog = self.open_dialog(game, button)
        # The game's title, which Plasma 5 follows with the portal's name ("Open — Portal").
        title = self.wm.property(dialog.id, "_NET_WM_NAME")
        self.assertEqual((title or b"").decode().split(" — ")[0], "Open")
        owner = self.wm.property(dialog.id, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        self.assertEqual(list(owner or []), [game.window.id])
        modal = self.wm.atom("_NET_WM_STATE_MODAL")
        self.assertIn(modal, self.wm.property(dialog.id, "_NET_WM_STATE", Xatom.ATOM) or [])
        offsets = []
        try:
            poll(lambda: offsets.append(centre_offset(game, dialog.id))
                 or max(map(abs, offsets[-1])) <= 2, what="the dialog centred on the game")
        except AssertionError:
            self.fail(f"the dialog's frame's centre lies {offsets[-1]} px off the game's")
        stacking = self.wm.clients(stacking=True)
        self.assertGreater(stacking.index(dialog.id), stacking.index(game.window.id))
        poll(lambda: self.focused() == dialog.id, what="the dialog to have the keyboard")
        game.key("Escape")
        game.dialog.wait_gone()
        poll(lambda: self.focused() == game.window.id, what="the game to have the keyboard back")

    def test_a_path_typed_into_it_with_return_shows_the_portrait(self):
        picture = make_picture(os.path.join(self.workdir, "face.png"), (300, 200), TEAL)
        game = self.open_select()
        game.click(*CHOOSE_P1)
        game.dialog.choose(picture)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.quit(game)

    def test_escape_changes_nothing(self):
        game = self.open_select()
        before = settled_frame(game)
        self.open_dialog(game)
        game.dialog.cancel()
        poll(lambda: game.pixels().data == before.data, what="the screen as it was")
        self.quit(game)

    def test_a_close_request_during_the_dialog_ends_the_game_at_once_and_leaves_nothing(self):
        game = self.open_select()
        dialog = self.open_dialog(game)
        dialog_process = child_of(game.process.pid)
        asked = time.monotonic()
        self.wm.wmctrl("-i", "-c", game.window.id)
        self.assertEqual(game.wait_exit(CLOSE_TIME), 0)
        self.assertLess(time.monotonic() - asked, CLOSE_TIME)
        self.assertFalse(os.path.exists(f"/proc/{dialog_process}"), "the dialog program is left")
        # The portal closes the request of a program that has left the bus, and its dialog.
        poll(lambda: not window_exists(self.xvfb, dialog.id), what="Plasma's dialog to go")

    def test_a_dialog_program_killed_or_ended_leaves_no_dialog_and_the_game_its_keyboard(self):
        # Killed, it leaves the bus, and the portal closes the request; ended, it closes it.
        for ending in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=ending.name):
                game = self.open_select()
                dialog = self.open_dialog(game)
                poll(lambda: self.focused() == dialog.id, what="the dialog to have the keyboard")
                os.kill(child_of(game.process.pid), ending)
                poll(lambda: not window_exists(self.xvfb, dialog.id), what="Plasma's dialog to go")
                poll(lambda: self.focused() == game.window.id, what="the game to have the keyboard")
                self.quit(game)


class WithoutPortalTest(PlasmaTest):
    portal = False

    def test_gtks_dialog_shows_where_no_portal_serves_plasmas_or_the_desktop_is_another(self):
        picture = make_picture(os.path.join(self.workdir, "face.png"), (300, 200), TEAL)
        for case, start, desktops in (
                ("no portal running", lambda: None, "KDE"),
                ("the portal without Plasma's backend", lambda: self.desktop.start_portal(
                    backend=False), "KDE"),
                ("another desktop", lambda: (self.desktop.stop_portal(),
                                             self.desktop.start_portal()), "ubuntu:GNOME")):
            with self.subTest(case=case):
                start()
                game = self.start_game(desktops)
                game.to_character_select()
                game.click(*CHOOSE_P1)
                dialog = game.dialog.wait()
                self.assertEqual(dialog.get_wm_name(), "Open")
                # GTK's dialog carries the game's name and class.
                self.assertEqual(dialog.get_wm_class(), game.window.get_wm_class())
                game.dialog.choose(picture)
                game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
                self.quit(game)
