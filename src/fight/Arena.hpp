// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <optional>

inline constexpr const char* ArenaPath = "assets/arena.png";

// The fight's backdrop, stretched over the whole window. Without a usable picture the
// fight is drawn on black.
class Arena {
public:
    Arena();
    Arena(const Arena&) = delete; // the sprite points into this arena's own texture
    Arena& operator=(const Arena&) = delete;

    sf::Texture texture;
    std::optional<sf::Sprite> sprite;
};
