"""Where the tests find the game and put what they keep: from the environment ctest sets, else
the checkout's release build."""

import os

SOURCE = os.environ.get("PUNCHING_GAME_SOURCE") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
EXE = os.environ.get("PUNCHING_GAME_EXE") or os.path.join(SOURCE, "build", "release", "punching-game")
ARTIFACTS = os.environ.get("PUNCHING_GAME_ARTIFACTS") or os.path.join(SOURCE, "build", "e2e-artifacts")
# The emulator that runs a build for another processor (qemu-user for the arm64 build).
EMULATOR = os.environ.get("PUNCHING_GAME_EMULATOR")
