// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// What the game and the dialog program read of X's windows and of the window manager: plain
// Xlib, so that the game links neither GTK nor GIO for it.
#pragma once

#include <X11/Xlib.h>
#include <array>
#include <optional>
#include <vector>

// A window's property of 32-bit items of `type`, at most `most` of them; empty where it has none
// of that type.
std::vector<long> windowProperty(Display* x, Window window, Atom property, Atom type, long most);

// A window's property that holds one item of `type`, or None.
unsigned long windowPropertyValue(Display* x, Window window, Atom property, Atom type);

// The window of its own that a window manager following EWMH names on the root window, which
// names itself back; None where none runs.
Window windowManagerWindow(Display* x);

// Whether a window manager runs that lists `hint` among those it supports (EWMH's
// _NET_SUPPORTED).
bool windowManagerSupports(Display* x, const char* hint);

// A window's corner, within `within` (the screen where None), and its size.
struct WindowArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

// Nothing for a window that is gone.
std::optional<WindowArea> windowArea(Display* x, Window window, Window within = None);

// A frame of no pixels on any side.
constexpr std::array<long, 4> NoFrame{};

// The frame that the window manager says it has put around a window (EWMH's
// _NET_FRAME_EXTENTS), on each side: left, right, top, bottom; nothing where it says none.
std::optional<std::array<long, 4>> saidFrameExtents(Display* x, Window window);

Window inputFocus(Display* x);

// Sends the window manager an EWMH request `request` about `window`, with its `data`.
void askWindowManager(Display* x, Window window, const char* request,
                      const std::array<long, 5>& data = {});
