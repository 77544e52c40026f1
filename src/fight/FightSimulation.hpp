// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"
#include "core/WindowSettings.hpp"

#include <SFML/Graphics/Rect.hpp>

inline constexpr float WalkSpeed = 300.f;              // px/s
inline constexpr float KnockbackSpeed = 500.f;         // px/s
inline constexpr float KnockbackDeceleration = 1800.f; // px/s²
inline constexpr float PunchDamage = 10.f;
inline constexpr float PunchActiveTime = 0.15f; // s
inline constexpr float PunchCooldown = 0.35f;   // s
inline constexpr float FighterMaxX = static_cast<float>(WindowWidth) - BodyWidth;
inline constexpr float PunchBoxTop = 35.f;
inline constexpr float PunchBoxHeight = 40.f;
inline constexpr float PunchBoxForward = 55.f;
inline constexpr float PunchBoxWidthRight = 70.f;
inline constexpr float PunchBoxWidthLeft = 60.f;

// The four walking keys as held during one step.
struct WalkKeys {
    bool player1Left = false;  // A
    bool player1Right = false; // D
    bool player2Left = false;  // Left arrow
    bool player2Right = false; // Right arrow
};

// Begins a punch unless the fighter is still cooling down from the last one.
void startPunch(Fighter& fighter);

sf::FloatRect bodyBox(const Fighter& fighter);
sf::FloatRect punchBox(const Fighter& fighter);

// Rectangles that only touch do not overlap.
bool boxesOverlap(const sf::FloatRect& a, const sf::FloatRect& b);

// Advances the fight by dt seconds. Returns true when a fighter has been knocked out.
bool stepFight(Fighter& player1, Fighter& player2, const WalkKeys& keys, float dt);
