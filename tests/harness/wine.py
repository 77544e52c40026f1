# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Runs the Windows build, punching-game.exe, under Wine for the end-to-end tests.

One Wine prefix is made per test run (`python3 -m harness.wine create DIR`, ctest's set-up
fixture; `remove DIR` is its clean-up). Making one takes several seconds, so each case plays in
a copy of it: its own wineserver, desktop and foreground window, so that cases running side by
side never take each other's keys. The copy hard-links Wine's files, which Wine only reads, and
copies the registry files, which wineserver rewrites in place.

The game's environment names the programs and the prefix: PUNCHING_GAME_WINE (wine64),
PUNCHING_GAME_WINESERVER and PUNCHING_GAME_WINE_PREFIX.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from Xlib import X, Xutil

from harness.dialogs import CommonDialog
from harness.launchers import Launcher

WINE = os.environ.get("PUNCHING_GAME_WINE")
WINESERVER = os.environ.get("PUNCHING_GAME_WINESERVER")
PREFIX = os.environ.get("PUNCHING_GAME_WINE_PREFIX")

# Wine's own messages stay off the game's console. Wine names Unix files in the locale's
# encoding: UTF-8 keeps names outside ASCII as Windows sees them.
ENVIRONMENT = {"WINEDEBUG": "-all", "LC_ALL": "C.UTF-8"}
SERVER_TIMEOUT = 60
CASE_FOLDER_PREFIX = "case-"


def _environment(prefix):
    return dict(os.environ, WINEPREFIX=prefix, **ENVIRONMENT)


def stop_server(prefix):
    """Stops the prefix's wineserver, and with it every Wine process of the prefix, and waits
    until it has gone. Without a server running it does nothing."""
    env = _environment(prefix)
    subprocess.run([WINESERVER, "-k"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=SERVER_TIMEOUT)
    subprocess.run([WINESERVER, "-w"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=SERVER_TIMEOUT)


def create(prefix):
    """Makes a new prefix at `prefix`, replacing any earlier one and the cases' copies that an
    interrupted run left beside it."""
    folder = os.path.dirname(prefix)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.startswith(CASE_FOLDER_PREFIX):
                remove(os.path.join(folder, name, "prefix"))
                shutil.rmtree(os.path.join(folder, name), True)
    remove(prefix)
    os.makedirs(folder, exist_ok=True)
    env = _environment(prefix)
    # No display: Wine sets the prefix up without showing anything. No Mono or Gecko: their
    # installers would ask first, and the game needs neither.
    env.pop("DISPLAY", None)
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    subprocess.run([WINE, "wineboot", "--init"], env=env, check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    # wineboot returns while Wine's services still install the prefix's devices (they write
    # the setup caches in windows/inf): wait until they are done and the server has gone, so
    # that every case starts from the same, finished prefix.
    subprocess.run([WINESERVER, "-w"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=SERVER_TIMEOUT)


def remove(prefix):
    if os.path.isdir(prefix):
        stop_server(prefix)
        shutil.rmtree(prefix)


class WineLauncher(Launcher):
    """Starts the Windows build under Wine, in a copy of the run's prefix made for one test case
    in the same build folder; its file dialog is the common dialog."""

    # Wine reserves Windows' address space for the program when it starts.
    reserves_address_space = True

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix=CASE_FOLDER_PREFIX, dir=os.path.dirname(PREFIX))
        self.prefix = os.path.join(self.folder, "prefix")
        try:
            subprocess.run(["cp", "-al", PREFIX, self.prefix], check=True)
            for name in os.listdir(self.prefix):
                path = os.path.join(self.prefix, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    os.remove(path)
                    shutil.copy2(os.path.join(PREFIX, name), path)
        except BaseException:
            shutil.rmtree(self.folder, True)
            raise
        self.env = {"WINEPREFIX": self.prefix, **ENVIRONMENT}

    def command(self, argv):
        return [WINE, *argv]

    def dialog(self, game):
        return CommonDialog(game)

    def before_resize(self, game):
        # A window manager marks each window it manages with WM_STATE. Wine 10 holds a window's
        # size changes back until the mark is there; with no window manager on the display, the
        # tests put it there as one would.
        state = game.xvfb.x.intern_atom("WM_STATE")
        game.window.change_property(state, state, 32, [Xutil.NormalState, X.NONE])

    def stop(self):
        try:
            stop_server(self.prefix)
        finally:
            shutil.rmtree(self.folder, True)


if __name__ == "__main__":
    action, folder = sys.argv[1:]
    {"create": create, "remove": remove}[action](os.path.abspath(folder))
