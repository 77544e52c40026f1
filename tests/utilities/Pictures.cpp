// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/Pictures.hpp"

#include <cstdint>
#include <random>

// All grain comes from one seeded generator, row by row, so the loop order and the draws per pixel
// shape the picture.
sf::Image photoStandIn(unsigned seed, bool translucent) {
    std::minstd_rand grain(seed);
    sf::Image image({4000, 3000});
    for (unsigned y = 0; y < 3000; ++y) {
        for (unsigned x = 0; x < 4000; ++x) {
            const auto red = static_cast<std::uint8_t>(x / 16 + grain() % 8);
            const auto green = static_cast<std::uint8_t>(y / 12 + grain() % 8);
            const auto blue = static_cast<std::uint8_t>((x + y) / 28);
            // Only a translucent picture draws here, for an alpha of 252 to 255, so its red and
            // green grain differs from the opaque one's too.
            const auto alpha =
                translucent ? static_cast<std::uint8_t>(255 - grain() % 4) : std::uint8_t{255};
            image.setPixel({x, y}, sf::Color(red, green, blue, alpha));
        }
    }
    return image;
}
