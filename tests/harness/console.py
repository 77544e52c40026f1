# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What the game says on its console."""

import os

from PIL import Image

from harness.paths import SOURCE

FONT_ERROR = "ERROR: Could not load assets/arial.ttf"
ARENA_ERROR = "ERROR: Could not load assets/arena.png"


def arena_lines():
    """The lines of the shipped arena picture's load."""
    with Image.open(os.path.join(SOURCE, "assets", "arena.png")) as arena:
        width, height = arena.size
    return ["Arena loaded successfully!", f"Arena size: {width} x {height}"]


def load_reports(game):
    """The library's reports of failed loads among the game's standard error. They must not
    be there: the game speaks for itself about its assets and is silent about pictures.
    Other notes of the library (under Xvfb, one on vertical sync) may stand there."""
    return [line for line in game.stderr_text().splitlines() if line.startswith("Failed")]
