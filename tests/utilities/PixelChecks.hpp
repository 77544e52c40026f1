// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "tests/utilities/Printers.hpp"

#include <SFML/Graphics/Image.hpp>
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
