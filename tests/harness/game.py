# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Drives the real punching-game executable in a private Xvfb with real input events.

Every test case gets its own Xvfb (harness/display.py) and its own scratch working directory holding
a copy of assets/, so cases run side by side under ctest -j. Everything started here is stopped
by PID on every path.

The case's launcher (harness/launchers.py) starts the game: the Linux build as it is, with
PUNCHING_GAME_WINE set the Windows build under Wine in a Wine prefix of its own (harness/wine.py),
stopped by its own wineserver, or with PUNCHING_GAME_BINFMT_ENTRY set the arm64 build under qemu.
The launcher also names the driver of the game's file dialog.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from Xlib import X, XK, protocol
from Xlib.error import XError
from Xlib.ext import xtest

from harness import waiting, wine
from harness.display import SCREEN, Xvfb, window_exists
from harness.frames import read_frame, wait_for_frame
from harness.launchers import EmulatedLauncher, NativeLauncher
from harness.layout import (CORNER, FIGHT, MENU_BACKGROUND, MENU_BUTTON, MENU_BUTTON_HOVER,
                        MENU_BUTTONS, MENU_LOCAL_FIGHT_BOX, POINTER_REST, SELECT_BACKGROUND,
                        TITLE, TORSOS_AT_START, button_colours)
from harness.paths import BINFMT_ENTRY, EXE, SOURCE
from harness.waiting import TIMEOUT, poll


class Game:
    """One run of the executable on a given display. Its console goes to the scratch directory
    `workdir`, which is also its working directory unless `cwd` names another."""

    def __init__(self, xvfb, workdir, exe=EXE, env=None, argv=None, stdout=None,
                 preexec_fn=None, cwd=None, launcher=None):
        """`stdout` replaces stdout.txt (e.g. subprocess.PIPE); `preexec_fn` runs in the new
        process before the game starts, e.g. to set what it inherits. `launcher` starts the
        game's command: the Linux build as it is by default."""
        self.xvfb = xvfb
        self.workdir = workdir
        self.launcher = launcher or NativeLauncher()
        self.dialog = self.launcher.dialog(self)
        self.stdout_path = os.path.join(workdir, "stdout.txt")
        self.stderr_path = os.path.join(workdir, "stderr.txt")
        # The file dialog keeps its settings in memory and its recent files and caches in the
        # scratch directory, so that no case inherits another's and none writes to the real home.
        full_env = dict(os.environ, DISPLAY=xvfb.name, GSETTINGS_BACKEND="memory", HOME=workdir)
        full_env.update(self.launcher.env)
        full_env.update(env or {})
        command = self.launcher.command(argv or [exe])
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.started = time.monotonic()
            self.process = subprocess.Popen(command, cwd=cwd or workdir, env=full_env,
                                            stdout=out if stdout is None else stdout,
                                            stderr=err, stdin=subprocess.DEVNULL,
                                            preexec_fn=preexec_fn)
        self.window = None

    # -- process -------------------------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        timeout *= waiting.slowdown
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game did not exit within {timeout:.0f} s")
        self._wait_window_gone()
        return status

    def stop(self):
        if self.process.poll() is None:
            try:
                os.kill(self.process.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
            self.process.kill()
            self.process.wait()
        self._wait_window_gone()

    def _wait_window_gone(self):
        """On a busy display an ended game's window can outlive the game long enough for the
        next game's search to find it under the same title."""
        if self.window is not None:
            poll(lambda: not window_exists(self.xvfb, self.window.id),
                 what="the ended game's window to go")

    def stdout_bytes(self):
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def stdout_lines(self):
        with open(self.stdout_path, "r", encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def stderr_text(self):
        with open(self.stderr_path, "r", encoding="utf-8", errors="replace") as f:
            return f.read()

    # -- window --------------------------------------------------------------------------

    def _find_window(self):
        x = self.xvfb.x
        stack = [x.screen().root]
        while stack:
            window = stack.pop()
            try:
                # Mutter 48 draws each frame in a window of its frames program, titled as the
                # window it frames: the game's window is inside it.
                if (window.get_wm_name() == TITLE
                        and (window.get_wm_class() or ("",))[0] != "mutter-x11-frames"
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
                stack.extend(window.query_tree().children)
            except Exception:
                continue
        return None

    def wait_window(self, timeout=TIMEOUT):
        self.window = poll(lambda: self.running() and self._find_window(), timeout,
                           what="the game window")
        return self.window

    def geometry(self):
        g = self.window.get_geometry()
        origin = self.window.translate_coords(self.xvfb.x.screen().root, 0, 0)
        return -origin.x, -origin.y, g.width, g.height

    def title(self):
        return self.window.get_wm_name()

    def pixels(self):
        """The window's current contents, a frame (harness/frames.py) in window pixels."""
        return read_frame(self.xvfb.x.screen().root, *self.geometry())

    def pixel(self, x, y):
        return self.pixels()(x, y)

    def wait_pixels(self, expected, timeout=TIMEOUT, tolerance=0):
        """Waits until every (x, y) -> colour of `expected` shows in one frame, each channel off
        by at most `tolerance`; returns the frame."""
        return wait_for_frame(self.pixels, expected, timeout, tolerance)

    def wait_pixel(self, x, y, colour, timeout=TIMEOUT):
        self.wait_pixels({(x, y): colour}, timeout)

    def wait_menu_with_font(self):
        """Waits for the main menu with its button labels drawn, which needs the font."""
        left, top, right, bottom = MENU_LOCAL_FIGHT_BOX

        def labelled():
            frame = self.pixels()
            if frame(*CORNER) != MENU_BACKGROUND or frame(left + 5, top + 5) != MENU_BUTTON:
                return False
            return any(frame(x, y) not in (MENU_BUTTON, MENU_BUTTON_HOVER)
                       for y in range(top, bottom) for x in range(left, right))

        poll(labelled, what="the main menu with its labels")

    def assert_live(self, buttons, button, background):
        """Fails unless the screen is still live and still this one: the pointer on `button` of
        the screen's `buttons` (layout.MENU_BUTTONS, SELECT_BUTTONS) lights it up and off it puts
        it out, on the screen's `background`. The pointer's moves queue behind every input sent
        before them, so once this returns the game has handled those as well."""
        if not self.running():
            raise AssertionError(f"the game has ended with status {self.process.returncode}")
        try:
            self.move(*buttons[button][0])
            self.wait_pixels({CORNER: background, **button_colours(buttons, button)})
            self.move(*POINTER_REST)
            self.wait_pixels({CORNER: background, **button_colours(buttons)})
        except XError:
            # The window is gone: some input ended the game.
            raise AssertionError(f"the game left the screen and exited with status "
                                 f"{self.wait_exit()}") from None

    def to_character_select(self, frames=None):
        """From the main menu on to the character select screen, by key 1. `frames` reads the
        frames waited for: the window's own by default, or a FrameKeeper's."""
        frames = frames or self
        frames.wait_pixels({CORNER: MENU_BACKGROUND})
        self.key("1")
        frames.wait_pixels({CORNER: SELECT_BACKGROUND})

    def to_fight(self, frames=None):
        """From the main menu on to the fight, by key 1 and the FIGHT button; returns the
        fight's first frame that shows both fighters."""
        frames = frames or self
        self.to_character_select(frames)
        self.click(*FIGHT)
        return frames.wait_pixels(TORSOS_AT_START)

    def screenshot(self, name):
        """Saves the window's current contents as ARTIFACTS/name.png; returns its path."""
        return self.pixels().save(name)

    # -- input ---------------------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True,
                       env=dict(os.environ, DISPLAY=self.xvfb.name), stdout=subprocess.DEVNULL)

    def _to_screen(self, x, y):
        left, top, _, _ = self.geometry()
        return left + int(x), top + int(y)

    def move(self, x, y):
        target = self._to_screen(x, y)
        pointer = self.xvfb.x.screen().root.query_pointer()
        # `mousemove --sync` waits for motion, and a move to where the pointer already is
        # makes none.
        if (pointer.root_x, pointer.root_y) != target:
            self.xdotool("mousemove", "--sync", *target)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def key(self, *names):
        self.xdotool("key", *names)

    def key_down(self, name):
        self.xdotool("keydown", name)

    def key_up(self, name):
        self.xdotool("keyup", name)

    def type_text(self, text):
        self.xdotool("type", "--delay", 20, text)

    def type_exactly(self, text):
        """Types `text` through XTEST, giving each character missing from the keymap a spare key.

        xdotool maps a spare key for each such character only while it types it, and capitals
        outside ASCII come out small. Here every key is mapped before the first press and stays
        so."""
        x = self.xvfb.x
        first, last = x.display.info.min_keycode, x.display.info.max_keycode
        table = x.get_keyboard_mapping(first, last - first + 1)
        spare = [first + i for i, syms in enumerate(table) if not any(syms)]
        shift = x.keysym_to_keycode(XK.XK_Shift_L)
        # Kept with the game, for typing a path again.
        keys = self.__dict__.setdefault("typing_keys", {})
        for char in dict.fromkeys(text):
            if char in keys:
                continue
            keysym = ord(char) if ord(char) < 0x100 else 0x01000000 | ord(char)
            found = [(code, level) for code, level in x.keysym_to_keycodes(keysym) if level < 2]
            if found:
                keys[char] = found[0]
            else:
                code = spare.pop(0)
                x.change_keyboard_mapping(code, [(keysym,) * len(table[0])])
                keys[char] = (code, 0)
        x.sync()
        for char in text:
            code, level = keys[char]
            if level:
                xtest.fake_input(x, X.KeyPress, shift)
            xtest.fake_input(x, X.KeyPress, code)
            xtest.fake_input(x, X.KeyRelease, code)
            if level:
                xtest.fake_input(x, X.KeyRelease, shift)
        x.sync()

    def close(self):
        """Asks the window to close, as a window manager's close button does."""
        x = self.xvfb.x
        protocols = x.intern_atom("WM_PROTOCOLS")
        delete = x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event, event_mask=X.NoEventMask)
        x.flush()

    def resize(self, width, height):
        self.launcher.before_resize(self)
        # Moved as far as it takes to stay on the screen, where its pixels can be read: the
        # Windows build opens its window centred on the screen.
        left, top, _, _ = self.geometry()
        self.window.configure(x=max(0, min(left, SCREEN[0] - width)),
                              y=max(0, min(top, SCREEN[1] - height)), width=width, height=height)
        self.xvfb.x.sync()
        poll(lambda: self.geometry()[2:] == (width, height), what="the resize")


def case_launcher():
    """The launcher of this run's build: under Wine or an emulator when the run names one."""
    if wine.WINE:
        return wine.WineLauncher()
    if BINFMT_ENTRY:
        return EmulatedLauncher(BINFMT_ENTRY)
    return NativeLauncher()


class GameTestCase(unittest.TestCase):
    """Base class: self.start_game() gives a running game with its window up."""

    def setUp(self):
        self.xvfb = Xvfb()
        self.addCleanup(self.xvfb.stop)
        # Stopped before the Xvfb that its programs draw on.
        self.launcher = case_launcher()
        self.addCleanup(self.launcher.stop)
        waiting.slowdown = self.launcher.slowdown
        self.workdir = tempfile.mkdtemp(prefix="punching-game-e2e-")
        self.addCleanup(shutil.rmtree, self.workdir, True)
        shutil.copytree(os.path.join(SOURCE, "assets"), os.path.join(self.workdir, "assets"))

    def asset(self, name):
        return os.path.join(self.workdir, "assets", name)

    def reset_assets(self):
        """A fresh copy of the game's assets in the working directory, for the next game."""
        assets = os.path.join(self.workdir, "assets")
        shutil.rmtree(assets)
        shutil.copytree(os.path.join(SOURCE, "assets"), assets)

    def open_menu(self):
        """A new game, on its main menu with every button drawn and none lit."""
        game = self.start_game()
        game.wait_pixels({CORNER: MENU_BACKGROUND, **button_colours(MENU_BUTTONS)})
        return game

    def open_select(self):
        """A new game, on its character select screen."""
        game = self.start_game()
        game.to_character_select()
        return game

    def start_game(self, wait=True, exe=EXE, env=None, stdout=None, preexec_fn=None, argv=None,
                   cwd=None):
        game = Game(self.xvfb, self.workdir, exe=exe, env=env, stdout=stdout,
                    preexec_fn=preexec_fn, argv=argv, cwd=cwd, launcher=self.launcher)
        if game.process.stdout is not None:
            self.addCleanup(game.process.stdout.close)
        self.addCleanup(game.stop)
        if wait:
            game.wait_window()
            # With no window manager the keyboard goes to the window under the pointer.
            game.move(*POINTER_REST)
        return game

    def leave_cleanly(self, game, lines=None):
        """Leaves the game as a player does, with Escape: it exits with status 0 and, when
        `lines` are given, has written exactly these lines on its console."""
        game.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        if lines is not None:
            self.assertEqual(game.stdout_lines(), lines)
