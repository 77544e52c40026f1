# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Frames read off the screen, and what the tests read in them."""

import os

import Xlib.error
from Xlib import X
from Xlib import display as xdisplay

from harness.layout import BAR_FILL, BAR_ROW, BAR_WIDTH, TORSO_ROW
from harness.paths import ARTIFACTS
from harness.waiting import TIMEOUT, poll

TORSO_RUN = 40  # a shorter run of a torso's colour on its row is something else


class Frame:
    """What part of the screen showed at one moment: frame(x, y) is the (r, g, b) of a pixel,
    in the part's own coordinates."""

    def __init__(self, data, width, height):
        self.data = data
        self.size = (width, height)

    def __call__(self, x, y):
        i = (int(y) * self.size[0] + int(x)) * 4
        return self.data[i + 2], self.data[i + 1], self.data[i]

    def save(self, name):
        """Saves the frame as ARTIFACTS/name.png; returns its path."""
        from PIL import Image
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".png")
        Image.frombytes("RGB", self.size, bytes(self.data), "raw", "BGRX").save(path)
        return path


def read_frame(drawable, left, top, width, height):
    image = drawable.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    return Frame(image.data, width, height)


def screen_area(xvfb, windows):
    """The part of the screen that the given X windows cover, as one frame."""
    root = xvfb.x.screen().root
    boxes = []
    for window in windows:
        geometry = window.get_geometry()
        origin = window.translate_coords(root, 0, 0)
        boxes.append((-origin.x, -origin.y, -origin.x + geometry.width,
                      -origin.y + geometry.height))
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
    return read_frame(root, left, top, right - left, bottom - top)


def wait_for_frame(read, expected, timeout=TIMEOUT, tolerance=0):
    """Waits until every (x, y) -> colour of `expected` shows in one frame from read(), each
    channel off by at most `tolerance` (a JPEG's flat colour comes back a step or two off);
    returns that frame."""
    last = {}

    def near(seen, wanted):
        return all(abs(a - b) <= tolerance for a, b in zip(seen, wanted))

    def check():
        frame = read()
        last.clear()
        last.update({point: frame(*point) for point in expected})
        return frame if all(near(last[p], c) for p, c in expected.items()) else None

    try:
        return poll(check, timeout, what="pixels")
    except AssertionError:
        margin = f" give or take {tolerance}" if tolerance else ""
        raise AssertionError(f"pixels never matched; last seen {last}, wanted {expected}{margin}")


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
        """The newest frame."""
        if self.kept is self.window:
            self._follow_drawing_child()
        return read_frame(self.pixmap, 0, 0, *self.size)

    def wait_pixels(self, expected, timeout=TIMEOUT):
        """Waits until every (x, y) -> colour of `expected` shows in one frame; returns it."""
        return wait_for_frame(self.pixels, expected, timeout)


class FrameCounter:
    """Counts the frames the game draws into `window`, whatever they show, as the X server
    reports each change to the window's pixels (the DAMAGE extension), on a connection of its
    own: for telling that the game went on drawing while the picture stayed the same."""

    def __init__(self, xvfb, window):
        from Xlib.ext import damage
        self.x = xdisplay.Display(xvfb.name)
        self.x.damage_query_version()
        self.notify = self.x.extension_event.DamageNotify
        self.damage = self.x.create_resource_object("window", window.id).damage_create(
            damage.DamageReportNonEmpty)
        self.x.sync()

    def close(self):
        self.x.close()

    def _count(self):
        """How many reports of frames drawn came since the last call: one or more where any
        frame was."""
        drawn = 0
        while self.x.pending_events():
            if self.x.next_event().type == self.notify:
                drawn += 1
        # Reported again, at the next frame, only once the window counts as undamaged.
        self.x.damage_subtract(self.damage)
        self.x.sync()
        return drawn

    def wait(self, count, timeout=TIMEOUT):
        """Waits until the game has drawn at least `count` frames after this call."""
        self._count()
        seen = [0]

        def drawn():
            seen[0] += self._count()
            return seen[0] >= count

        poll(drawn, timeout, interval=0.005, what=f"{count} frames")


# -- the fight as the frames show it ---------------------------------------------------------

def torso_left(frame, colour):
    """The x of the torso drawn in `colour`, from its left edge on TORSO_ROW; None if absent."""
    run = 0
    for x in range(frame.size[0]):
        run = run + 1 if frame(x, TORSO_ROW) == colour else 0
        if run == TORSO_RUN:
            return x - TORSO_RUN + 1
    return None


def bar_length(frame, left):
    """How many pixels of the health bar that starts at `left` are filled."""
    length = 0
    while length < BAR_WIDTH and frame(left + length, BAR_ROW) == BAR_FILL:
        length += 1
    return length
