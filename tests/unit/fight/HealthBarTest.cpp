// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/HealthBar.hpp"

#include "tests/utilities/Printers.hpp"
#include "tests/utilities/Rendering.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

namespace {

const sf::Color Background = sf::Color::Black;
// The bar as players see it: green over dark grey.
const sf::Color Green{50, 220, 80};
const sf::Color DarkGrey{50, 50, 50};

struct BarCase {
    float health;
    float maxHealth;
    float fillWidth;
};

void PrintTo(const BarCase& bar, std::ostream* out) {
    *out << "health " << bar.health << " of " << bar.maxHealth;
}

class HealthBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(HealthBar, FillIsProportionalAndStaysInsideTheBar) {
    EXPECT_FLOAT_EQ(healthBarFillWidth(GetParam().health, GetParam().maxHealth),
                    GetParam().fillWidth);
}

// Green from the bar's left end up to the fill's end, grey from there to the bar's end, and
// nothing outside the bar.
TEST_P(HealthBar, DrawsGreenFillOverGreyBackground) {
    const float left = 80.f;
    const float top = 40.f;
    const sf::Image image = renderToImage({1000, 700}, Background, [&](sf::RenderTarget& target) {
        drawHealthBar(target, GetParam().health, GetParam().maxHealth, left, top);
    });

    const auto fillEnd = static_cast<unsigned>(left + GetParam().fillWidth);
    const auto barEnd = static_cast<unsigned>(left + HealthBarWidth);
    for (unsigned y = 38; y < 68; ++y) {
        for (unsigned x = 76; x < 385; ++x) {
            const bool insideBar = x >= 80 && x < barEnd && y >= 40 && y < 65;
            const sf::Color expected = !insideBar ? Background : x < fillEnd ? Green : DarkGrey;
            ASSERT_EQ(image.getPixel({x, y}), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HealthBars, HealthBar,
                         ::testing::Values(BarCase{100.f, 100.f, 300.f},
                                           BarCase{55.f, 100.f, 165.f}, BarCase{0.f, 100.f, 0.f},
                                           BarCase{-5.f, 100.f, 0.f}, BarCase{150.f, 100.f, 300.f},
                                           // Without a maximum there is nothing to fill.
                                           BarCase{50.f, 0.f, 0.f}, BarCase{-50.f, -100.f, 0.f}));

} // namespace
