// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

inline constexpr float HealthBarWidth = 300.f;
inline constexpr float HealthBarHeight = 25.f;
inline const sf::Color HealthBarBackground{50, 50, 50};
inline const sf::Color HealthBarFill{50, 220, 80};
inline constexpr sf::Vector2f Player1HealthBarPosition{80.f, 40.f};
inline constexpr sf::Vector2f Player2HealthBarPosition{620.f, 40.f};

// Length of the green fill: proportional to the health left, never outside the bar.
float healthBarFillWidth(float health, float maxHealth);

void drawHealthBar(sf::RenderTarget& target, float health, float maxHealth, float x, float y);
