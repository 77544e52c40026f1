# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The file dialog program as the game's child: the answer it hands back and how long it lives.

Whatever the game inherited (signal settings, logging switches in the environment) and whatever
the dialog leaves running, a chosen picture must arrive, and the dialog must not outlive the game.
"""

import contextlib
import os
import shutil
import signal
import subprocess

from harness.console import arena_lines
from harness.display import park_pointer
from harness.game import GameTestCase
from harness.layout import (CHOOSE_P1, CHOOSE_P2, LEFT_PREVIEW, SELECT_BACKGROUND,
                            SELECT_BUTTONS)
from harness.paths import EXE
from harness.pictures import TEAL, coloured, plain_picture
from harness.processes import child_of, stat_fields
from harness.waiting import TIMEOUT, poll

DIALOG = os.path.join(os.path.dirname(EXE), "punching-game-file-dialog")


def ignoring(signum):
    return lambda: signal.signal(signum, signal.SIG_IGN)


def blocking(signum):
    return lambda: signal.pthread_sigmask(signal.SIG_BLOCK, {signum})


# What a game may have been started with, as start_game's arguments.
INHERITED = {
    "nothing special": {},
    "GLib's debug messages on": {"env": {"G_MESSAGES_DEBUG": "all"}},
    "SIGCHLD ignored": {"preexec_fn": ignoring(signal.SIGCHLD)},
    "SIGTERM ignored": {"preexec_fn": ignoring(signal.SIGTERM)},
    "SIGTERM blocked": {"preexec_fn": blocking(signal.SIGTERM)},
}


def alive(pid):
    try:
        return stat_fields(pid)[0] != "Z"
    except OSError:
        return False


def kill_if_alive(pid):
    if alive(pid):
        os.kill(pid, signal.SIGKILL)


def read_pid(path):
    try:
        with open(path) as f:
            return int(f.read())
    except (OSError, ValueError):
        return None


class InheritedSettingsTest(GameTestCase):
    @contextlib.contextmanager
    def game_on_select(self, settings):
        """A game started with `settings`, on its character select screen; it is gone, with
        its dialog, before the next one starts."""
        # start_game moves the pointer to where the last game left it, which xdotool's
        # synchronous move would wait on.
        park_pointer(self.xvfb)
        game = self.start_game(**settings)
        try:
            game.to_character_select()
            yield game
        finally:
            game.stop()
            poll(lambda: game.dialog.window() is None, what="the file dialog to close")

    def test_a_chosen_picture_arrives(self):
        picture = plain_picture(os.path.join(self.workdir, "face.png"), (40, 40), TEAL)
        for name, settings in INHERITED.items():
            with self.subTest(game=name), self.game_on_select(settings) as game:
                game.click(*CHOOSE_P1)
                game.dialog.choose(picture)
                game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
                self.leave_cleanly(game)

    def test_the_dialog_ends_with_the_game(self):
        for name, settings in INHERITED.items():
            with self.subTest(game=name), self.game_on_select(settings) as game:
                game.click(*CHOOSE_P1)
                game.dialog.wait()
                dialog = child_of(game.process.pid)
                game.stop()
                try:
                    poll(lambda: not alive(dialog), what="the dialog to end with the game")
                finally:
                    kill_if_alive(dialog)


class DialogLifeTest(GameTestCase):
    def test_the_game_takes_the_answer_without_waiting_for_what_the_dialog_left_running(self):
        # A stand-in dialog beside a copy of the game: it answers at once and leaves a process
        # behind that still holds the pipe on which the answer came.
        folder = os.path.join(self.workdir, "bin")
        os.mkdir(folder)
        exe = shutil.copy(EXE, os.path.join(folder, "punching-game"))
        leftover = os.path.join(self.workdir, "leftover.pid")
        with open(os.path.join(folder, "punching-game-file-dialog"), "w") as f:
            f.write('#!/bin/sh\nsleep 600 &\necho $! > "$LEFTOVER"\nprintf %s "$PICTURE"\n')
        os.chmod(os.path.join(folder, "punching-game-file-dialog"), 0o755)
        picture = plain_picture(os.path.join(self.workdir, "face.png"), (40, 40), TEAL)

        game = self.start_game(exe=exe, env={"LEFTOVER": leftover, "PICTURE": picture})
        game.to_character_select()
        game.click(*CHOOSE_P1)
        pid = poll(lambda: read_pid(leftover), what="the stand-in dialog to start its leftover")
        self.addCleanup(kill_if_alive, pid)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.assertTrue(alive(pid))
        self.leave_cleanly(game)

    def test_a_missing_dialog_is_named_once_on_the_console(self):
        # A copy of the game with no dialog beside it, as a by-hand install may leave it.
        folder = os.path.join(self.workdir, "bin")
        os.mkdir(folder)
        exe = shutil.copy(EXE, os.path.join(folder, "punching-game"))
        game = self.start_game(exe=exe)
        game.to_character_select()
        for button in (CHOOSE_P1, CHOOSE_P2, CHOOSE_P1):
            game.click(*button)
            game.assert_live(SELECT_BUTTONS, "player1Button", SELECT_BACKGROUND)
        self.assertIsNone(game.dialog.window())
        game.key("Escape")
        self.assertEqual(game.wait_exit(), 0)
        missing = os.path.join(folder, "punching-game-file-dialog")
        self.assertEqual(game.stdout_lines(), arena_lines() + [
            f"ERROR: Could not start the picture dialog {missing}: No such file or directory"])

    def test_a_dialog_whose_game_is_already_gone_shows_nothing(self):
        # The game names itself to the dialog. Here the named game is not the dialog's parent,
        # as when the game dies between starting the dialog and the dialog's first step.
        env = dict(os.environ, DISPLAY=self.xvfb.name, GSETTINGS_BACKEND="memory",
                   HOME=self.workdir)
        dialog = subprocess.Popen([DIALOG, str(self.xvfb.process.pid)], env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        self.addCleanup(dialog.stdout.close)
        self.addCleanup(lambda: dialog.poll() is None and (dialog.kill(), dialog.wait()))
        try:
            status = dialog.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError("the dialog stayed up for a game that is gone") from None
        self.assertEqual((status, dialog.stdout.read()), (1, b""))
