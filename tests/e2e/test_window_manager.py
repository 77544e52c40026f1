# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The game under real window managers, Openbox, xfwm4, Mutter, KWin, i3 and dwm, while the
picture dialog is open: the game keeps answering its window manager, the dialog belongs to the
game window, centred on it at every opening, also on a scaled desktop, and keeps the keyboard,
what the players aim at the game meanwhile is dropped, and a close request ends the game at
once. And the window's icon and process ID, which SFML sets only where a window manager lists
them as supported: under each of them and on a bare X server, where the dialog takes the
keyboard itself.

Openbox, xfwm4, Mutter and KWin ping a window that they have asked to close and offer to end one
that does not answer. A window manager that this machine can't run (one not installed, or a tool
its cases use, a Mutter without its X11 mode) has its cases skipped, with one line that says why.
"""

import glob
import os
import signal
import socket
import time
import unittest

from PIL import Image
from Xlib import Xatom

from harness.display import SCREEN, park_pointer, window_exists
from harness.frames import wait_for_frame
from harness.game import GameTestCase
from harness.layout import (CHOOSE_P1, CHOOSE_P2, CORNER, FIGHT, LEFT_PREVIEW,
                            POINTER_REST)
from harness.paths import SOURCE
from harness.pictures import TEAL, coloured, make_picture
from harness.processes import child_of
from harness.waiting import poll
from harness.window_managers import (Dwm, I3, KWin, Mutter, Openbox, PlaceWatch,
                                     UnderWindowManager, Xfwm4, frame_rect, settled_frame)

# ctest runs each window manager's cases as a test of its own (tests/CMakeLists.txt).
ONE_TEST_PER_CLASS = True

# A close request ends the game within this many seconds, on every screen.
CLOSE_TIME = 2.0
# How many times each button opens the dialog where every opening is to land in the same place.
OPENINGS = 10
# How many times the dialog's program is killed where the game is to get the keyboard back each
# time.
KILLS = 5
# How long from its first showing on the dialog is to stay where it showed, in seconds: as long
# as a window manager takes to place it, or the dialog takes to correct a place.
FIRST_SECOND = 1.0
# Desktops the dialog is tried on: plain; scaled by GTK, as GNOME at 200 % sets it, where it
# won't fit over the game at that scale; and with fonts that keep their size too, where it does,
# and is smaller than at the plain desktop. The game's window keeps its pixels.
DESKTOPS = ({"GDK_SCALE": "1"}, {"GDK_SCALE": "2"}, {"GDK_SCALE": "2", "GDK_DPI_SCALE": "0.5"})


class IdentityCases:
    """For a GameTestCase: the game window's icon, which its dialog carries too, and the process
    and machine it names."""

    def test_the_window_carries_the_games_icon_at_every_size(self):
        # Each size as it was drawn, which is what the window manager picks from.
        expected = {}
        for path in glob.glob(os.path.join(SOURCE, "assets", "icons", "punching-game-*.png")):
            with Image.open(path) as icon:
                expected[icon.size] = [a << 24 | r << 16 | g << 8 | b
                                       for r, g, b, a in icon.convert("RGBA").getdata()]
        self.assertGreaterEqual(set(expected), {(16, 16), (32, 32), (48, 48), (64, 64),
                                                (128, 128)})
        game = self.start_game()
        # Openbox puts an icon of its own on a window that has none when it takes the window on.
        last = []

        def icon():
            icons = self.icons(game.window)
            last[:] = sorted(icons)
            return icons == expected

        try:
            poll(icon, what="the game's icon")
        except AssertionError:
            raise AssertionError(f"the window's icon is not the game's; last seen at the sizes "
                                 f"{last}") from None

    def test_the_dialog_carries_the_games_icon(self):
        game = self.open_select()
        poll(lambda: self.icons(game.window), what="the game's icon")
        game.click(*CHOOSE_P1)
        # Given before the dialog shows, so that no window manager gives it one of its own.
        dialog = poll(game.dialog.window, what="the file dialog")
        icons, games = self.icons(dialog), self.icons(game.window)
        self.assertEqual(sorted(icons), sorted(games), "the dialog's icon is not the game's at "
                         "every size")
        self.assertTrue(icons == games, "the dialog's icon is not drawn as the game's")

    def icons(self, window):
        """A window's icon (_NET_WM_ICON): each size's ARGB pixels by (width, height)."""
        value = window.get_full_property(self.xvfb.x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
        icons = {}
        data = list(value.value) if value else []
        while len(data) >= 2:
            width, height = data[:2]
            icons[width, height] = data[2:2 + width * height]
            data = data[2 + width * height:]
        return icons

    def test_the_window_names_the_games_process_and_machine(self):
        game = self.start_game()
        x = self.xvfb.x
        pid = poll(lambda: game.window.get_full_property(x.intern_atom("_NET_WM_PID"),
                                                         Xatom.CARDINAL),
                   what="the window's process ID")
        self.assertEqual(list(pid.value), [game.process.pid])
        machine = game.window.get_full_property(Xatom.WM_CLIENT_MACHINE, Xatom.STRING)
        self.assertEqual(machine.value if machine else None, socket.gethostname().encode())


class KeyboardCases:
    """For a GameTestCase, with its window manager if it has one: the keyboard while the dialog
    is open."""

    def test_after_a_click_on_the_game_a_path_typed_into_the_dialog_is_picked(self):
        picture = make_picture(os.path.join(self.workdir, "face.png"), (300, 200), TEAL)
        game = self.open_select()
        game.click(*CHOOSE_P1)
        game.dialog.wait(hand_over=False)
        # Beside the dialog, where a window manager whose focus follows the pointer or a click
        # gives the game the keyboard.
        game.click(*CORNER)
        game.dialog.choose(picture, hand_over=False)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))


class PlacementCases:
    """For a GameTestCase, with its window manager if it has one: where the dialog goes."""

    def assert_centred_on_the_game(self, game, dialog):
        """Over the game, its frame centred on the game's within 2 px once it has come to rest,
        and no larger."""
        rects = {}

        def centred():
            rects.update(game=frame_rect(game, game.window.id), dialog=frame_rect(game, dialog))
            (left, top, right, bottom), (d_left, d_top, d_right, d_bottom) = rects.values()
            return max(abs((d_left + d_right) - (left + right)),
                       abs((d_top + d_bottom) - (top + bottom))) / 2 <= 2

        try:
            poll(centred, what="the dialog centred on the game")
        except AssertionError:
            self.fail(f"the dialog is not centred on the game: {rects}")
        (left, top, right, bottom), (d_left, d_top, d_right, d_bottom) = rects.values()
        self.assertTrue(left <= d_left and d_right <= right and top <= d_top
                        and d_bottom <= bottom, f"the dialog is not inside the game: {rects}")

    def test_every_opening_shows_in_one_place_centred_on_the_game_on_plain_and_scaled_desktops(
            self):
        for desktop in DESKTOPS:
            with self.subTest(desktop=desktop):
                game = self.start_game(env=desktop)
                try:
                    game.to_character_select()
                    self.open_every_way_and_check(game)
                finally:
                    game.stop()

    def open_every_way_and_check(self, game):
        """Opens the dialog `OPENINGS` times from each button, and checks where it shows."""
        for button, name in ((CHOOSE_P1, "player 1"), (CHOOSE_P2, "player 2")):
            for opening in range(1, OPENINGS + 1):
                with PlaceWatch(self.xvfb) as watch:
                    game.click(*button)
                    dialog = poll(game.dialog.window, what="the file dialog")
                    try:
                        self.assert_centred_on_the_game(game, dialog.id)
                        places = watch.places(dialog.id, FIRST_SECOND)
                        self.assertEqual(len(places), 1, "the dialog showed in more than one "
                                         f"place, (itself, its frame) at {places}")
                    except AssertionError as fault:
                        raise AssertionError(f"{name}'s opening {opening}: {fault}") from None
                game.dialog.wait(hand_over=False)
                game.key("Escape")
                game.dialog.wait_gone()
                self.wait_for_the_keyboard(game)

    def wait_for_the_keyboard(self, game):
        """Waits, where a window manager hands the keyboard on, until the game has it back."""


class ManagedCases(UnderWindowManager, IdentityCases, KeyboardCases, PlacementCases):
    """For a GameTestCase whose `window_manager` class is started on its Xvfb: what every window
    manager is tried with, and the means of the cases that it can run besides."""

    window_manager = None

    @classmethod
    def setUpClass(cls):
        # Once for all its cases: one line says why they don't run.
        reason = cls.window_manager.unusable()
        if reason:
            raise unittest.SkipTest(f"{cls.window_manager.name}: {reason}")
        super().setUpClass()

    def setUp(self):
        super().setUp()
        self.wm = self.window_manager(self.xvfb, self.workdir)
        self.addCleanup(self.wm.stop)

    def select_with_dialog(self):
        """A game on its character select screen, with player 1's dialog open and focused;
        gives the game, the screen's frame from before the dialog and the dialog's window ID."""
        game = self.open_select()
        before = settled_frame(game)
        game.click(*CHOOSE_P1)
        dialog = poll(lambda: self.dialog(game), what="the file dialog")
        poll(lambda: self.focused() == dialog, what="the dialog to have the keyboard")
        return game, before, dialog

    def dialog(self, game):
        others = [c for c in self.wm.clients() if c != game.window.id]
        return others[0] if len(others) == 1 else None

    def wait_for_the_keyboard(self, game):
        # xfwm4 drops a click on the game that comes before it: the third of three openings in
        # a row would not open.
        poll(lambda: self.focused() == game.window.id, what="the game to have the keyboard")

    def cancel(self, game, dialog):
        """Cancels the dialog, as its player does, with Escape in it."""
        self.wm.wmctrl("-i", "-a", dialog)
        poll(lambda: self.focused() == dialog, what="the dialog to have the keyboard")
        self.close_dialog(game, dialog, lambda: game.key("Escape"))

    def close_dialog(self, game, dialog, close):
        """Closes the dialog with `close` and waits until its frame is gone too: Mutter 48's
        frames program, loaded, takes a frame down a moment after its window, and a pointer move
        or a click in between lands on the frame."""
        game.dialog.window()  # where its frame is
        close()
        poll(lambda: dialog not in self.wm.clients(), what="the dialog to close")
        game.dialog.wait_gone()

    def titles(self):
        """Every title of every managed window, as the window manager shows it or as set."""
        return [self.wm.property(window, name) for window in self.wm.clients()
                for name in ("_NET_WM_VISIBLE_NAME", "_NET_WM_NAME", "WM_NAME")]



class WindowManagerCases(ManagedCases):
    """The cases for a window manager that takes requests to close, activate, move and resize a
    window from other programs (wmctrl's)."""

    def test_a_close_request_while_the_dialog_is_open_ends_the_game_and_the_dialog_at_once(self):
        game, _, dialog = self.select_with_dialog()
        dialog_process = child_of(game.process.pid)
        asked = time.monotonic()
        self.wm.wmctrl("-i", "-c", game.window.id)
        # Neither a mark in a title nor a prompt to end the game may come first.
        while game.running() and time.monotonic() < asked + CLOSE_TIME:
            titles = [t.decode(errors="replace") if isinstance(t, bytes) else str(t)
                      for t in self.titles() if t]
            self.assertFalse([t for t in titles if "Not Responding" in t], titles)
            self.assertLessEqual(set(self.wm.clients()), {game.window.id, dialog})
            time.sleep(0.05)
        self.assertFalse(game.running(), f"the game still runs {CLOSE_TIME:.0f} s after the "
                         "close request")
        self.assertEqual(game.wait_exit(), 0)
        # Ended and reaped by the game before it exited, its windows gone with it.
        self.assertFalse(os.path.exists(f"/proc/{dialog_process}"), "the dialog's process is left")
        poll(lambda: not window_exists(self.xvfb, dialog), what="the dialog's window to go")

    def test_input_aimed_at_the_game_while_the_dialog_is_open_is_dropped(self):
        game, before, dialog = self.select_with_dialog()
        # The dialog lies over the game: made as small as it goes and moved into the screen's
        # corner, where Mutter too lets it be, off "FIGHT!", it uncovers the screen as it was.
        hints = self.xvfb.x.create_resource_object("window", dialog).get_wm_normal_hints()
        width, height = hints.min_width, hints.min_height
        game_left, game_top, _, _ = game.geometry()
        fight_x, fight_y = game_left + FIGHT[0], game_top + FIGHT[1]

        def moved_off():
            # Asked again at each look: in the moment after it has shown, the dialog still moves
            # itself back to where its window manager's placement should have put it.
            self.wm.wmctrl("-i", "-r", dialog, "-e",
                           f"0,{SCREEN[0] - width - 50},{SCREEN[1] - height - 50},{width},{height}")
            left, top, right, bottom = frame_rect(game, dialog)
            return not (left <= fight_x < right and top <= fight_y < bottom)

        poll(moved_off, what="the dialog to move off FIGHT!")
        with self.subTest(check="the uncovered screen is painted again"):
            wait_for_frame(lambda: (moved_off(), game.pixels())[1],
                           {FIGHT: before(*FIGHT), CORNER: before(*CORNER)})

        game.click(*FIGHT)
        # A window manager that grabs clicks to raise and focus (Mutter) holds the pointer
        # until it lets the click through, which under load can be after the dialog closed.
        # The pointer moves again only then: wait for it, so the click is delivered while the
        # dialog is still open, as a player's is.
        game.move(*POINTER_REST)
        # Sent to the game's window itself: a window manager that lets the game have the
        # keyboard for a moment (i3) sees the dialog take it back.
        game.xdotool("key", "--window", game.window.id, "Escape")
        self.cancel(game, dialog)

        # Still the character select screen, pixel for pixel, with the pointer back where it
        # was before the dialog opened.
        poll(lambda: not game.running() or game.pixels().data == before.data,
             what="the screen as it was")
        self.assertTrue(game.running(), "the game ended: what was aimed at it acted later")
        self.quit(game)

    def test_the_dialog_belongs_to_the_game_window_and_stays_above_it(self):
        game, _, dialog = self.select_with_dialog()
        game_id = game.window.id
        transient_for = self.wm.property(dialog, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        self.assertEqual(list(transient_for or []), [game_id])
        modal = self.wm.atom("_NET_WM_STATE_MODAL")
        self.assertIn(modal, self.wm.property(dialog, "_NET_WM_STATE", Xatom.ATOM) or [])
        # One application: the game's name and class.
        self.assertEqual(self.wm.property(dialog, "WM_CLASS", Xatom.STRING),
                         self.wm.property(game_id, "WM_CLASS", Xatom.STRING))

        self.assert_centred_on_the_game(game, dialog)

        # A click on the game, beside the dialog, leaves the dialog above it, with the keyboard.
        game.click(*CORNER)
        poll(lambda: self.focused() == dialog, what="the dialog to keep the keyboard")
        stacking = self.wm.clients(stacking=True)
        self.assertGreater(stacking.index(dialog), stacking.index(game_id))
        self.cancel(game, dialog)
        self.quit(game)

    def test_a_killed_dialog_leaves_the_game_window_able_to_take_the_keyboard(self):
        game, _, dialog = self.select_with_dialog()
        self.close_dialog(game, dialog,
                          lambda: os.kill(child_of(game.process.pid), signal.SIGKILL))
        game.click(*CORNER)
        self.quit(game)

    def test_over_a_game_made_large_the_dialog_is_centred_too(self):
        # The dialog is then smaller than the largest it may be: its size is GTK's own choice.
        game = self.open_select()
        width, height = SCREEN[0] - 10, SCREEN[1] - 64
        self.wm.wmctrl("-i", "-r", game.window.id, "-e", f"0,0,0,{width},{height}")
        poll(lambda: game.geometry()[2] > SCREEN[0] - 100, what="the game to grow")
        _, _, width, height = game.geometry()
        # The screen is stretched over the window.
        game.click(CHOOSE_P1[0] * width / 1000, CHOOSE_P1[1] * height / 700)
        dialog = poll(lambda: self.dialog(game), what="the file dialog")
        poll(lambda: self.focused() == dialog, what="the dialog to have the keyboard")
        self.assert_centred_on_the_game(game, dialog)
        self.cancel(game, dialog)


class KeyboardBackCases:
    """For a GameTestCase with `dialog` and `focused` (ManagedCases'): once the dialog's program
    has gone, killed while the dialog is open, the game gets the keyboard back by itself, from
    its window manager or, with none, taking it: with the pointer off the game, where no click
    or pointing of the player's gives it."""

    def test_a_killed_dialog_gives_the_game_the_keyboard_back_by_itself(self):
        game = self.open_select()
        for kill in range(1, KILLS + 1):
            game.click(*CHOOSE_P1)
            dialog = poll(lambda: self.dialog(game), what="the file dialog")
            poll(lambda: self.focused() == dialog, what="the dialog to have the keyboard")
            park_pointer(self.xvfb)
            os.kill(child_of(game.process.pid), signal.SIGKILL)
            poll(lambda: not window_exists(self.xvfb, dialog), what="the dialog to go")
            try:
                poll(lambda: self.focused() == game.window.id,
                     what="the game to have the keyboard")
            except AssertionError:
                self.fail(f"kill {kill} of {KILLS}: the keyboard is with "
                          f"{self.xvfb.x.get_input_focus().focus}, not the game")
        # And a key goes to the game: Escape on the select screen ends it.
        self.leave_cleanly(game)


class DwmTest(ManagedCases, KeyboardBackCases, GameTestCase):
    window_manager = Dwm

    def test_the_dialog_is_centred_on_the_game(self):
        game, _, dialog = self.select_with_dialog()
        self.assert_centred_on_the_game(game, dialog)
        self.close_dialog(game, dialog, lambda: game.key("Escape"))
        self.quit(game)


class BareServerTest(IdentityCases, KeyboardCases, PlacementCases, KeyboardBackCases,
                     GameTestCase):
    """No window manager at all: nothing lists _NET_WM_ICON as supported."""

    def dialog(self, game):
        window = game.dialog.window()
        return window.id if window else None

    def focused(self):
        """The top-level window that has the keyboard: X's input focus, where it is a window."""
        focus = self.xvfb.x.get_input_focus().focus
        return None if isinstance(focus, int) else focus.id


class OpenboxTest(WindowManagerCases, KeyboardBackCases, GameTestCase):
    window_manager = Openbox


class Xfwm4Test(WindowManagerCases, KeyboardBackCases, GameTestCase):
    window_manager = Xfwm4


class MutterTest(WindowManagerCases, KeyboardBackCases, GameTestCase):
    window_manager = Mutter


class KWinTest(WindowManagerCases, KeyboardBackCases, GameTestCase):
    window_manager = KWin


class I3Test(WindowManagerCases, KeyboardBackCases, GameTestCase):
    window_manager = I3
