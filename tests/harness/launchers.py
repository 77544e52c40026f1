# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""How a test case starts the game's executable: the interface every launcher has, and the
launcher of the Linux build. The Windows build's, under Wine, is in harness/wine.py."""

import abc

from harness.dialogs import GtkDialog


class Launcher(abc.ABC):
    """Starts the game for one test case and stops, on every path, whatever it started besides
    the game's own processes."""

    # Set in the game's environment, over the case's own settings.
    env: dict = {}
    # Whether the game's process takes a whole address space up front, so that a limit on it
    # leaves the game no room of its own.
    reserves_address_space = False
    # How many times slower than natively the game draws its frames (harness/waiting.py).
    slowdown = 1.0

    @abc.abstractmethod
    def command(self, argv):
        """The command line that runs the program and arguments `argv`."""

    @abc.abstractmethod
    def dialog(self, game):
        """The driver of the open-file dialog that `game` shows (harness/dialogs.py)."""

    def before_resize(self, game):
        """Called before a test resizes the game window, with no window manager on the display."""

    def stop(self):
        """Called once the case is over, before its Xvfb stops."""


class NativeLauncher(Launcher):
    """Starts the Linux build as it is; its file dialog is GTK's."""

    def command(self, argv):
        return list(argv)

    def dialog(self, game):
        return GtkDialog(game)


class EmulatedLauncher(NativeLauncher):
    """Starts a Linux build for another processor (the arm64 build) as a player starts it, which
    the kernel hands to qemu-user (binfmt_misc): so do the programs the game starts itself (its
    file dialog) and the portable archive's shell launcher. Without that registration the
    dialog would never open, and nothing would say why: it is checked first."""

    # The fight draws 6 to 9 frames a second under qemu here, against 60 natively.
    slowdown = 4.0

    def __init__(self, binfmt_entry):
        try:
            with open(binfmt_entry, encoding="ascii") as f:
                registered = f.readline().strip() == "enabled"
        except OSError:
            registered = False
        if not registered:
            raise RuntimeError(f"{binfmt_entry} is not enabled: the kernel does not start the "
                               "build's programs under qemu (as root, bash scripts/test.sh "
                               "registers it)")
