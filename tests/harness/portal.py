# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The desktop portal as KDE Plasma runs it, on a test's own Xvfb: a session bus of the test's
own, with xdg-desktop-portal and Plasma's backend (xdg-desktop-portal-kde), which shows Plasma's
open-file dialog. The bus starts nothing by itself: the test starts both portals, and stops them
by PID."""

import glob
import os
import shutil
import subprocess

from harness.dialogs import FileDialog
from harness.waiting import TIMEOUT, poll
from harness.window_managers import stop_process

PORTAL = "org.freedesktop.portal.Desktop"
PLASMA_BACKEND = "org.freedesktop.impl.portal.desktop.kde"

# A session bus without activation: a name nobody owns is unknown, at once.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={runtime}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def _program(name):
    found = (shutil.which(name) or
             next(iter(glob.glob(f"/usr/libexec/{name}") + glob.glob(f"/usr/lib/*/libexec/{name}")),
                  None))
    return found


class PlasmaDesktop:
    """What a program of the game's finds on KDE Plasma: XDG_CURRENT_DESKTOP naming KDE and a
    session bus, with the portal on it once `start_portal` has run. `env` is for the game."""

    def __init__(self, xvfb, home):
        self.xvfb = xvfb
        self.home = home
        self.portals = []
        runtime = os.path.join(home, "portal-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        config = os.path.join(home, "portal-bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG.format(runtime=runtime))
        self.bus = subprocess.Popen(["dbus-daemon", "--nofork", f"--config-file={config}",
                                     "--print-address=1"], stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        with self.bus.stdout:
            address = self.bus.stdout.readline().decode().strip()
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "XDG_CURRENT_DESKTOP": "KDE",
                    "XDG_RUNTIME_DIR": runtime}

    @staticmethod
    def unusable():
        """Why the portal can't be tried on this machine, or None where it can."""
        for name, package in (("xdg-desktop-portal", "xdg-desktop-portal"),
                              ("xdg-desktop-portal-kde", "xdg-desktop-portal-kde")):
            if _program(name) is None:
                return f"{name} is not installed (Debian's {package})"
        return None

    def start_portal(self, backend=True):
        """Plasma's backend first, which the portal looks for as it starts; without `backend`,
        the portal alone, which then has no file chooser of Plasma's to show."""
        env = dict(os.environ, DISPLAY=self.xvfb.name, HOME=self.home, QT_QPA_PLATFORM="xcb",
                   NO_AT_BRIDGE="1", **self.env)
        programs = [("xdg-desktop-portal-kde", PLASMA_BACKEND)] if backend else []
        for program, name in programs + [("xdg-desktop-portal", PORTAL)]:
            self.portals.append(subprocess.Popen(
                [_program(program)], env=env, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            poll(lambda: self.owned(name), what=f"{program} on the bus")

    def owned(self, name):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=dict(os.environ, **self.env), capture_output=True, timeout=TIMEOUT)
        return b"boolean true" in answer.stdout

    def processes(self):
        return [p.pid for p in self.portals + [self.bus]]

    def stop_portal(self):
        for process in reversed(self.portals):
            stop_process(process)
        self.portals = []

    def stop(self):
        self.stop_portal()
        stop_process(self.bus)


class PlasmaDialog(FileDialog):
    """Plasma's open-file dialog, which the portal's backend shows for the game's dialog program.
    Its name field has the keyboard from the start and takes a whole path."""

    def choose(self, path, timeout=TIMEOUT):
        self.choose_exactly(path, timeout=timeout)

    def choose_exactly(self, path, before_confirming=lambda: None, timeout=TIMEOUT):
        """Typed through XTEST, which loses no key."""
        self.wait(timeout)
        self.game.type_exactly(path)
        before_confirming()
        self.game.key("Return")
        self.wait_gone(timeout)
