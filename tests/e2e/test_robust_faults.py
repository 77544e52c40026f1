# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Faults from outside: the process held up, floods of input, resizing and closing the window,
standard streams closed or read by nobody, no display at all."""

import os
import signal
import subprocess
import time

from Xlib import X, XK
from Xlib.ext import xtest

from harness.console import arena_lines
from harness.display import park_pointer
from harness.frames import torso_left
from harness.game import GameTestCase
from harness.layout import (BAR_BACKGROUND, BAR_FILL, BAR_ROW, BLUE, CHOOSE_P1, CHOOSE_P2, CORNER,
                        FIGHT, LEFT_PREVIEW, MENU_BACKGROUND, MENU_BUTTON_HOVER, MENU_BUTTONS,
                        PLAYER1_BAR, PLAYER1_HEAD, PLAYER2_BAR, RED, RIGHT_PREVIEW,
                        SELECT_BACKGROUND, SELECT_BUTTONS, SKIN, TORSO_ROW, TORSOS_AT_START)
from harness.paths import EXE
from harness.pictures import coloured
from harness.processes import child_of, stat_fields
from harness.waiting import TIMEOUT, poll

FLOOD = 300  # inputs of each kind


def flood(game, keys, clicks, count=FLOOD):
    """Sends `count` key presses and `count` clicks, interleaved, through XTEST in one burst.

    They go out back to back and are flushed once, so the game gets them within a frame or
    two, far inside a punch's cooldown. `keys` are key names; `clicks` are ((x, y), button)
    in window pixels.
    """
    x = game.xvfb.x
    left, top, _, _ = game.geometry()
    codes = [x.keysym_to_keycode(XK.string_to_keysym(name)) for name in keys]
    for i in range(count):
        code = codes[i % len(codes)]
        xtest.fake_input(x, X.KeyPress, code)
        xtest.fake_input(x, X.KeyRelease, code)
        (px, py), button = clicks[i % len(clicks)]
        xtest.fake_input(x, X.MotionNotify, x=left + px, y=top + py)
        xtest.fake_input(x, X.ButtonPress, button)
        xtest.fake_input(x, X.ButtonRelease, button)
    x.sync()



class FloodTest(GameTestCase):
    def test_menu_ignores_a_flood_of_other_keys_and_clicks_beside_its_buttons(self):
        game = self.open_menu()
        # Keypad digits, Escape and the rest choose nothing; clicks in the gaps, just past
        # the edges, and with the other buttons choose nothing either.
        keys = ["Escape", "KP_1", "KP_2", "KP_3", "4", "0", "a", "Return", "space",
                "Control_R", "Left", "F1"]
        clicks = [((500, 350), 1), ((500, 430), 1), ((650, 300), 1), ((400, 340), 1),
                  ((349, 470), 1), ((100, 100), 1), ((500, 310), 3), ((500, 390), 3),
                  ((500, 470), 3), ((500, 310), 2), ((500, 470), 2)]
        flood(game, keys, clicks)
        # Once the pointer's hover comes and goes, every input of the flood is handled.
        game.assert_live(MENU_BUTTONS, "localFightButton", MENU_BACKGROUND)
        self.assertTrue(game.running())
        game.key("1")
        game.wait_pixel(*CORNER, SELECT_BACKGROUND)
        self.leave_cleanly(game, arena_lines())

    def test_character_select_ignores_a_flood_of_other_keys_and_clicks_beside_its_buttons(self):
        game = self.start_game()
        game.to_character_select()
        keys = ["Return", "space", "1", "2", "3", "Control_R", "KP_Enter", "Tab", "F1",
                "BackSpace"]
        # Just past each button's right and bottom edges, the previews, and the other buttons.
        clicks = [((320, 400), 1), ((200, 425), 1), ((890, 400), 1), ((700, 425), 1),
                  ((635, 560), 1), ((400, 615), 1), ((250, 250), 1), ((820, 250), 1),
                  ((500, 70), 1), (CHOOSE_P1, 3), (CHOOSE_P2, 3), (FIGHT, 3), (CHOOSE_P1, 2),
                  (FIGHT, 2)]
        flood(game, keys, clicks)
        game.assert_live(SELECT_BUTTONS, "player1Button", SELECT_BACKGROUND)
        self.assertIsNone(game.dialog.window())
        game.wait_pixels(coloured(LEFT_PREVIEW + RIGHT_PREVIEW, SKIN))
        game.click(*FIGHT)
        game.wait_pixels(TORSOS_AT_START)
        self.leave_cleanly(game, arena_lines())

    def test_fight_lands_one_punch_each_from_a_flood_of_punches(self):
        game = self.start_game()
        game.to_fight()
        # Walk into each other; the push-apart leaves them 60 px apart, in reach of both punches.
        game.key_down("d")
        game.key_down("Left")

        def touching():
            frame = game.pixels()
            blue, red = torso_left(frame, BLUE), torso_left(frame, RED)
            return blue is not None and red is not None and red - blue <= 62

        poll(touching, what="the fighters to meet")
        game.key_up("d")
        game.key_up("Left")
        keys = ["Control_R", "Control_R", "Control_L", "Return", "space", "Tab"]
        clicks = [((500, 200), 1), ((100, 650), 1), ((900, 100), 1), ((500, 200), 3),
                  ((500, 200), 1), ((500, 200), 2)]
        flood(game, keys, clicks)
        # Each bar 270 of 300 px long: one hit each, 10 of 100.
        one_hit = {point: colour for bar in (PLAYER1_BAR, PLAYER2_BAR)
                   for point, colour in [((bar + 265, BAR_ROW), BAR_FILL),
                                         ((bar + 275, BAR_ROW), BAR_BACKGROUND)]}
        game.wait_pixels(one_hit)
        # Player 1 walks off; by the time it is far away, every input of the flood is handled
        # and both knockbacks are over.
        game.key_down("a")
        poll(lambda: (torso_left(game.pixels(), BLUE) or 1000) < 200, what="player 1 to walk off")
        game.key_up("a")
        frame = game.pixels()
        self.assertEqual({point: frame(*point) for point in one_hit}, one_hit)
        self.leave_cleanly(game, arena_lines())


class HoldUpTest(GameTestCase):
    def test_stopped_for_two_seconds_in_the_fight_then_continued(self):
        game = self.start_game()
        game.to_fight()
        pid = game.process.pid
        os.kill(pid, signal.SIGSTOP)

        def stopped():
            return stat_fields(pid)[0] == "T"

        poll(stopped, what="the game to stop")
        # D goes down while the game is stopped, so its first step after continuing is a
        # single step of more than two seconds: player 1 covers 600 px at once and lands past
        # player 2, rather than walking up and pushing it to the wall.
        game.key_down("d")
        time.sleep(2.0)  # the hold-up itself
        os.kill(pid, signal.SIGCONT)
        game.wait_pixels({(960, TORSO_ROW): BLUE, (727, TORSO_ROW): RED})
        game.key_up("d")
        self.assertTrue(game.running())
        self.leave_cleanly(game, arena_lines())


class WindowFaultTest(GameTestCase):
    def test_resized_on_every_screen(self):
        game = self.open_menu()
        # Both screens stretch their drawing and map the pointer through the view, so a
        # button reacts where it is drawn: "LOCAL FIGHT" at 437..812 x 350..425 here.
        game.resize(1250, 875)
        game.move(800, 420)
        game.wait_pixels({(1240, 865): MENU_BACKGROUND, (445, 355): MENU_BUTTON_HOVER})
        game.click(801, 421)
        game.wait_pixel(1240, 865, SELECT_BACKGROUND)
        game.resize(600, 420)
        game.move(590, 10)
        game.wait_pixels({(595, 415): SELECT_BACKGROUND, (63, 219): BLUE})
        game.click(300, 346)
        game.wait_pixels({(136, 318): BLUE, (436, 318): RED})
        game.resize(1, 1)
        game.resize(1000, 700)
        game.wait_pixels(TORSOS_AT_START)
        self.leave_cleanly(game, arena_lines())

    def test_file_dialog_killed_while_open(self):
        game = self.start_game()
        game.to_character_select()
        game.click(*CHOOSE_P1)
        game.dialog.wait()
        os.kill(child_of(game.process.pid), signal.SIGKILL)
        game.dialog.wait_gone()
        game.wait_pixels({CORNER: SELECT_BACKGROUND, **coloured(LEFT_PREVIEW, SKIN)})
        # The next dialog comes up as usual.
        game.click(*CHOOSE_P1)
        game.dialog.cancel()
        game.click(*FIGHT)
        game.wait_pixels({**TORSOS_AT_START, **coloured(PLAYER1_HEAD, SKIN)})
        self.leave_cleanly(game, arena_lines())

    def test_closed_on_every_screen(self):
        def on_select_with_the_dialog_open():
            game = self.open_select()
            game.click(*CHOOSE_P1)
            # The dialog goes with the game.
            game.dialog.wait()
            return game

        def in_the_fight():
            game = self.start_game()
            game.to_fight()
            return game

        screens = {
            "menu": self.open_menu,
            "character select": self.open_select,
            "character select, file dialog open": on_select_with_the_dialog_open,
            "fight": in_the_fight,
        }
        for name, open_screen in screens.items():
            with self.subTest(screen=name):
                # Away from where start_game puts it: xdotool's synchronous move waits long
                # for a motion when the pointer is already there.
                self.xvfb.x.screen().root.warp_pointer(0, 0)
                self.xvfb.x.sync()
                game = open_screen()
                game.close()
                self.assertEqual(game.wait_exit(), 0)
                self.assertEqual(game.stdout_lines(), arena_lines())


def closing(*descriptors):
    """What a launcher does that starts the game with these standard streams closed."""
    return lambda: [os.close(fd) for fd in descriptors]


class StandardStreamTest(GameTestCase):
    def test_the_game_plays_whatever_its_standard_streams_are(self):
        # Name, the descriptors closed at start, and whether standard output is a pipe whose
        # reader has gone, as in `punching-game | true`.
        cases = {
            "standard output closed": ((1,), False),
            "standard error closed": ((2,), False),
            "all three closed": ((0, 1, 2), False),
            "standard output a pipe nobody reads": ((), True),
        }
        for name, (closed, unread_pipe) in cases.items():
            with self.subTest(case=name):
                stdout = None
                if unread_pipe:
                    reader, stdout = os.pipe()
                    os.close(reader)
                    self.addCleanup(os.close, stdout)
                park_pointer(self.xvfb)
                game = self.start_game(stdout=stdout, preexec_fn=closing(*closed))
                try:
                    # Each closed stream leads nowhere, so that nothing the game opens later
                    # (its connection to the X server) can take its place.
                    for fd in closed:
                        self.assertEqual(os.readlink(f"/proc/{game.process.pid}/fd/{fd}"),
                                         "/dev/null")
                    game.to_fight()
                    game.key("Escape")
                    self.assertEqual(game.wait_exit(), 0)
                finally:
                    # A game that failed here must not be taken for the next case's.
                    game.stop()


class NoDisplayTest(GameTestCase):
    # Windows always has a display. Wine without one leaves the Windows build without OpenGL,
    # and SFML's GL loader then calls a function it never got.
    def test_without_a_display_one_line_on_stderr_names_the_cause(self):
        # DISPLAY unset, empty, not a display's name, and naming a display whose server is gone
        # (no Xvfb takes numbers that high).
        displays = {"unset": None, "empty": "", "no display's name": "nowhere",
                    "no server": ":65000"}
        for case, display in displays.items():
            with self.subTest(display=case):
                env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
                if display is not None:
                    env["DISPLAY"] = display
                result = subprocess.run([EXE], cwd=self.workdir, env=env,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=TIMEOUT)
                lines = result.stderr.decode(errors="replace").splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("DISPLAY", lines[0])
                self.assertEqual(result.stdout, b"")
                # A plain failure: no abort, no core dump.
                self.assertEqual(result.returncode, 1)
