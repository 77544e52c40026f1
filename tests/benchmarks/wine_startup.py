# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Start-up of the Windows build under Wine beside the Linux build, in one run: seconds from the
start of the process to the first frame of the main menu on screen, the median of several runs
of each, taking turns.

Under Wine two starts are told apart: the first in a prefix whose wineserver is not running (it
starts the wineserver and Wine's own services first, as every start after a while does), and
one right after an earlier game in the same prefix has ended, while its wineserver still runs.
Making the prefix itself, once, is timed too.

Figures, not a test: scripts/benchmark-windows.sh builds both games and runs this. Wine's
programs and the prefix's place come from the environment, as for the end-to-end tests
(PUNCHING_GAME_WINE, PUNCHING_GAME_WINESERVER, PUNCHING_GAME_WINE_PREFIX).
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from benchmarks.window_figures import measure_startup  # noqa: E402
from harness import wine  # noqa: E402
from harness.layout import MENU_BACKGROUND  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True, help="the Linux build's punching-game")
    parser.add_argument("--exe", required=True, help="the Windows build's punching-game.exe")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    game, exe = os.path.abspath(args.game), os.path.abspath(args.exe)

    started = time.monotonic()
    wine.create(wine.PREFIX)
    prefix_seconds = time.monotonic() - started
    figures = {"native": [], "wine, new wineserver": [], "wine, wineserver running": []}
    try:
        for _ in range(args.runs):
            figures["native"].append(measure_startup([game], MENU_BACKGROUND))
            prefix = wine.WineLauncher()
            try:
                figures["wine, new wineserver"].append(
                    measure_startup([exe], MENU_BACKGROUND, prefix))
                figures["wine, wineserver running"].append(
                    measure_startup([exe], MENU_BACKGROUND, prefix))
            finally:
                prefix.stop()
    finally:
        wine.remove(wine.PREFIX)

    native = statistics.median(figures["native"])
    print(f"Start-up to the first menu frame, median of {args.runs} runs, ms")
    print(f"{'':32}{'median':>8}{'min':>8}{'max':>8}{'ratio':>8}")
    for name, seconds in figures.items():
        median = statistics.median(seconds)
        print(f"  {name:30}{median * 1000:8.0f}{min(seconds) * 1000:8.0f}"
              f"{max(seconds) * 1000:8.0f}{median / native:8.2f}")
    print(f"Making the Wine prefix (once): {prefix_seconds:.1f} s")


if __name__ == "__main__":
    main()
