"""Pictures that players may pick in the real file dialog, good and bad.

A picture that can't be used must leave the player's preview and face as they were and the game
running on; a valid one, however odd its size or name, shows in both.
"""

import os
import random
import time

from PIL import Image
from Xlib import X

from e2e.harness import (BLUE, RED, SELECT_BACKGROUND, SKIN, SOURCE, TIMEOUT, GameTestCase,
                         _dialog_window, open_location_field, poll, wait_dialog_gone)

CHOOSE_P1 = (210, 392)
CHOOSE_P2 = (780, 392)
FIGHT = (500, 577)

# Centres of the preview circles and of the heads in the fight, plus a point near each rim.
PREVIEW = {1: [(250, 250), (190, 250)], 2: [(820, 250), (880, 250)]}
HEAD = {1: [(227, 460), (210, 460)], 2: [(727, 460), (744, 460)]}

MAGENTA = (200, 30, 160)
TEAL = (20, 180, 170)


def arena_lines():
    with Image.open(os.path.join(SOURCE, "assets", "arena.png")) as arena:
        width, height = arena.size
    return ["Arena loaded successfully!", f"Arena size: {width} x {height}"]


def load_reports(game):
    """The library's reports of failed loads among the game's standard error. They must not
    be there: the game speaks for itself about its assets and is silent about pictures.
    Other notes of the library (under Xvfb, one on vertical sync) may stand there."""
    return [line for line in game.stderr_text().splitlines() if line.startswith("Failed")]


def plain_picture(path, size, colour):
    Image.new("RGB", size, colour).save(path)
    return path


def truncated_png(path):
    # Noise compresses badly, so the cut falls well inside the picture data.
    rng = random.Random(7)
    full = path + ".full"
    Image.frombytes("RGB", (64, 64), rng.randbytes(64 * 64 * 3)).save(full, format="PNG")
    with open(full, "rb") as f:
        data = f.read()
    os.remove(full)
    with open(path, "wb") as f:
        f.write(data[:len(data) // 2])
    return path


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


# Files the game must pass over. Llvmpipe, the GL driver under Xvfb, takes textures of at most
# 16384 pixels a side; the two wide pictures load as images but can't become textures.
UNUSABLE = {
    "zero bytes": lambda d: write_bytes(os.path.join(d, "empty.png"), b""),
    "truncated PNG": lambda d: truncated_png(os.path.join(d, "cut.png")),
    "text named .png": lambda d: write_bytes(os.path.join(d, "words.png"), b"no picture here\n"),
    "16385 x 1": lambda d: plain_picture(os.path.join(d, "too-wide.png"), (16385, 1), MAGENTA),
    "20000 x 20": lambda d: plain_picture(os.path.join(d, "far-too-wide.png"), (20000, 20),
                                          MAGENTA),
}


def colours(points, colour):
    return {point: colour for point in points}


def entry_text(game):
    """The text of the dialog's location field, copied out through the clipboard; None when
    there is nothing to copy."""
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


def choose_exactly(game, path, before_confirming=lambda: None):
    """Picks `path` in the open dialog, checking what stands in its location field first.

    GTK takes any name in an existing folder, so a key lost while typing would hand the game
    another file; and while the field opens, GTK may clear what was typed into it. So the path
    is typed until the field reads it back, and Return, which GTK ignores for a moment while it
    looks the path up, is pressed until the dialog closes.
    """
    open_location_field(game)
    deadline = time.monotonic() + TIMEOUT
    confirming = False
    typed = None
    while time.monotonic() < deadline:
        if typed != path:
            game.key("ctrl+a")
            game.type_exactly(path)
        typed = entry_text(game)
        if typed != path:
            continue
        if not confirming:
            before_confirming()
            confirming = True
        game.key("Return")
        try:
            poll(lambda: _dialog_window(game) is None, 1, what="the dialog to close")
            break
        except AssertionError:
            pass
    else:
        raise AssertionError(f"the dialog did not take {path!r}; its field reads {typed!r}")
    wait_dialog_gone(game)


class PictureTestCase(GameTestCase):
    def choose(self, game, button, path, before_confirming=lambda: None):
        game.click(*button)
        choose_exactly(game, path, before_confirming)
        # The dialog covered this corner: once it shows the screen again, the game has drawn a
        # frame after loading (or passing over) the file.
        game.wait_pixel(10, 10, SELECT_BACKGROUND)

    def fight_and_leave(self, game, faces):
        """Starts the fight, waits for both heads to show `faces`, then leaves with Escape."""
        game.click(*FIGHT)
        game.wait_pixels({(227, 530): BLUE, (727, 530): RED,
                          **colours(HEAD[1], faces[1]), **colours(HEAD[2], faces[2])})
        game.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.stdout_lines(), arena_lines())
        self.assertEqual(load_reports(game), [])


class UnusablePictureTest(PictureTestCase):
    def test_a_player_without_a_picture_keeps_the_plain_face(self):
        game = self.open_select()
        for name, make in UNUSABLE.items():
            with self.subTest(picture=name):
                self.choose(game, CHOOSE_P1, make(self.workdir))
                game.wait_pixels({**colours(PREVIEW[1], SKIN), **colours(PREVIEW[2], SKIN)})
        self.fight_and_leave(game, {1: SKIN, 2: SKIN})

    def test_a_player_keeps_the_picture_chosen_before(self):
        face = plain_picture(os.path.join(self.workdir, "face.png"), (40, 60), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P2, face)
        game.wait_pixels(colours(PREVIEW[2], TEAL))
        for name, make in UNUSABLE.items():
            with self.subTest(picture=name):
                self.choose(game, CHOOSE_P2, make(self.workdir))
                game.wait_pixels({**colours(PREVIEW[2], TEAL), **colours(PREVIEW[1], SKIN)})
        self.fight_and_leave(game, {1: SKIN, 2: TEAL})

    def test_a_picture_removed_after_choosing_is_passed_over(self):
        path = plain_picture(os.path.join(self.workdir, "vanishing.png"), (32, 32), MAGENTA)
        game = self.open_select()
        # The name is typed while the file exists; it goes before the choice is confirmed,
        # so the dialog hands over a name whose file is gone when the game opens it.
        self.choose(game, CHOOSE_P1, path, before_confirming=lambda: os.remove(path))
        game.wait_pixels(colours(PREVIEW[1], SKIN))
        self.fight_and_leave(game, {1: SKIN, 2: SKIN})


class OddPictureTest(PictureTestCase):
    def test_tiny_picture_and_a_name_with_spaces_and_accents_show(self):
        tiny = plain_picture(os.path.join(self.workdir, "dot.png"), (1, 1), MAGENTA)
        folder = os.path.join(self.workdir, "Bilder für Kämpfer")
        os.mkdir(folder)
        named = plain_picture(os.path.join(folder, "Ñandú çelik ő 名前.png"), (50, 30), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, tiny)
        self.choose(game, CHOOSE_P2, named)
        game.wait_pixels({**colours(PREVIEW[1], MAGENTA), **colours(PREVIEW[2], TEAL)})
        self.fight_and_leave(game, {1: MAGENTA, 2: TEAL})
