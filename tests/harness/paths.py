# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Where the tests find the game and put what they keep: from the environment ctest sets, else
the checkout's release build."""

import os

SOURCE = os.environ.get("PUNCHING_GAME_SOURCE") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
EXE = os.environ.get("PUNCHING_GAME_EXE") or os.path.join(SOURCE, "build", "release", "punching-game")
ARTIFACTS = os.environ.get("PUNCHING_GAME_ARTIFACTS") or os.path.join(SOURCE, "build", "e2e-artifacts")
# For a build for another processor (the arm64 build), the kernel's binfmt_misc entry that starts
# its programs under an emulator (qemu-user).
BINFMT_ENTRY = os.environ.get("PUNCHING_GAME_BINFMT_ENTRY")
