// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"
#include "core/PortraitGeometry.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

inline constexpr float LimbThickness = 14.f;
inline constexpr float Pi = 3.1415927f;

inline constexpr sf::Vector2f LegSize{18.f, 45.f};
inline constexpr sf::Vector2f FirstLegOffset{10.f, 100.f};
inline constexpr sf::Vector2f SecondLegOffset{32.f, 100.f};
inline constexpr sf::Vector2f TorsoSize{55.f, 70.f};
inline constexpr sf::Vector2f TorsoOffset{0.f, 45.f};
inline constexpr sf::Vector2f HeadOffset{2.5f, 0.f};
inline constexpr float FistRadius = 10.f;
inline constexpr float ShoulderHeight = 60.f;    // below the fighter's y
inline constexpr float BodyCentre = 27.5f;       // right of the fighter's x
inline constexpr float ShoulderHalfSpan = 17.5f; // from the centre line to either shoulder
// An arm at rest is bent forward and down; a punching front arm is straight.
inline constexpr sf::Vector2f RestingElbow{24.f, 20.f};
inline constexpr sf::Vector2f RestingHand{44.f, 5.f};
inline constexpr sf::Vector2f PunchingElbow{35.f, 0.f};
inline constexpr sf::Vector2f PunchingHand{70.f, 0.f};

struct ArmJoints {
    sf::Vector2f elbow;
    sf::Vector2f hand;
};

// +1 for a fighter facing right, -1 for anything else.
float facingSign(int facing);

// The elbow and hand of an arm from its shoulder: bent at rest, straight out while punching.
ArmJoints armJoints(sf::Vector2f shoulder, int facing, bool isAttacking);
sf::Vector2f backShoulder(const Fighter& fighter);
sf::Vector2f frontShoulder(const Fighter& fighter);

sf::RectangleShape makeLimb(sf::Vector2f from, sf::Vector2f to, float thickness, sf::Color colour);
sf::CircleShape makeHead(float x, float y, const Fighter& fighter);
sf::CircleShape makeFist(sf::Vector2f hand);

void drawFighter(sf::RenderTarget& target, const Fighter& fighter, sf::Color bodyColour,
                 sf::Color legColour);
void drawLimb(sf::RenderTarget& target, sf::Vector2f from, sf::Vector2f to, float thickness,
              sf::Color colour);
void drawFrontArm(sf::RenderTarget& target, sf::Vector2f shoulder, int facing, bool isAttacking,
                  sf::Color colour);
void drawHead(sf::RenderTarget& target, float x, float y, const Fighter& fighter);
