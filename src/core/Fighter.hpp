// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

inline constexpr float MaxHealth = 100.f;
inline constexpr float BodyWidth = 60.f;
inline constexpr float BodyHeight = 145.f;
inline constexpr sf::Vector2f Player1Start{200.f, 435.f};
inline constexpr sf::Vector2f Player2Start{700.f, 435.f};

// Everything about one player that lasts from one frame to the next.
struct Fighter {
    sf::Vector2f position{0.f, 0.f}; // top-left corner of the body box
    float health = MaxHealth;
    float knockbackVelocity = 0.f; // px/s, positive pushes right
    bool isAttacking = false;
    float attackTimer = 0.f;
    float attackCooldown = 0.f;
    bool hasHit = false;
    int facing = 1; // 1 faces right, 0 faces left
    sf::Texture portraitTexture;
    bool hasPortrait = false;
};
