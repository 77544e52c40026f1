// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Window/Window.hpp>

// Gives the window the game's icon, whose pixels are built into the executable: the title bar,
// the task bar and the window switcher show it.
void setGameIcon(sf::Window& window);
