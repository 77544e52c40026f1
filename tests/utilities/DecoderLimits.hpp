// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureFile.hpp"
#include "pictures/PictureReduction.hpp"

#include <SFML/System/Vector2.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A file at one of a decoder's limits, or one past it: whether it loads, and the size its header
// declares, for the decoders that are handed it.
struct LimitCase {
    const char* name;
    std::string bytes;
    bool loads;
    sf::Vector2u declared{};
};

using Decoder = std::function<std::optional<Picture>(std::istream&, sf::Vector2u declared)>;

// Each file decoded by `decode` alone, and as any picture file is, which must pick that decoder.
inline void expectDecodedWithinLimits(const std::vector<LimitCase>& cases, const Decoder& decode,
                                      unsigned shortSide) {
    for (const LimitCase& file : cases) {
        SCOPED_TRACE(file.name);
        std::istringstream alone(file.bytes);
        EXPECT_EQ(decode(alone, file.declared).has_value(), file.loads);
        std::istringstream picked(file.bytes);
        EXPECT_EQ(decodePicture(picked, 16384, shortSide).has_value(), file.loads);
    }
}
