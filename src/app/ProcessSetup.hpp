// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

// What the game settles on Linux before it opens anything, first thing in main.

// Each standard stream that the game was started without (`punching-game >&-`) is opened on
// /dev/null. Otherwise the next file the game opens, its connection to the X server above all,
// would take the stream's place, and console lines would go into that. A console that nobody
// reads any more (`punching-game | true`) no longer ends the game either: its lines are a
// courtesy.
void settleStandardStreams();

// Whether the X display that the game's window is to open on can be reached. When it can't, says
// so on standard error, as the library would before it aborts the game.
[[nodiscard]] bool displayReachable();
