# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""A private Xvfb for one test case, on a display number that Xvfb picks itself, so that cases
run side by side under ctest -j."""

import os
import subprocess

from Xlib import display as xdisplay
from Xlib.error import BadWindow

SCREEN = (1280, 1024)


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


def park_pointer(xvfb):
    """Puts the pointer in the screen's far corner, e.g. before a second game starts on the
    same display: a move to where the pointer already is (start_game's) makes xdotool's
    `mousemove --sync` wait for many seconds for motion that never comes."""
    xvfb.x.screen().root.warp_pointer(SCREEN[0] - 1, SCREEN[1] - 1)
    xvfb.x.sync()


def window_exists(xvfb, window_id):
    """Whether the X server still has the window: it destroys a program's windows once it has
    seen the program's connection close, a moment after the program has gone."""
    try:
        xvfb.x.create_resource_object("window", window_id).get_attributes()
        return True
    except BadWindow:
        return False
