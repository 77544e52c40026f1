// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "core/PortraitGeometry.hpp"

#include "tests/utilities/Printers.hpp"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CropCase {
    sf::Vector2u size;
    sf::IntRect crop;
};

// GoogleTest finds this overload through the argument's type and uses it to show a failing
// parameter as "400 x 300", not as raw bytes.
void PrintTo(const CropCase& crop, std::ostream* out) {
    *out << crop.size.x << " x " << crop.size.y;
}

class SquareCrop : public ::testing::TestWithParam<CropCase> {};

TEST_P(SquareCrop, IsTheLargestCentredSquare) {
    const sf::IntRect crop = squareCropRect(GetParam().size);
    EXPECT_EQ(crop.position, GetParam().crop.position);
    EXPECT_EQ(crop.size, GetParam().crop.size);
}

// One case each for wide, tall and square. The side is the shorter length and the offset half the
// rest: 400 x 300 gives (400 - 300) / 2 = 50, and 300 x 401 gives 101 / 2 = 50, leaving 51 rows
// below the crop.
INSTANTIATE_TEST_SUITE_P(PortraitGeometry, SquareCrop,
                         ::testing::Values(CropCase{{400, 300}, {{50, 0}, {300, 300}}},
                                           // The odd pixel is dropped.
                                           CropCase{{300, 401}, {{0, 50}, {300, 300}}},
                                           CropCase{{256, 256}, {{0, 0}, {256, 256}}}));

} // namespace
