// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Window/Window.hpp>

// Tells which process and machine the window belongs to, so that task managers, `wmctrl -lp`,
// `xdotool search --pid` and a window manager's "force quit" find the game behind its window.
void nameGameProcess(sf::Window& window);
