// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

// A screen's button is a rectangle of its colour, lit in another while the pointer is over it.
void layOutButton(sf::RectangleShape& button, sf::Vector2f size, sf::Vector2f position,
                  sf::Color colour);

// The pointer is in view coordinates; the button's bounds are half open, as a click's test.
void lightIfUnder(sf::RectangleShape& button, sf::Vector2f pointer, sf::Color hover,
                  sf::Color normal);
