# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The open-file dialogs the game shows, driven as a player drives them: GTK's beside the Linux
build, the common dialog in the Windows build. Each game's launcher names its driver, and the
game holds one (`game.dialog`), so that suites drive either the same way.

The dialog is a second top-level window of the game. With no window manager it appears over
the game window and gets no keyboard focus by itself.
"""

import abc
import os
import time

from Xlib import X, Xatom
from Xlib.error import XError

from harness.layout import POINTER_REST
from harness.waiting import TIMEOUT, deadline_in, poll


def _top_strip(dialog):
    """The dialog's top strip, where GTK shows the location field."""
    try:
        width = dialog.get_geometry().width
        return dialog.get_image(0, 0, width, 60, X.ZPixmap, 0xFFFFFFFF).data
    except Exception:
        return None


def _drawn(dialog):
    return len(set((_top_strip(dialog) or b"")[::4])) > 1


def _top_level(window, root):
    """The window's ancestor among the root window's children: the frame that a window manager
    has put it into, or the window itself."""
    while True:
        parent = window.query_tree().parent
        if parent.id == root.id:
            return window
        window = parent


def _shown(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except XError:
        return False  # destroyed


class FileDialog(abc.ABC):
    """What every driver does: find the dialog, wait for it, pick a file in it, cancel it."""

    def __init__(self, game):
        self.game = game
        # Where the dialog was last seen on the screen, its frame included (_top_level).
        self.frame = None

    def window(self):
        """The dialog's window while it is on screen, else None: a top-level window, or with a
        window manager one of those it manages."""
        game = self.game
        x = game.xvfb.x
        root = x.screen().root
        managed = root.get_full_property(x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        candidates = ([x.create_resource_object("window", w) for w in managed.value] if managed
                      else root.query_tree().children)
        for window in candidates:
            try:
                if window.id == game.window.id:
                    continue
                attrs = window.get_attributes()
                if attrs.map_state == X.IsViewable and not attrs.override_redirect \
                        and window.get_wm_name():
                    self.frame = _top_level(window, root)
                    return window
            except Exception:
                continue
        return None

    def wait(self, timeout=TIMEOUT):
        """Waits for the dialog to be drawn and ready for keys; returns its window."""
        dialog = poll(self.window, timeout, what="the file dialog")
        poll(lambda: _drawn(dialog), timeout, what="the file dialog to be drawn")
        return dialog

    def wait_gone(self, timeout=TIMEOUT):
        # Its frame too: Mutter 48's frames program, loaded, takes a closed dialog's frame down
        # a moment after the dialog, and a click on the game in between lands on that frame.
        def closed():
            return self.window() is None and (self.frame is None or not _shown(self.frame))

        poll(closed, timeout, what="the file dialog to close")
        # Keyboard back to the game.
        self.game.move(*POINTER_REST)

    @abc.abstractmethod
    def choose(self, path, timeout=TIMEOUT):
        """Picks `path` in the dialog that the game has opened or is opening."""

    @abc.abstractmethod
    def choose_exactly(self, path, before_confirming=lambda: None):
        """Picks `path`, sure that the dialog holds exactly it when `before_confirming` runs,
        just before the choice is confirmed."""

    def cancel(self):
        self.wait()
        self.game.key("Escape")
        self.wait_gone()


class GtkDialog(FileDialog):
    """GTK's dialog, a program of its own that the Linux build starts."""

    def wait(self, timeout=TIMEOUT, hand_over=True):
        """With `hand_over`, also gives the dialog the pointer and the keyboard focus; without,
        leaves both where the game and the window manager put them, as for a player who only
        types."""
        dialog = super().wait(timeout)
        if not hand_over:
            return dialog
        geometry = dialog.get_geometry()
        # Over the file list, away from the buttons and the places list (tooltips).
        self.game.xvfb.x.screen().root.warp_pointer(geometry.x + geometry.width // 2,
                                                    geometry.y + geometry.height // 2)
        dialog.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.game.xvfb.x.sync()
        return dialog

    def open_location_field(self, hand_over=True):
        """Waits for the dialog and opens its location field (ctrl+L); returns the dialog."""
        dialog = self.wait(hand_over=hand_over)
        before = _top_strip(dialog)
        self.game.key("ctrl+l")
        try:
            poll(lambda: _top_strip(dialog) != before, 5, what="the location field")
        except AssertionError:
            pass  # it was open already
        return dialog

    def choose(self, path, timeout=TIMEOUT, hand_over=True):
        """Types `path` into the location field (ctrl+L); `hand_over` as for `wait`.

        GTK ignores Return in the location field for a moment after typing, while it looks the
        path up, and keys typed while the field is still opening get lost. So Return is pressed
        until the dialog closes, and the whole path is typed again now and then in case a
        character went missing.
        """
        game = self.game
        self.open_location_field(hand_over)
        deadline = deadline_in(timeout)
        attempt = 0
        while True:
            if attempt % 5 == 0:
                game.key("ctrl+a")
                game.type_text(path)
            game.key("Return")
            try:
                poll(lambda: self.window() is None, 1, what="the file dialog to close")
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    raise AssertionError(f"the file dialog did not take {path}")
            attempt += 1
        self.wait_gone()

    def entry_text(self):
        """The text of the location field, copied out through the clipboard; None when
        there is nothing to copy."""
        game = self.game
        x = game.xvfb.x
        clipboard, utf8, target = (x.intern_atom(name)
                                   for name in ("CLIPBOARD", "UTF8_STRING", "ROBUST_TEST_PASTE"))
        requestor = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        try:
            # Owning the clipboard first means that an answer can only come from GTK's copy.
            requestor.set_selection_owner(clipboard, X.CurrentTime)
            x.sync()
            game.key("ctrl+a")
            game.key("ctrl+c")
            try:
                poll(lambda: x.get_selection_owner(clipboard).id != requestor.id, 2,
                     what="the dialog to copy its text")
            except AssertionError:
                return None  # an empty field copies nothing
            requestor.convert_selection(clipboard, utf8, target, X.CurrentTime)
            x.flush()

            def answer():
                while x.pending_events():
                    event = x.next_event()
                    if event.type == X.SelectionNotify and event.requestor.id == requestor.id:
                        return event
                x.flush()
                return None

            if poll(answer, TIMEOUT, what="the clipboard").property == X.NONE:
                return None
            return requestor.get_full_property(target, X.AnyPropertyType).value.decode("utf-8")
        finally:
            requestor.destroy()
            x.sync()

    def choose_exactly(self, path, before_confirming=lambda: None):
        """Reads what stands in the location field back before confirming.

        GTK takes any name in an existing folder, so a key lost while typing would hand the game
        another file; and while the field opens, GTK may clear what was typed into it. So the path
        is typed until the field reads it back, and Return, which GTK ignores for a moment while it
        looks the path up, is pressed until the dialog closes.
        """
        game = self.game
        self.open_location_field()
        deadline = deadline_in()
        confirming = False
        typed = None
        while time.monotonic() < deadline:
            if typed != path:
                game.key("ctrl+a")
                game.type_exactly(path)
            typed = self.entry_text()
            if typed != path:
                continue
            if not confirming:
                before_confirming()
                confirming = True
            game.key("Return")
            try:
                poll(lambda: self.window() is None, 1, what="the dialog to close")
                break
            except AssertionError:
                pass
        else:
            raise AssertionError(f"the dialog did not take {path!r}; its field reads {typed!r}")
        self.wait_gone()


class CommonDialog(FileDialog):
    """The Windows common dialog, inside the game's own process under Wine. Its "File name"
    field has the keyboard from the start, and Wine hands it the keys that reach any of the
    game's windows, so the pointer may stay over the game."""

    def choose(self, path, timeout=TIMEOUT):
        self.choose_exactly(path, timeout=timeout)

    def choose_exactly(self, path, before_confirming=lambda: None, timeout=TIMEOUT):
        """Its name is typed through XTEST, which loses no key."""
        self.wait(timeout)
        self.game.type_exactly(windows_path(path))
        before_confirming()
        self.game.key("Return")
        self.wait_gone(timeout)


def windows_path(path):
    """The name Windows programs under Wine know a Unix file by: drive Z: is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")
