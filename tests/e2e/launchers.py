"""How a test case starts the game's executable: the interface every launcher has, and the
launcher of the Linux build. The Windows build's, under Wine, is in e2e/wine.py."""

import abc

from e2e.dialogs import GtkDialog


class Launcher(abc.ABC):
    """Starts the game for one test case and stops, on every path, whatever it started besides
    the game's own processes."""

    # Set in the game's environment, over the case's own settings.
    env: dict = {}
    # Whether the game's process takes a whole address space up front, so that a limit on it
    # leaves the game no room of its own.
    reserves_address_space = False

    @abc.abstractmethod
    def command(self, argv):
        """The command line that runs the program and arguments `argv`."""

    @abc.abstractmethod
    def dialog(self, game):
        """The driver of the open-file dialog that `game` shows (e2e/dialogs.py)."""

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
