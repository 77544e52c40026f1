// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "tests/utilities/Printers.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <gtest/gtest.h>

// Whether the pixel at (x, y) is `expected`; a failure names the pixel and both colours.
inline testing::AssertionResult hasColour(const sf::Image& image, unsigned x, unsigned y,
                                          sf::Color expected) {
    const sf::Color actual = image.getPixel({x, y});
    if (actual == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << testing::PrintToString(actual)
           << ", expected " << testing::PrintToString(expected);
}

// Every channel of `pixel` within `tolerance` of `colour`'s: a JPEG's flat colour comes back a
// step or two off.
inline testing::AssertionResult near(sf::Color pixel, sf::Color colour, int tolerance) {
    const int channels[][2] = {{pixel.r, colour.r}, {pixel.g, colour.g}, {pixel.b, colour.b}};
    for (const auto& channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return testing::AssertionFailure() << testing::PrintToString(pixel) << " is not near "
                                               << testing::PrintToString(colour);
    return testing::AssertionSuccess();
}
