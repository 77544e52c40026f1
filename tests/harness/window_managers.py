# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Real window managers on a test's own Xvfb, Openbox, xfwm4, Mutter, KWin, i3 and dwm, each
with its default settings and no session, and where a managed window's frame lies."""

import glob
import os
import select
import shutil
import subprocess
import threading
import time

import Xlib.error
from Xlib import X, Xatom
from Xlib import display as xdisplay

from harness.layout import FIGHT, FIGHT_BUTTON_HOVER
from harness.waiting import TIMEOUT, poll


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class WindowManager:
    """A window manager on the test's own Xvfb, with its default settings and no session."""

    name = None
    command = None
    # The programs it runs, each with the Debian package that has it. wmctrl is every window
    # manager's cases' own: they ask the window manager through it as other programs do.
    programs = (("wmctrl", "wmctrl"),)

    def __init__(self, xvfb, home, env=None):
        self.xvfb = xvfb
        # A runtime folder of its own, where some keep their sockets; and not the session of
        # whoever runs the tests.
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        inherited = {k: v for k, v in os.environ.items() if k != "SESSION_MANAGER"}
        self.env = dict(inherited, DISPLAY=xvfb.name, HOME=home, XDG_RUNTIME_DIR=runtime,
                        **(env or {}))
        self.process = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A program started earlier would not know which protocols the window manager supports.
        poll(lambda: self.process.poll() is None and self.supported(),
             what=f"{self.name} to start")

    @classmethod
    def unusable(cls):
        """Why the window manager can't be tried on this machine, or None where it can."""
        missing = [f"{program} (Debian's {package})" for program, package in cls.programs
                   if shutil.which(program) is None]
        if missing:
            return f"not installed: {', '.join(missing)}"
        return None

    def supported(self):
        return self.xvfb.x.screen().root.get_full_property(self.atom("_NET_SUPPORTED"),
                                                           Xatom.ATOM)

    def atom(self, name):
        return self.xvfb.x.intern_atom(name)

    def clients(self, stacking=False):
        """The managed windows' IDs; with `stacking`, from bottom to top."""
        name = "_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST"
        value = self.xvfb.x.screen().root.get_full_property(self.atom(name), Xatom.WINDOW)
        return list(value.value) if value else []

    def focused(self):
        """The managed window that has the keyboard: X's own input focus, not the window
        manager's _NET_ACTIVE_WINDOW, which xfwm4 does not update when a program moves the
        focus itself, so a key sent on its word could still go to the window that had it."""
        clients = set(self.clients())
        window = self.xvfb.x.get_input_focus().focus
        root = self.xvfb.x.screen().root.id
        while not isinstance(window, int) and window.id != root:
            if window.id in clients:
                return window.id
            window = window.query_tree().parent
        return None

    def property(self, window_id, name, kind=X.AnyPropertyType):
        """A window's property; None where it has none, or the window is gone."""
        window = self.xvfb.x.create_resource_object("window", window_id)
        try:
            value = window.get_full_property(self.atom(name), kind)
        except Xlib.error.BadWindow:
            return None
        return value.value if value else None

    def wmctrl(self, *args):
        subprocess.run(["wmctrl", *map(str, args)], check=True, timeout=TIMEOUT,
                       env=self.env, stdout=subprocess.DEVNULL)

    def stop(self):
        stop_process(self.process)


class Openbox(WindowManager):
    """Light and without a compositor: a window it uncovers shows what its program paints
    again. It marks a window that does not answer a ping after a close request in its title
    (" - [Not Responding]") and offers to end its process in a prompt."""

    name = "Openbox"
    command = ["openbox", "--sm-disable"]
    programs = (("openbox", "openbox"), *WindowManager.programs)


class SessionWindowManager(WindowManager):
    """A window manager that reads its settings over a session bus, here one of the test's own,
    with whatever serves them started beside it (`start_services`)."""

    # Set for the window manager, over the bus's address.
    settings = {}
    programs = (("dbus-daemon", "dbus-daemon"), *WindowManager.programs)

    def __init__(self, xvfb, home):
        self.helpers = []
        try:
            bus = self.start_helper(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    home, stdout=subprocess.PIPE)
            with bus.stdout:
                address = bus.stdout.readline().decode().strip()
            # Services are started here rather than by the bus, which would leave them to no
            # parent when it goes; and without the accessibility bridge, which would start a bus
            # of its own.
            env = {"DBUS_SESSION_BUS_ADDRESS": address, "NO_AT_BRIDGE": "1", **self.settings}
            self.start_services(home, env)
            super().__init__(xvfb, home, env)
        except BaseException:
            self.stop()
            raise

    def start_services(self, home, env):
        """Starts what serves the window manager's settings on the bus `env` names."""

    def start_helper(self, command, home, env=None, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(command, env=dict(os.environ, HOME=home, **(env or {})),
                                   stdin=subprocess.DEVNULL, stdout=stdout,
                                   stderr=subprocess.DEVNULL)
        self.helpers.append(process)
        return process

    def stop(self):
        if getattr(self, "process", None) is not None:
            super().stop()
        for process in reversed(self.helpers):
            stop_process(process)


class Xfwm4(SessionWindowManager):
    """Xfce's, with its compositor. It reads its settings from xfconf's daemon. A window that
    does not answer a ping after a close request gets a prompt offering to end it ("This window
    might be busy and is not responding")."""

    name = "xfwm4"
    command = ["xfwm4", "--compositor=on", "--vblank=off", "--sm-client-disable"]
    programs = (("xfwm4", "xfwm4"), ("dbus-send", "dbus-bin"),
                *SessionWindowManager.programs)

    def start_services(self, home, env):
        self.start_helper(glob.glob("/usr/lib/*/xfce4/xfconf/xfconfd")[:1], home, env)
        poll(lambda: self.xfconf_ready(env), what="xfconf's daemon to start")

    @staticmethod
    def xfconf_ready(env):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", "string:org.xfce.Xfconf"],
            env=dict(os.environ, **env), capture_output=True, timeout=TIMEOUT)
        return b"boolean true" in answer.stdout


class Mutter(SessionWindowManager):
    """GNOME's, as an X11 window and compositing manager, drawing through Mesa's software GL.
    Its settings come from their defaults, held in memory. A window that does not answer a ping
    after a close request gets a prompt (zenity's) offering to end it: "“Punching Game” is not
    responding"."""

    name = "Mutter"
    command = ["mutter", "--x11", "--replace"]
    settings = {"GSETTINGS_BACKEND": "memory"}
    programs = (("mutter", "mutter"), *SessionWindowManager.programs)

    @classmethod
    def unusable(cls):
        missing = super().unusable()
        if missing:
            return missing
        # Mutter 50 dropped its X11 mode: GNOME runs X11 programs under Xwayland in its Wayland
        # session only, with no X server of the test's own to hand the players' input to.
        options = subprocess.run(["mutter", "--help"], capture_output=True, text=True,
                                 timeout=TIMEOUT).stdout
        if "--x11" not in options:
            version = subprocess.run(["mutter", "--version"], capture_output=True, text=True,
                                     timeout=TIMEOUT).stdout.strip()
            return f"{version or 'this Mutter'} has no X11 mode (mutter --x11)"
        return None


class KWin(SessionWindowManager):
    """KDE Plasma's, as an X11 window manager, without its compositor. Its settings come from
    their defaults: the test's home has no configuration of its own."""

    name = "KWin"
    command = ["kwin_x11", "--replace"]
    settings = {"QT_QPA_PLATFORM": "xcb", "KWIN_COMPOSE": "N"}
    programs = (("kwin_x11", "kwin-x11"), *SessionWindowManager.programs)


class I3(WindowManager):
    """The tiling window manager, with a configuration of the test's own: no bar, and every
    window floating at its own size, so that the game's 1000 x 700 window keeps its layout's
    pixels. It marks no window that does not answer, and asks nothing."""

    name = "i3"
    programs = (("i3", "i3-wm"), *WindowManager.programs)
    CONFIG = "# i3 config file (v4)\nfont pango:monospace 8\nfor_window [all] floating enable\n"

    def __init__(self, xvfb, home):
        config = os.path.join(home, "i3-config")
        with open(config, "w") as f:
            f.write(self.CONFIG)
        self.command = ["i3", "-c", config]
        super().__init__(xvfb, home)


class Dwm(WindowManager):
    """The dynamic window manager, as Debian builds it (Alt its modifier key), in its floating
    layout, so that the game's window keeps its own size. Its focus follows the pointer and
    clicks; it takes no requests from other programs to close, move or resize a window, and it
    answers one to activate a window by marking that window urgent."""

    name = "dwm"
    command = ["dwm"]
    programs = (("dwm", "dwm"), *WindowManager.programs)
    # Where its bar shows the layout's symbol, from "[]=" (tiled) to "><>" (floating).
    LAYOUT_SYMBOL = (0, 0, 400, 16)

    def __init__(self, xvfb, home):
        super().__init__(xvfb, home)
        root = xvfb.x.screen().root
        symbol = lambda: root.get_image(*self.LAYOUT_SYMBOL, X.ZPixmap, 0xFFFFFFFF).data
        tiled = poll(lambda: len(set(symbol())) > 1 and symbol(), what="dwm's bar")
        subprocess.run(["xdotool", "key", "alt+f"], check=True, timeout=TIMEOUT, env=self.env)
        poll(lambda: symbol() != tiled, what="dwm's floating layout")


def frame_rect(game, window_id):
    """A managed window's rectangle on the screen, its frame included: (left, top, right,
    bottom). The frame is the one the window manager names (_NET_FRAME_EXTENTS), else the window
    it has put the window into, which is all that i3 shows."""
    x = game.xvfb.x
    root = x.screen().root
    window = x.create_resource_object("window", window_id)
    extents = window.get_full_property(x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
    if extents is None:
        while window.query_tree().parent.id != root.id:
            window = window.query_tree().parent
    geometry = window.get_geometry()
    origin = window.translate_coords(root, 0, 0)
    left, top = -origin.x, -origin.y
    frame_left, frame_right, frame_top, frame_bottom = extents.value if extents else (0,) * 4
    return (left - frame_left, top - frame_top, left + geometry.width + frame_right,
            top + geometry.height + frame_bottom)


def settled_frame(game):
    """The game's screen once two reads in a row agree: under a compositor one read can catch a
    frame half shown."""
    last = []

    def settled():
        frame = game.pixels()
        if last and last[0].data == frame.data:
            return frame
        last[:] = [frame]
        return None

    return poll(settled, what="the screen to settle")


class PlaceWatch:
    """Where each window that a program makes shows on the screen, moment by moment, from a
    connection and a thread of its own: looked at each time the X server reports a change at
    the top of the screen's tree (a window manager's frame, or a window that has none, made,
    mapped, moved or resized), and every few milliseconds besides. A window shows where all of
    it lies inside the frame around it: a window manager may map a frame before it has its size
    (KWin's, of 1 x 1 pixels), or give it the window's size before it adds its borders (Mutter),
    with nothing of the window to be seen. It ends with its `with` block."""

    # How long the watch waits for the server before it looks again, in seconds.
    LOOK_INTERVAL = 0.002

    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.x = xdisplay.Display(xvfb.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        # (time, window, its rectangle and its frame's, each (left, top, width, height)).
        self.looks = []
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stopping.set()
        self.thread.join()

    def _watch(self):
        # Windows made at the top of the tree since the watch began: programs' windows before
        # their window manager takes them on, and its frames.
        made = []
        while not self.stopping.is_set():
            if not self.x.pending_events():
                select.select([self.x], [], [], self.LOOK_INTERVAL)
            while self.x.pending_events():
                event = self.x.next_event()
                if event.type == X.CreateNotify and not event.override:
                    made.append(event.window)
            now = time.monotonic()
            for window in made:
                place = self._place(window)
                if place is not None:
                    with self.lock:
                        self.looks.append((now, window.id, place))
        self.x.close()

    def _place(self, window):
        """The window's rectangle on the screen and its frame's while it shows, else None."""
        try:
            if window.get_attributes().map_state != X.IsViewable:
                return None
            frame = window
            while frame.query_tree().parent.id != self.root.id:
                frame = frame.query_tree().parent
            rects = []
            for shown in (window, frame):
                geometry = shown.get_geometry()
                origin = shown.translate_coords(self.root, 0, 0)
                rects.append((-origin.x, -origin.y, geometry.width, geometry.height))
        except Xlib.error.XError:
            return None
        (left, top, width, height), (f_left, f_top, f_width, f_height) = rects
        if not (f_left <= left and left + width <= f_left + f_width and f_top <= top
                and top + height <= f_top + f_height):
            return None
        return tuple(rects)

    def places(self, window_id, seconds):
        """Each place where a window that shows now was, over `seconds` from when it first
        showed, once they are over: its rectangle and its frame's, in order."""
        places = []

        def over():
            with self.lock:
                looks = [(when, place) for when, shown, place in self.looks
                         if shown == window_id]
            if not looks or time.monotonic() < looks[0][0] + seconds:
                return False
            for when, place in looks:
                if when <= looks[0][0] + seconds and (not places or places[-1] != place):
                    places.append(place)
            return True

        poll(over, what=f"{seconds} s of the window's places")
        return places


class UnderWindowManager:
    """For a GameTestCase whose window manager's driver is `self.wm`: which managed window has
    the keyboard, and the end of a game whose dialog has closed."""

    def focused(self):
        return self.wm.focused()

    def quit(self, game):
        """Ends the game with Escape, once the screen follows the pointer again and the game has
        the keyboard back."""
        game.move(*FIGHT)
        game.wait_pixel(*FIGHT, FIGHT_BUTTON_HOVER)
        poll(lambda: self.focused() == game.window.id, what="the game to have the keyboard")
        self.leave_cleanly(game)
