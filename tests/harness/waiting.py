# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Waiting for what a test looks for: polled, with a timeout generous enough for software
rendering on a loaded machine."""

import time

# What a wait gives the game or a tool before it fails. On a few cores that other jobs share,
# a start under Wine alone took more than 20 s; a machine that slow makes a wait longer, and
# only a game or tool that never gets there fails it.
TIMEOUT = 60.0

# How many times slower than natively the game under test draws its frames: its launcher's
# `slowdown`, set for each case. Every wait and the time between two looks stretch by it, so a
# second look still comes a frame or more after the first.
slowdown = 1.0


def deadline_in(timeout=TIMEOUT):
    """The time.monotonic() by which a wait of `timeout` seconds that polls itself gives up."""
    return time.monotonic() + timeout * slowdown


def poll(predicate, timeout=TIMEOUT, interval=0.02, what="condition"):
    """Returns the first truthy value of predicate(), or fails after timeout seconds."""
    deadline = deadline_in(timeout)
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout * slowdown:.0f} s waiting for {what}")
        time.sleep(interval * slowdown)
