# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Measures the real game window against the floor program and prints one table.

Every figure is the median of several runs. Each run of each case gets an Xvfb of its own and a
scratch directory with a copy of assets/, and the cases take turns (game, floor, game, ...), so
whatever else the machine is doing weighs on both sides alike.

What is measured, and how:
- CPU: user + system time of the whole process (all threads, the GL driver's rasteriser
  threads included) from /proc/PID/stat, over a few seconds while a screen runs at its frame
  limit, divided by the wall time. The X server's own work is not counted, on either side.
- Start-up: from just before the process is started to the first frame on screen, found by
  reading one pixel of the window as fast as the X server answers.
- Peak memory: VmHWM from /proc/PID/status, read every few milliseconds until the end, over a
  whole scripted game: menu, character select with a picture chosen for each player in the file
  dialog, and a fight to a knock-out. The floor runs the fight's input for a few seconds.
- Frames per second: Mesa's own frame counter (its heads-up display, kept invisible, writes the
  frames displayed in each second to a file), read over the measuring window of the fight cases.
- The Google Benchmark figures: the benchmark executable, median of its repetitions.
"""

import argparse
import contextlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from harness.display import Xvfb  # noqa: E402
from harness.game import Game  # noqa: E402
from harness.layout import (CHOOSE_P1, CHOOSE_P2, CORNER, FIGHT, LEFT_PREVIEW,  # noqa: E402
                        MENU_BACKGROUND, POINTER_REST, RIGHT_PREVIEW, SELECT_BACKGROUND, SKIN)
from harness.paths import SOURCE  # noqa: E402
from harness.processes import stat_fields, status_figure  # noqa: E402
from harness.waiting import TIMEOUT, poll  # noqa: E402
from Xlib import X  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SETTLE_SECONDS = 1.0  # after a screen is up, before measuring
PUNCH_INTERVAL = 0.4  # just over the punch cooldown, so every click starts a punch
WALK_PHASE = 1.0  # seconds each way; the fighters stay far apart, so no punch lands
PORTRAIT_SIDE = 800  # the pictures chosen in the dialog
MENU_KEY_LOCAL_FIGHT = "1"
CHOOSE_BUTTONS = (CHOOSE_P1, CHOOSE_P2)
PREVIEW_CENTRES = (LEFT_PREVIEW[0], RIGHT_PREVIEW[0])
BACKDROP_PROBE = (500, 650)  # arena floor, clear of fighters and bars
KNOCKOUT_TIMEOUT = 60.0


# -- processes ---------------------------------------------------------------------------------

@contextlib.contextmanager
def scratch():
    """A private Xvfb and a scratch directory holding assets/."""
    xvfb = Xvfb()
    workdir = tempfile.mkdtemp(prefix="punching-game-bench-")
    try:
        shutil.copytree(os.path.join(SOURCE, "assets"), os.path.join(workdir, "assets"))
        yield xvfb, workdir
    finally:
        xvfb.stop()
        shutil.rmtree(workdir, True)


@contextlib.contextmanager
def running(xvfb, workdir, argv, env=None, launcher=None):
    # Any executable with arguments, the floor program too.
    program = Game(xvfb, workdir, argv=argv, env=env, launcher=launcher)
    try:
        yield program
    finally:
        program.stop()


def cpu_seconds(pid):
    fields = stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_resident_kib(pid):
    peak = status_figure(pid, "VmHWM")
    return None if peak is None else peak // 1024


def fps_counts(hud_dir):
    try:
        with open(os.path.join(hud_dir, "fps")) as counts:
            return [float(line) for line in counts if line.strip()]
    except FileNotFoundError:
        return []


def arena_colour():
    from PIL import Image
    with Image.open(os.path.join(SOURCE, "assets", "arena.png")) as picture:
        return picture.convert("RGB").getpixel(BACKDROP_PROBE)


# -- getting to each screen --------------------------------------------------------------------

def to_menu(game):
    game.wait_window()
    game.move(*POINTER_REST)
    game.wait_pixels({CORNER: MENU_BACKGROUND})


def to_select(game):
    to_menu(game)
    game.key(MENU_KEY_LOCAL_FIGHT)
    game.wait_pixels({CORNER: SELECT_BACKGROUND})


def to_fight(game):
    to_menu(game)
    game.to_fight()
    game.move(*POINTER_REST)


def floor_up(floor):
    floor.wait_window()
    floor.move(*POINTER_REST)
    floor.wait_pixels({CORNER: MENU_BACKGROUND})


def backdrop_floor_up(floor):
    floor.wait_window()
    floor.move(*POINTER_REST)
    floor.wait_pixel(*BACKDROP_PROBE, arena_colour())


# -- input while measuring ---------------------------------------------------------------------

def stand(program, seconds):
    time.sleep(seconds)


def brawl(program, seconds):
    """Both players walk to and fro and punch all the time, far enough apart that no punch
    lands, so the fight never ends. The floor gets exactly the same input."""
    start = time.monotonic()
    next_punch = start
    held = None
    try:
        while True:
            now = time.monotonic() - start
            if now >= seconds:
                break
            keys = ("d", "Right") if int(now / WALK_PHASE) % 2 == 0 else ("a", "Left")
            if keys != held:
                if held:
                    program.xdotool("keyup", *held)
                program.xdotool("keydown", *keys)
                held = keys
            if time.monotonic() >= next_punch:
                program.xdotool("click", "1")
                program.xdotool("key", "Control_R")
                next_punch += PUNCH_INTERVAL
            time.sleep(0.01)
    finally:
        if held:
            program.xdotool("keyup", *held)


# -- the measurements --------------------------------------------------------------------------

def measure_cpu(argv, reach, drive, seconds, count_frames):
    """Returns (CPU seconds per second, frames per second or None)."""
    with contextlib.ExitStack() as stack:
        xvfb, workdir = stack.enter_context(scratch())
        env, hud_dir = None, os.path.join(workdir, "frame-counts")
        if count_frames:
            # Mesa's heads-up display counts the frames and, kept invisible, only writes the
            # count of each second to a file.
            os.mkdir(hud_dir)
            env = {"GALLIUM_HUD": "fps", "GALLIUM_HUD_VISIBLE": "false",
                   "GALLIUM_HUD_PERIOD": "1", "GALLIUM_HUD_DUMP_DIR": hud_dir}
        program = stack.enter_context(running(xvfb, workdir, argv, env))
        reach(program)
        time.sleep(SETTLE_SECONDS)
        frames_before = len(fps_counts(hud_dir))
        cpu_before, wall_before = cpu_seconds(program.process.pid), time.monotonic()
        drive(program, seconds)
        cpu_after, wall_after = cpu_seconds(program.process.pid), time.monotonic()
        if not program.running():
            raise RuntimeError(f"{argv[0]} ended while it was measured")
        fps = None
        if count_frames:
            # The first count of the window began before it, so it is left out when others
            # are there.
            counts = fps_counts(hud_dir)[frames_before:]
            fps = statistics.median(counts[1:] or counts) if counts else None
        return (cpu_after - cpu_before) / (wall_after - wall_before), fps


def measure_startup(argv, expected_colour, launcher=None):
    """Seconds from the start of the process to its first frame on screen."""
    with scratch() as (xvfb, workdir), running(xvfb, workdir, argv, launcher=launcher) as program:
        deadline = program.started + TIMEOUT
        window = None
        while time.monotonic() < deadline:
            if window is None:
                window = program._find_window()
            if window is not None:
                try:
                    image = window.get_image(10, 10, 1, 1, X.ZPixmap, 0xFFFFFFFF)
                    b, g, r = image.data[0], image.data[1], image.data[2]
                    if (r, g, b) == expected_colour:
                        return time.monotonic() - program.started
                except Exception:
                    pass
            time.sleep(0.0005)
        raise RuntimeError(f"{argv[0]} showed no first frame")


def make_portraits(workdir):
    """Two pictures of PORTRAIT_SIDE squared pixels, gradients so they are no trivial PNGs."""
    from PIL import Image
    size = (PORTRAIT_SIDE, PORTRAIT_SIDE)
    across = Image.linear_gradient("L").rotate(90).resize(size)
    down = Image.linear_gradient("L").resize(size)
    paths = []
    for number, green in ((1, 160), (2, 60)):
        picture = Image.merge("RGB", (across, Image.new("L", size, green), down))
        path = os.path.join(workdir, f"portrait {number}.png")
        picture.save(path)
        paths.append(path)
    return paths


class PeakWatch:
    def __init__(self, pid):
        self.pid = pid
        self.peak = 0

    def read(self):
        value = peak_resident_kib(self.pid)
        if value is not None:
            self.peak = value
        return value is not None


def measure_game_memory(game_exe, with_portraits):
    """VmHWM in KiB over a whole game; returns (peak, peak on the menu)."""
    with scratch() as (xvfb, workdir), running(xvfb, workdir, [game_exe]) as game:
        portraits = make_portraits(workdir) if with_portraits else []
        watch = PeakWatch(game.process.pid)
        to_menu(game)
        watch.read()
        menu_peak = watch.peak
        game.key(MENU_KEY_LOCAL_FIGHT)
        game.wait_pixels({CORNER: SELECT_BACKGROUND})
        for button, preview, path in zip(CHOOSE_BUTTONS, PREVIEW_CENTRES, portraits):
            game.click(*button)
            game.dialog.choose(path)
            poll(lambda: game.pixel(*preview) != SKIN, what="the portrait preview")
            watch.read()
        game.click(*FIGHT)
        game.move(*POINTER_REST)
        # Player 1 walks up to player 2 and keeps punching until the knock-out.
        game.key_down("d")
        next_punch = time.monotonic()
        deadline = next_punch + KNOCKOUT_TIMEOUT
        try:
            while watch.read() and game.running():
                if time.monotonic() > deadline:
                    raise RuntimeError("the fight did not end in a knock-out")
                if time.monotonic() >= next_punch:
                    game.xdotool("click", "1")
                    next_punch += PUNCH_INTERVAL
                time.sleep(0.005)
        finally:
            with contextlib.suppress(Exception):
                game.key_up("d")
        if game.wait_exit() != 0:
            raise RuntimeError("the game did not exit with status 0 after the knock-out")
        return watch.peak, menu_peak


def measure_floor_memory(floor_exe, seconds):
    with scratch() as (xvfb, workdir), \
            running(xvfb, workdir, [floor_exe, "backdrop"]) as floor:
        backdrop_floor_up(floor)
        brawl(floor, seconds)
        watch = PeakWatch(floor.process.pid)
        watch.read()
        floor.key("Escape")
        floor.wait_exit()
        return watch.peak


def google_benchmarks(bench_exe, repetitions):
    """Median (wall seconds, CPU seconds) of each benchmark's repetitions."""
    with scratch() as (xvfb, _):
        result = subprocess.run(
            # Repetitions of different benchmarks take turns, like the window cases.
            [bench_exe, f"--benchmark_repetitions={repetitions}",
             "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
            cwd=SOURCE, env=dict(os.environ, DISPLAY=xvfb.name),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    runs = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
        name = entry["run_name"].split("/")[0]
        runs.setdefault(name, []).append((entry["real_time"] * scale, entry["cpu_time"] * scale))
    return {name: (statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs))
            for name, rs in runs.items()}


# -- the table ---------------------------------------------------------------------------------

class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append((title,))

    def add(self, figure, game, floor, ratio, target, verdict):
        self.rows.append((figure, game, floor, ratio, target, verdict))

    def print(self):
        header = ("Figure", "Game", "Floor", "Ratio", "Target", "")
        widths = [max(len(r[i]) for r in self.rows + [header] if len(r) > 1) for i in range(6)]
        line = "  ".join(h.ljust(w) for h, w in zip(header, widths)).rstrip()
        print(line)
        print("-" * len(line))
        for row in self.rows:
            if len(row) == 1:
                print(row[0])
            else:
                print("  ".join([row[0].ljust(widths[0])] +
                                [c.rjust(w) for c, w in zip(row[1:5], widths[1:5])] +
                                [row[5]]).rstrip())


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--benchmarks", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0, help="measuring window per case")
    parser.add_argument("--no-portraits", action="store_true",
                        help="play the memory game without choosing pictures")
    parser.add_argument("--raw", action="store_true", help="also print every run's figures")
    args = parser.parse_args()
    game, floor = os.path.abspath(args.game), os.path.abspath(args.floor)

    cpu_cases = {
        "menu": ([game], to_menu, stand, False),
        "select": ([game], to_select, stand, False),
        "fight": ([game], to_fight, stand, True),
        "fight-brawl": ([game], to_fight, brawl, True),
        "floor": ([floor], floor_up, stand, False),
        "floor-backdrop": ([floor, "backdrop"], backdrop_floor_up, stand, True),
        "floor-backdrop-brawl": ([floor, "backdrop"], backdrop_floor_up, brawl, True),
    }
    cpu = {name: [] for name in cpu_cases}
    fps = {name: [] for name in cpu_cases}
    startup = {"game": [], "floor": []}
    memory = {"game": [], "menu": [], "floor": []}
    with_portraits = not args.no_portraits

    for run in range(args.runs):
        print(f"run {run + 1} of {args.runs}...", file=sys.stderr, flush=True)
        for name, (argv, reach, drive, count) in cpu_cases.items():
            share, frames = measure_cpu(argv, reach, drive, args.seconds, count)
            cpu[name].append(share)
            if frames is not None:
                fps[name].append(frames)
        startup["game"].append(measure_startup([game], MENU_BACKGROUND))
        startup["floor"].append(measure_startup([floor], MENU_BACKGROUND))
        peak, menu_peak = measure_game_memory(game, with_portraits)
        memory["game"].append(peak)
        memory["menu"].append(menu_peak)
        memory["floor"].append(measure_floor_memory(floor, args.seconds))
    print("Google Benchmark...", file=sys.stderr, flush=True)
    bench = google_benchmarks(args.benchmarks, args.runs)
    if args.raw:
        for title, figures in (("CPU s/s", cpu), ("fps", fps), ("start-up s", startup),
                               ("VmHWM KiB", memory)):
            for name, values in figures.items():
                print(f"{title:12} {name:22} " + " ".join(f"{v:.4g}" for v in values))

    median = statistics.median
    table = Table()
    table.section(f"CPU time per second of wall time at 60 fps, ms/s ({args.seconds:g} s windows)")
    for label, name, floor_name in (
            ("main menu", "menu", "floor"),
            ("character select", "select", "floor"),
            ("fight, both standing", "fight", "floor-backdrop"),
            ("fight, both walking and punching", "fight-brawl", "floor-backdrop-brawl")):
        g, f = median(cpu[name]) * 1000, median(cpu[floor_name]) * 1000
        ratio = g / f if f else float("inf")
        table.add("  " + label, f"{g:.1f}", f"{f:.1f}", f"{ratio:.2f}", "<= 1.15",
                  verdict(ratio <= 1.15))

    table.section("Start-up to the first frame on screen, ms")
    g, f = median(startup["game"]) * 1000, median(startup["floor"]) * 1000
    table.add("  process start to first menu frame", f"{g:.0f}", f"{f:.0f}", f"{g / f:.2f}",
              "<= 1.25", verdict(g <= 1.25 * f))

    table.section("Peak resident memory (VmHWM), MB")
    g, f = median(memory["game"]) / 1024, median(memory["floor"]) / 1024
    pictures = f"two {PORTRAIT_SIDE}x{PORTRAIT_SIDE} pictures" if with_portraits \
        else "no pictures"
    table.add(f"  whole game to a knock-out, {pictures}", f"{g:.1f}", f"{f:.1f}",
              f"+{g - f:.1f}", "<= +25", verdict(g - f <= 25))
    m = median(memory["menu"]) / 1024
    table.add("  of it, on the main menu", f"{m:.1f}", f"{f:.1f}", f"+{m - f:.1f}", "", "")

    table.section("Frames displayed per second (limit 60)")
    for label, name, floor_name in (("fight, both standing", "fight", "floor-backdrop"),
                                    ("fight, walking and punching", "fight-brawl",
                                     "floor-backdrop-brawl")):
        if not fps[name] or not fps[floor_name]:
            table.add("  " + label, "n/a", "n/a", "", "", "the GL driver counts no frames")
            continue
        g, f = median(fps[name]), median(fps[floor_name])
        table.add("  " + label, f"{g:.1f}", f"{f:.1f}", f"{g / f:.2f}", "", "")

    # CPU time of all threads is the primary figure: the rasteriser's threads make wall time
    # depend on how the scheduler treats them when the machine is busy.
    table.section("Google Benchmark, median of the repetitions: CPU time of all threads "
                  "(wall time)")

    def timing(name, unit, scale):
        wall, cpu_time = bench[name]
        return f"{cpu_time * scale:.3g} {unit}", f"({wall * scale:.3g})"

    for label, name in (("  one simulation step, standing", "BM_StepStanding"),
                        ("  one simulation step, brawling", "BM_StepBrawling")):
        cpu_time, wall = timing(name, "ns", 1e9)
        table.add(label, cpu_time, "", "", "", wall)
    for label, name, floor_name in (
            ("  one fight frame", "BM_FightFrame", "BM_BackdropOnlyFrame"),
            ("  one fight frame, both with portraits", "BM_FightFrameWithPortraits",
             "BM_BackdropOnlyFrame"),
            ("  one main menu frame", "BM_MainMenuFrame", "BM_ClearOnlyFrame"),
            ("  one character select frame", "BM_CharacterSelectFrame", "BM_ClearOnlyFrame")):
        g_cpu, g_wall = timing(name, "ms", 1e3)
        f_cpu, f_wall = timing(floor_name, "ms", 1e3)
        ratio = bench[name][1] / bench[floor_name][1]
        table.add(label, g_cpu, f_cpu, f"{ratio:.2f}", "", f"{g_wall} {f_wall}")
    table.print()
    print("\nFloor: the floor program, a bare window with the game's settings that clears and "
          "displays;\nagainst the fight it also draws the arena backdrop and gets the same input. "
          "Frame floors:\nclear only (screens), clear and backdrop (fight).")
    if not with_portraits:
        print("\nThe memory game chose no pictures.")


if __name__ == "__main__":
    main()
