// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/HealthBar.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <algorithm>

// Draws a bar as a full-width background with a fill over it, sized by the clamped ratio of health
// to maximum. 25 of 100 gives 75 px, negative health gives 0, and a maximum of zero or less gives
// an empty bar.
float healthBarFillWidth(float health, float maxHealth) {
    const float ratio = maxHealth > 0.f ? health / maxHealth : 0.f;
    return std::clamp(ratio, 0.f, 1.f) * HealthBarWidth;
}

void drawHealthBar(sf::RenderTarget& target, float health, float maxHealth, float x, float y) {
    sf::RectangleShape background({HealthBarWidth, HealthBarHeight});
    background.setPosition({x, y});
    background.setFillColor(HealthBarBackground);

    sf::RectangleShape fill({healthBarFillWidth(health, maxHealth), HealthBarHeight});
    fill.setPosition({x, y});
    fill.setFillColor(HealthBarFill);

    // The background goes first, or it would hide the fill.
    target.draw(background);
    target.draw(fill);
}
