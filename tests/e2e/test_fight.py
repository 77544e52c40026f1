# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The fight played through the real executable: the opening frame, walking in, landing punches,
the knock-out, the arena backdrop, and the walking keys, which count only while the game has the
keyboard."""

import collections
import os

from PIL import Image
from Xlib import X

from harness.console import ARENA_ERROR, arena_lines
from harness.display import SCREEN
from harness.frames import FrameCounter, FrameKeeper, bar_length, torso_left
from harness.game import GameTestCase
from harness.layout import (BAR_BACKGROUND, BAR_FILL, BAR_ROW, BAR_WIDTH, BLACK, BLUE, CORNER,
                        DARK_BLUE, DARK_RED, PLAYER1_BAR, PLAYER2_BAR, PUNCH_ARM, RED, SKIN,
                        TORSO_ROW, TORSO_WIDTH)
from harness.waiting import poll

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows", "arm64")

CLICK_SPOT = (500, 650)  # a left click anywhere punches; this one is clear of the fighters
PUNCH_TIMEOUT = 2.0  # a press inside the previous punch's cooldown is ignored: press again

# Before each punch after the first the puncher steps back this far out of reach and walks in
# again: the walk takes longer than the cooldown, which the game shows no sign of.
BACK_OFF = 40

# How a player closes in and punches. `reach`: the punch lands only while the gap between the
# two x positions is less than this. `puncher`: the player's place in (x1, x2); `push`: the
# way a landed punch knocks the other player (+1 to the right).
Side = collections.namedtuple("Side", "name walk_key back_key reach own_bar target_bar punch "
                                      "puncher push")
PLAYER1 = Side("player 1", "d", "a", 125, PLAYER1_BAR, PLAYER2_BAR,
               lambda game: game.click(*CLICK_SPOT), 0, 1)
PLAYER2 = Side("player 2", "Left", "Right", 120, PLAYER2_BAR, PLAYER1_BAR,
               lambda game: game.key("Control_R"), 1, -1)


def positions(frame):
    return torso_left(frame, BLUE), torso_left(frame, RED)


def wait_still(frames):
    """Waits until neither fighter moves between two frames 0.1 s apart; returns (x1, x2)."""
    previous = [None]

    def check():
        now = positions(frames.pixels())
        still = None not in now and now == previous[0]
        previous[0] = now
        return now if still else None

    return poll(check, interval=0.1, what="both fighters to stand still")


def gap(fighters):
    one, two = fighters
    return None if one is None or two is None else two - one


class FightTest(GameTestCase):
    def enter_fight(self):
        game = self.start_game()
        frames = FrameKeeper(game)
        game.to_fight(frames)
        return game, frames

    def walk(self, game, frames, key, done, what):
        """Holds `key` until done(gap) holds; returns (x1, x2) once both stand still."""
        def arrived():
            now = gap(positions(frames.pixels()))
            return now is not None and done(now)

        game.key_down(key)
        try:
            poll(arrived, interval=0.005, what=what)  # fast: each frame walks 5 px
        finally:
            game.key_up(key)
        return wait_still(frames)

    def close_in(self, game, frames, side, back_off):
        """Walks `side` well inside its reach, first out of it when `back_off`; returns (x1, x2)."""
        one, two = wait_still(frames)
        far, near = side.reach + BACK_OFF, side.reach - 20
        if back_off and two - one < far:
            one, two = self.walk(game, frames, side.back_key, lambda g: g >= far,
                                 f"{side.name} to step back")
        if two - one >= near:
            # Overshooting does no harm: the walker only pushes the other fighter ahead.
            one, two = self.walk(game, frames, side.walk_key, lambda g: g < near,
                                 f"{side.name} to walk in")
        self.assertTrue(0 < two - one < side.reach, f"fighters at {one} and {two}")
        return one, two

    def land_punch(self, game, frames, side, back_off=False, attempts=5):
        """Closes in and punches until the opponent's bar gets shorter.

        Returns the fighters' x positions (x1, x2) at the punch and the first frame showing the
        hit."""
        before = bar_length(frames.pixels(), side.target_bar)

        def shorter():
            frame = frames.pixels()
            return frame if bar_length(frame, side.target_bar) < before else None

        for attempt in range(attempts):
            self.assertTrue(game.running(), f"the game ended with a bar {before} px long")
            one, two = self.close_in(game, frames, side, back_off or attempt > 0)
            side.punch(game)
            try:
                return (one, two), poll(shorter, timeout=PUNCH_TIMEOUT, interval=0.005,
                                        what=f"{side.name}'s punch to land")
            except AssertionError:
                continue
        self.fail(f"{side.name}'s punches never landed")

    def save_punch_picture(self, game, frames, hit):
        """Saves a frame with player 1's arm stretched out, for the README."""

        def punching(frame):
            one = torso_left(frame, BLUE)
            return one is not None and frame(one + PUNCH_ARM[0], PUNCH_ARM[1]) == BLUE

        def punching_frame():
            frame = frames.pixels()
            return frame if punching(frame) else None

        for _ in range(5):
            if punching(hit):
                hit.save("fight")
                return
            # The hit was over before a frame was caught, or the other fighter hid the arm:
            # punch again, into the air if need be.
            game.click(*CLICK_SPOT)
            try:
                hit = poll(punching_frame, timeout=PUNCH_TIMEOUT, interval=0.005,
                             what="an extended arm")
            except AssertionError:
                pass
        self.fail("never caught player 1 mid-punch")

    def test_opening_frame_full_bars_and_fighters_facing_each_other(self):
        game, frames = self.enter_fight()
        frame = frames.wait_pixels({
            (80, BAR_ROW): BAR_FILL, (230, BAR_ROW): BAR_FILL, (379, BAR_ROW): BAR_FILL,
            (620, BAR_ROW): BAR_FILL, (770, BAR_ROW): BAR_FILL, (919, BAR_ROW): BAR_FILL,
            (227, TORSO_ROW): BLUE, (218, 565): DARK_BLUE, (240, 565): DARK_BLUE,
            (227, 455): SKIN, (289, 500): SKIN,
            (727, TORSO_ROW): RED, (718, 565): DARK_RED, (740, 565): DARK_RED,
            (727, 455): SKIN, (666, 500): SKIN,
        })
        # Nobody's fist on the side turned away from the opponent.
        self.assertNotIn(frame(166, 500), (SKIN, BLUE))
        self.assertNotIn(frame(789, 500), (SKIN, RED))
        self.assertEqual(positions(frame), (200, 700))

    def check_a_punch_lands_and_knocks_the_other_back(self, side):
        game, frames = self.enter_fight()
        before, hit = self.land_punch(game, frames, side)
        # 10 of 100 off the other player's bar, nothing off the puncher's.
        self.assertEqual(bar_length(hit, side.own_bar), BAR_WIDTH)
        self.assertEqual(bar_length(hit, side.target_bar), 270)
        self.assertEqual(hit(side.target_bar + 271, BAR_ROW), BAR_BACKGROUND)
        # Knocked away about 70 px (more when frames come late), while the puncher stays put.
        after = wait_still(frames)
        puncher, target = side.puncher, 1 - side.puncher
        self.assertEqual(after[puncher], before[puncher])
        pushed = (after[target] - before[target]) * side.push
        self.assertTrue(65 <= pushed <= 120, f"pushed from {before} to {after}")
        return game, frames, hit

    def test_player1_walks_in_and_a_left_click_lands(self):
        game, frames, hit = self.check_a_punch_lands_and_knocks_the_other_back(PLAYER1)
        self.save_punch_picture(game, frames, hit)

    def test_player2_walks_in_and_right_control_lands(self):
        self.check_a_punch_lands_and_knocks_the_other_back(PLAYER2)

    def test_tenth_landed_punch_ends_the_program_on_an_empty_bar(self):
        game, frames = self.enter_fight()
        lengths = [bar_length(frames.pixels(), PLAYER1_BAR)]
        while lengths[-1] > 0:
            hit = self.land_punch(game, frames, PLAYER2, back_off=len(lengths) > 1)[1]
            lengths.append(bar_length(hit, PLAYER1_BAR))
        self.assertEqual(lengths, list(range(300, -1, -30)))
        self.assertEqual(game.wait_exit(), 0)
        last = frames.pixels()
        self.assertEqual(
            {p: last(*p) for p in [(80, BAR_ROW), (379, BAR_ROW), (919, BAR_ROW)]},
            {(80, BAR_ROW): BAR_BACKGROUND, (379, BAR_ROW): BAR_BACKGROUND,
             (919, BAR_ROW): BAR_FILL})
        # The frame of the knock-out itself: player 2's arm is still stretched out (to the left:
        # the arm's spot mirrored about the torso).
        two = torso_left(last, RED)
        self.assertEqual(last(two + TORSO_WIDTH - PUNCH_ARM[0], PUNCH_ARM[1]), RED)

    def test_missing_arena_fights_on_black_and_reports_it(self):
        os.remove(self.asset("arena.png"))
        game, frames = self.enter_fight()
        frames.wait_pixels({
            CORNER: BLACK, (500, BAR_ROW): BLACK, (450, 500): BLACK, (990, 690): BLACK,
            (379, BAR_ROW): BAR_FILL, (919, BAR_ROW): BAR_FILL, (227, 455): SKIN,
        })
        self.leave_cleanly(game, [ARENA_ERROR])

    def test_arena_picture_is_stretched_over_the_window(self):
        # A 4 x 2 picture of eight colours: each pixel becomes a 250 x 350 block, sharp-edged.
        def colour(column, row):
            return (40 + 50 * column, 20 + 100 * row, 90)

        picture = Image.new("RGB", (4, 2))
        for column in range(4):
            for row in range(2):
                picture.putpixel((column, row), colour(column, row))
        picture.save(self.asset("arena.png"))
        expected = {}
        for y, row in [(200, 0), (650, 1)]:
            for x in [0, 249, 250, 499, 500, 749, 750, 999]:
                expected[(x, y)] = colour(x // 250, row)
        for y in [0, 349, 350, 699]:
            expected[(100, y)] = colour(0, y // 350)
        game, frames = self.enter_fight()
        frames.wait_pixels(expected)
        self.leave_cleanly(game, ["Arena loaded successfully!", "Arena size: 4 x 2"])

    def test_shipped_arena_loads_and_reports_its_size(self):
        game, frames = self.enter_fight()
        self.leave_cleanly(game, arena_lines())


class OtherProgram:
    """A small window of another program, the test's own, that takes the keyboard from the game
    as a terminal or a chat that a player turns to mid-fight does."""

    def __init__(self, xvfb):
        self.x = xvfb.x
        screen = self.x.screen()
        # In the screen's far corner, clear of the game window.
        self.window = screen.root.create_window(
            SCREEN[0] - 210, SCREEN[1] - 110, 200, 100, 0, screen.root_depth,
            background_pixel=screen.white_pixel, event_mask=X.KeyPressMask)
        self.window.map()
        self.x.sync()
        poll(lambda: self.window.get_attributes().map_state == X.IsViewable,
             what="the other program's window")

    def close(self):
        self.window.destroy()
        self.x.sync()

    def has_keyboard(self):
        return self.x.get_input_focus().focus == self.window

    def take_keyboard(self):
        self.window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()
        poll(self.has_keyboard, what="the other program to have the keyboard")

    def give_back(self, game):
        """Gives the keyboard to the game window as the player does, by a click on it (a punch
        into the air): with no window manager to move X's input focus on a click, the focus is
        moved here, and the click makes the window Windows' foreground window (Wine's)."""
        game.window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()
        poll(lambda: self.x.get_input_focus().focus == game.window,
             what="the game to have the keyboard")
        game.click(*CLICK_SPOT)


class KeyboardFocusTest(GameTestCase):
    """The walking keys are read as the keyboard's state, which X and Windows keep for the whole
    keyboard: they count only while the game window has the keyboard."""

    # Half a second of the fight at 60 frames a second: walking, a fighter would cross 150 px.
    STILL_FRAMES = 30

    def enter_fight(self):
        game = self.start_game()
        frames = FrameKeeper(game)
        game.to_fight(frames)
        other = OtherProgram(self.xvfb)
        self.addCleanup(other.close)
        # The keyboard is the game's for certain, not only the pointer's.
        other.give_back(game)
        frames.pixels()  # the window that the frames are drawn in, under Wine a child
        counter = FrameCounter(self.xvfb, frames.kept)
        self.addCleanup(counter.close)
        return game, frames, other, counter

    def hold(self, game, *keys):
        """Holds `keys` down, in whichever window has the keyboard, until the case is over."""
        for key in keys:
            game.key_down(key)
            self.addCleanup(game.key_up, key)

    def test_keys_held_in_another_program_walk_nobody_until_the_game_has_the_keyboard(self):
        game, frames, other, counter = self.enter_fight()
        start = wait_still(frames)
        other.take_keyboard()
        # Towards each other, both players at once.
        self.hold(game, "d", "Left")
        counter.wait(self.STILL_FRAMES)
        self.assertEqual(positions(frames.pixels()), start)
        self.assertTrue(other.has_keyboard())

        # Held as the game gets the keyboard back: both walk at once.
        other.give_back(game)

        def both_walked_in():
            one, two = positions(frames.pixels())
            return None not in (one, two) and one > start[0] + 20 and two < start[1] - 20

        poll(both_walked_in, interval=0.005, what="both fighters to walk in")

    def test_losing_the_keyboard_mid_walk_stops_the_walk(self):
        game, frames, other, counter = self.enter_fight()
        start = wait_still(frames)
        self.hold(game, "d")
        poll(lambda: (torso_left(frames.pixels(), BLUE) or 0) > start[0] + 20, interval=0.005,
             what="player 1 to walk")
        other.take_keyboard()
        # D still held, in the other program now.
        stopped = wait_still(frames)
        self.assertLess(stopped[0], start[0] + 150, "player 1 walked on")
        self.assertEqual(stopped[1], start[1])
        counter.wait(self.STILL_FRAMES)
        self.assertEqual(positions(frames.pixels()), stopped)
