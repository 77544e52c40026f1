// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

inline constexpr const char* FontPath = "assets/arial.ttf";
inline constexpr unsigned TextConstructionSize = 30; // every text starts at this size

// Opens the screens' font; reports a failure on the console and leaves the font empty.
// Returns whether the font opened.
[[nodiscard]] bool openScreenFont(sf::Font& font);

// The string is given to the text only when its font opened.
void styleText(sf::Text& text, bool fontOpened, const char* string, unsigned characterSize,
               sf::Color colour);

// Origin at half the local bounds' size, then placed on the centre point. The bounds' own
// left and top offsets are left out on purpose, so the glyphs sit a little low.
void centreText(sf::Text& text, sf::Vector2f centre);
