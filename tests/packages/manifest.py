# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The packages under test, as the package command made them: PUNCHING_GAME_PACKAGES names their
folder, where CPack recorded each one in packages.txt ("GENERATOR PROCESSOR FILE NAME" a line).
PUNCHING_GAME_PROCESSOR names the processor of the build under test, whose packages these are."""

import os
import unittest

FOLDER = os.environ.get("PUNCHING_GAME_PACKAGES", "")
VERSION = os.environ.get("PUNCHING_GAME_VERSION", "")
PROCESSOR = os.environ.get("PUNCHING_GAME_PROCESSOR", "x86_64")
# The sizes of the game's icon that the desktop's icon theme (hicolor) gets, each drawn for it.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def package(generator):
    """The path of the package that CPack's `generator` (DEB, TGZ, ZIP) wrote for the processor
    under test; the test is skipped when the run was given none."""
    try:
        with open(os.path.join(FOLDER, "packages.txt"), encoding="utf-8") as f:
            names = {tuple(fields[:2]): fields[2] for fields in
                     (line.split(" ", 2) for line in f.read().splitlines() if line)}
    except OSError:
        names = {}
    if (generator, PROCESSOR) not in names:
        raise unittest.SkipTest(f"no {generator} package for {PROCESSOR} was made for this run")
    return os.path.join(FOLDER, names[generator, PROCESSOR])


def top_folder(archive):
    """The one folder an archive holds: its file's name without the archive's extension."""
    name = os.path.basename(archive)
    for extension in (".tar.gz", ".zip"):
        if name.endswith(extension):
            return name[:-len(extension)]
    raise ValueError(f"{name} is no archive")
