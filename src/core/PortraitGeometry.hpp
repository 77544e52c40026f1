// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <cstddef>

// A player's picture is shown in two circles: the fighter's head and the character select
// screen's preview. Both take the same square from it.

// Points on every circle of the game, the head, the fists and the preview alike.
inline constexpr std::size_t CirclePointCount = 30;
inline constexpr float HeadRadius = 25.f;
inline constexpr float PreviewRadius = 70.f;
// A player's picture is kept at no more than this across its shorter side: the width of the
// largest circle it is drawn in, the preview's (the head's is 50).
inline constexpr unsigned PortraitSide =
    static_cast<unsigned>(2 * std::max(PreviewRadius, HeadRadius));

// The largest square centred in a picture of the given size.
inline sf::IntRect squareCropRect(sf::Vector2u size) {
    const unsigned side = std::min(size.x, size.y);
    return {{static_cast<int>((size.x - side) / 2), static_cast<int>((size.y - side) / 2)},
            {static_cast<int>(side), static_cast<int>(side)}};
}
