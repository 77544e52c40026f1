// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/ScreenButton.hpp"

// Both functions set the button's fill colour, so whichever runs last before the draw decides the
// colour shown.
void layOutButton(sf::RectangleShape& button, sf::Vector2f size, sf::Vector2f position,
                  sf::Color colour) {
    button.setSize(size);
    button.setPosition(position);
    button.setFillColor(colour);
}

void lightIfUnder(sf::RectangleShape& button, sf::Vector2f pointer, sf::Color hover,
                  sf::Color normal) {
    // Setting the normal colour too puts the light out once the pointer has left.
    button.setFillColor(button.getGlobalBounds().contains(pointer) ? hover : normal);
}
