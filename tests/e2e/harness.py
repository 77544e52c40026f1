"""Drives the real punching-game executable in a private Xvfb with real input events.

Every test case gets its own Xvfb, on a display number that Xvfb picks itself, and its own
scratch working directory holding a copy of assets/, so cases run side by side under ctest -j.
Everything started here is stopped by PID on every path.

With PUNCHING_GAME_WINE set, PUNCHING_GAME_EXE is the Windows build and every case runs it
under Wine, in a Wine prefix of its own (e2e/wine.py), which is stopped by its own wineserver.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import Xlib.error
from Xlib import X, XK, Xatom, Xutil, display as xdisplay, protocol
from Xlib.ext import xtest

from e2e import wine

SOURCE = os.environ.get("PUNCHING_GAME_SOURCE") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
EXE = os.environ.get("PUNCHING_GAME_EXE") or os.path.join(SOURCE, "build", "release", "punching-game")
ARTIFACTS = os.environ.get("PUNCHING_GAME_ARTIFACTS") or os.path.join(SOURCE, "build", "e2e-artifacts")
TITLE = "Punching Game"
TIMEOUT = 20.0  # generous: software rendering on a loaded machine is slow
SCREEN = (1280, 1024)

# Colours the tests look for.
MENU_BACKGROUND = (25, 25, 25)
MENU_BUTTON = (60, 60, 60)
MENU_BUTTON_HOVER = (90, 90, 90)
SELECT_BACKGROUND = (15, 15, 25)
SKIN = (240, 190, 140)
BLUE = (30, 110, 220)
DARK_BLUE = (50, 50, 120)
RED = (220, 50, 50)
DARK_RED = (120, 30, 30)
BAR_FILL = (50, 220, 80)
BAR_BACKGROUND = (50, 50, 50)

# The main menu's LOCAL FIGHT button (left, top, right, bottom): its label is the font's.
MENU_LOCAL_FIGHT_BOX = (350, 280, 650, 340)
# The character select screen's buttons: a point on each, clear of its label's edges.
CHOOSE_P1 = (210, 392)
CHOOSE_P2 = (780, 392)
FIGHT = (500, 577)
# A pixel of each torso when the fight starts.
TORSOS_AT_START = {(227, 500): BLUE, (727, 500): RED}
# Points inside the left preview circle (centre (250, 250), radius 70): the centre and four
# near the rim, where a picture that isn't cut to its centre square would show its margins.
LEFT_PREVIEW = [(250, 250), (184, 250), (316, 250), (250, 184), (250, 316)]
RIGHT_PREVIEW = [(820, 250), (754, 250), (886, 250), (820, 184), (820, 316)]
# The same for player 1's head in the fight (centre (227.5, 460), radius 25).
PLAYER1_HEAD = [(227, 460), (205, 460), (249, 460), (227, 439), (227, 481)]
PLAYER2_HEAD = [(727, 460), (705, 460), (749, 460)]


def poll(predicate, timeout=TIMEOUT, interval=0.02, what="condition"):
    """Returns the first truthy value of predicate(), or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def _frame_reader(data, width, height):
    def at(x, y):
        i = (int(y) * width + int(x)) * 4
        return data[i + 2], data[i + 1], data[i]

    at.size = (width, height)
    at.data = data
    return at


def wait_for_frame(read_frame, expected, timeout=TIMEOUT):
    """Waits until every (x, y) -> colour of `expected` shows in one frame from read_frame();
    returns that frame."""
    last = {}

    def check():
        at = read_frame()
        last.clear()
        last.update({point: at(*point) for point in expected})
        return at if all(last[p] == tuple(c) for p, c in expected.items()) else None

    try:
        return poll(check, timeout, what="pixels")
    except AssertionError:
        raise AssertionError(f"pixels never matched; last seen {last}, wanted {expected}")


class Xvfb:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.stop()
            raise RuntimeError("Xvfb did not report a display number")
        self.name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.name)

    def stop(self):
        if getattr(self, "x", None) is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class NativeLauncher:
    """Starts the Linux build as it is."""

    windows = False
    env = {}

    def command(self, argv):
        return list(argv)

    def stop(self):
        pass


class Game:
    """One run of the executable on a given display. Its console goes to the scratch directory
    `workdir`, which is also its working directory unless `cwd` names another."""

    def __init__(self, xvfb, workdir, exe=EXE, env=None, argv=None, stdout=None,
                 preexec_fn=None, cwd=None, launcher=None):
        """`stdout` replaces stdout.txt (e.g. subprocess.PIPE); `preexec_fn` runs in the new
        process before the game starts, e.g. to set what it inherits. `launcher` starts the
        game's command: the Linux build as it is by default, the Windows build under Wine."""
        self.xvfb = xvfb
        self.workdir = workdir
        self.launcher = launcher or NativeLauncher()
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
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game did not exit within {timeout:.0f} s")

    def stop(self):
        if self.process.poll() is None:
            try:
                os.kill(self.process.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
            self.process.kill()
            self.process.wait()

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
                name = window.get_wm_name()
                if name == TITLE:
                    attrs = window.get_attributes()
                    if attrs.map_state == X.IsViewable:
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
        """The window's current contents: a function (x, y) -> (r, g, b) in window pixels."""
        left, top, width, height = self.geometry()
        image = self.xvfb.x.screen().root.get_image(left, top, width, height, X.ZPixmap,
                                                    0xFFFFFFFF)
        return _frame_reader(image.data, width, height)

    def pixel(self, x, y):
        return self.pixels()(x, y)

    def wait_pixels(self, expected, timeout=TIMEOUT):
        """Waits until every (x, y) -> colour of `expected` shows in one frame."""
        return wait_for_frame(self.pixels, expected, timeout)

    def wait_pixel(self, x, y, colour, timeout=TIMEOUT):
        self.wait_pixels({(x, y): colour}, timeout)

    def wait_menu_with_font(self):
        """Waits for the main menu with its button labels drawn, which needs the font."""
        left, top, right, bottom = MENU_LOCAL_FIGHT_BOX

        def labelled():
            at = self.pixels()
            if at(10, 10) != MENU_BACKGROUND or at(left + 5, top + 5) != MENU_BUTTON:
                return False
            return any(at(x, y) not in (MENU_BUTTON, MENU_BUTTON_HOVER)
                       for y in range(top, bottom) for x in range(left, right))

        poll(labelled, what="the main menu with its labels")

    def to_character_select(self):
        """From the main menu on to the character select screen, by key 1."""
        self.wait_pixel(10, 10, MENU_BACKGROUND)
        self.key("1")
        self.wait_pixel(10, 10, SELECT_BACKGROUND)

    def screenshot(self, name):
        from PIL import Image
        at = self.pixels()
        image = Image.frombytes("RGB", at.size, bytes(at.data), "raw", "BGRX")
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".png")
        image.save(path)
        return path

    # -- input ---------------------------------------------------------------------------

    def _xdotool(self, *args):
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
            self._xdotool("mousemove", "--sync", *target)

    def click(self, x, y, button=1):
        self.move(x, y)
        self._xdotool("click", button)

    def key(self, *names):
        self._xdotool("key", *names)

    def key_down(self, name):
        self._xdotool("keydown", name)

    def key_up(self, name):
        self._xdotool("keyup", name)

    def type_text(self, text):
        self._xdotool("type", "--delay", 20, text)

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
        if self.launcher.windows:
            # A window manager marks each window it manages with WM_STATE. Wine 10 holds a
            # window's size changes back until the mark is there; with no window manager on the
            # display, the tests put it there as one would.
            state = self.xvfb.x.intern_atom("WM_STATE")
            self.window.change_property(state, state, 32, [Xutil.NormalState, X.NONE])
        # Moved as far as it takes to stay on the screen, where its pixels can be read: the
        # Windows build opens its window centred on the screen.
        left, top, _, _ = self.geometry()
        self.window.configure(x=max(0, min(left, SCREEN[0] - width)),
                              y=max(0, min(top, SCREEN[1] - height)), width=width, height=height)
        self.xvfb.x.sync()
        poll(lambda: self.geometry()[2:] == (width, height), what="the resize")


class GameTestCase(unittest.TestCase):
    """Base class: self.start_game() gives a running game with its window up."""

    def setUp(self):
        self.xvfb = Xvfb()
        self.addCleanup(self.xvfb.stop)
        # Stopped before the Xvfb that its programs draw on.
        self.launcher = wine.CasePrefix() if wine.WINE else NativeLauncher()
        self.addCleanup(self.launcher.stop)
        self.workdir = tempfile.mkdtemp(prefix="punching-game-e2e-")
        self.addCleanup(shutil.rmtree, self.workdir, True)
        shutil.copytree(os.path.join(SOURCE, "assets"), os.path.join(self.workdir, "assets"))

    def asset(self, name):
        return os.path.join(self.workdir, "assets", name)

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
            game.move(990, 690)
        return game


# -- the open-file dialog --------------------------------------------------------------------
# The dialog is a second top-level window of the game's process. With no window manager it
# appears over the game window and gets no keyboard focus by itself.

def _dialog_window(game):
    for window in game.xvfb.x.screen().root.query_tree().children:
        try:
            if window.id == game.window.id:
                continue
            attrs = window.get_attributes()
            if attrs.map_state == X.IsViewable and not attrs.override_redirect \
                    and window.get_wm_name():
                return window
        except Exception:
            continue
    return None


def _dialog_top(dialog):
    """The dialog's top strip, where GTK shows the location field."""
    try:
        width = dialog.get_geometry().width
        return dialog.get_image(0, 0, width, 60, X.ZPixmap, 0xFFFFFFFF).data
    except Exception:
        return None


def wait_dialog(game, timeout=TIMEOUT):
    """Waits for the file dialog to be drawn and gives it the pointer and the keyboard focus."""
    dialog = poll(lambda: _dialog_window(game), timeout, what="the file dialog")
    poll(lambda: len(set((_dialog_top(dialog) or b"")[::4])) > 1, timeout,
         what="the file dialog to be drawn")
    geometry = dialog.get_geometry()
    # Over the file list, away from the buttons and the places list (tooltips).
    game.xvfb.x.screen().root.warp_pointer(geometry.x + geometry.width // 2,
                                           geometry.y + geometry.height // 2)
    dialog.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
    game.xvfb.x.sync()
    return dialog


def wait_dialog_gone(game, timeout=TIMEOUT):
    poll(lambda: _dialog_window(game) is None, timeout, what="the file dialog to close")
    # Keyboard back to the game.
    game.move(990, 690)


def open_location_field(game):
    """Waits for the dialog and opens its location field (ctrl+L); returns the dialog."""
    dialog = wait_dialog(game)
    before = _dialog_top(dialog)
    game.key("ctrl+l")
    try:
        poll(lambda: _dialog_top(dialog) != before, 5, what="the location field")
    except AssertionError:
        pass  # it was open already
    return dialog


def choose_in_dialog(game, path, timeout=TIMEOUT):
    """Picks `path` in the open dialog by typing it into its location field (ctrl+L), or under
    Wine into the common dialog's "File name" field.

    GTK ignores Return in the location field for a moment after typing, while it looks the
    path up, and keys typed while the field is still opening get lost. So Return is pressed
    until the dialog closes, and the whole path is typed again now and then in case a
    character went missing.
    """
    if game.launcher.windows:
        wait_common_dialog(game, timeout)
        game.type_exactly(wine.windows_path(path))
        game.key("Return")
        wait_dialog_gone(game, timeout)
        return
    open_location_field(game)
    deadline = time.monotonic() + timeout
    attempt = 0
    while True:
        if attempt % 5 == 0:
            game.key("ctrl+a")
            game.type_text(path)
        game.key("Return")
        try:
            poll(lambda: _dialog_window(game) is None, 1, what="the file dialog to close")
            break
        except AssertionError:
            if time.monotonic() > deadline:
                raise AssertionError(f"the file dialog did not take {path}")
        attempt += 1
    wait_dialog_gone(game)


def cancel_dialog(game):
    if game.launcher.windows:
        wait_common_dialog(game)
    else:
        wait_dialog(game)
    game.key("Escape")
    wait_dialog_gone(game)


def wait_common_dialog(game, timeout=TIMEOUT):
    """Waits for Wine's common dialog to be drawn; returns it. Its "File name" field has the
    keyboard from the start, and Wine hands it the keys that reach any of the game's windows,
    so the pointer may stay over the game."""
    dialog = poll(lambda: _dialog_window(game), timeout, what="the file dialog")
    poll(lambda: len(set((_dialog_top(dialog) or b"")[::4])) > 1, timeout,
         what="the file dialog to be drawn")
    return dialog


# -- frames that outlive the window ----------------------------------------------------------
# The last frame of a fight stays on screen only for the few milliseconds the game takes to shut
# down. Redirecting the window with the Composite extension gives it a pixmap of its own that
# keeps the frames, and the last one, readable after the window is gone.

class FrameKeeper:
    """Reads the game window's frames from its own off-screen pixmap, also after the game exits.

    Create it once the window is up; the window must not be resized afterwards (a resize gives
    the window a new pixmap, and this one would keep showing the old frames). Wine 10 draws the
    Windows build's frames into a child window of its own that covers the game window and goes
    before it at exit, which would leave the game window's black behind: once that child is
    there, its frames are the ones kept.
    """

    def __init__(self, game):
        self.x = game.xvfb.x
        self.x.composite_query_version()
        self.window = game.window
        self._keep(game.window)

    def _keep(self, window):
        from Xlib.ext import composite
        window.composite_redirect_window(composite.RedirectAutomatic)
        geometry = window.get_geometry()
        self.size = (geometry.width, geometry.height)
        self.pixmap = window.composite_name_window_pixmap()
        self.kept = window
        self.x.sync()

    def _follow_drawing_child(self):
        try:
            width, height = self.size
            for child in self.window.query_tree().children:
                g = child.get_geometry()
                if ((g.x, g.y, g.width, g.height) == (0, 0, width, height)
                        and child.get_attributes().map_state == X.IsViewable):
                    self._keep(child)
                    return
        except Xlib.error.XError:
            pass  # the window has gone with the game: its pixmap keeps the last frame

    def pixels(self):
        """The newest frame: a function (x, y) -> (r, g, b) in window pixels."""
        if self.kept is self.window:
            self._follow_drawing_child()
        width, height = self.size
        image = self.pixmap.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return _frame_reader(image.data, width, height)

    def wait_pixels(self, expected, timeout=TIMEOUT):
        """Waits until every (x, y) -> colour of `expected` shows in one frame; returns it."""
        return wait_for_frame(self.pixels, expected, timeout)


def save_frame(at, name):
    """Saves a frame taken earlier (from pixels()) as ARTIFACTS/name.png."""
    from PIL import Image
    image = Image.frombytes("RGB", at.size, bytes(at.data), "raw", "BGRX")
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + ".png")
    image.save(path)
    return path


def park_pointer(xvfb):
    """Puts the pointer in the screen's far corner, e.g. before a second game starts on the
    same display: a move to where the pointer already is (start_game's) makes xdotool's
    `mousemove --sync` wait for many seconds for motion that never comes."""
    xvfb.x.screen().root.warp_pointer(SCREEN[0] - 1, SCREEN[1] - 1)
    xvfb.x.sync()
