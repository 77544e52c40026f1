// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>

// Colours shared by the character select screen and the fight.
inline const sf::Color Player1Blue{30, 110, 220};
inline const sf::Color Player1DarkBlue{50, 50, 120};
inline const sf::Color Player2Red{220, 50, 50};
inline const sf::Color Player2DarkRed{120, 30, 30};
inline const sf::Color SkinTone{240, 190, 140};
