/*
 * Checks the health bar twice over one table of cases: first the computed fill width alone, then
 * the drawn bar, read back from a render texture and compared pixel by pixel. The expected width
 * in each case serves both tests, and a last test pins the two colours that the pixel comparison
 * takes from the header.
 */
#include "fight/HealthBar.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const sf::Color Background = sf::Color::Black;

std::string describe(sf::Color colour) {
    std::ostringstream text;
    // The channels are bytes, which a stream would print as characters, hence the conversion to
    // int.
    text << '(' << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", "
         << int{colour.a} << ')';
    return text.str();
}

struct BarCase {
    float health;
    float maxHealth;
    float fillWidth;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BarCase.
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
    sf::RenderTexture target({1000, 700});
    target.clear(Background);
    drawHealthBar(target, GetParam().health, GetParam().maxHealth, left, top);
    // The texture's contents are only up to date for reading after display().
    target.display();
    const sf::Image image = target.getTexture().copyToImage();

    // The end is exclusive: a fill of 165 ends at 80 + 165 = 245, so column 244 is the last green
    // one.
    const auto fillEnd = static_cast<unsigned>(left + GetParam().fillWidth);
    const auto barEnd = static_cast<unsigned>(left + HealthBarWidth);
    // The scan takes in a few pixels beyond every side of the bar, so that drawing outside it is
    // caught.
    for (unsigned y = 38; y < 68; ++y) {
        for (unsigned x = 76; x < 385; ++x) {
            const bool insideBar = x >= 80 && x < barEnd && y >= 40 && y < 65;
            const sf::Color expected = !insideBar    ? Background
                                       : x < fillEnd ? HealthBarFill
                                                     : HealthBarBackground;
            const sf::Color actual = image.getPixel({x, y});
            ASSERT_EQ(actual, expected) << "pixel (" << x << ", " << y << ") is "
                                        << describe(actual) << ", expected " << describe(expected);
        }
    }
}

// 55 of 100 fills 0.55 * 300 = 165, and health outside the range is clamped to an empty or full
// bar. The last case needs its own check of the maximum, since -50 / -100 would otherwise give
// half a bar.
INSTANTIATE_TEST_SUITE_P(Health, HealthBar,
                         ::testing::Values(BarCase{100.f, 100.f, 300.f},
                                           BarCase{55.f, 100.f, 165.f}, BarCase{0.f, 100.f, 0.f},
                                           BarCase{-5.f, 100.f, 0.f}, BarCase{150.f, 100.f, 300.f},
                                           // Without a maximum there is nothing to fill.
                                           BarCase{50.f, 0.f, 0.f}, BarCase{-50.f, -100.f, 0.f}));

TEST(HealthBarColours, AreDarkGreyAndGreen) {
    EXPECT_EQ(HealthBarBackground, sf::Color(50, 50, 50));
    EXPECT_EQ(HealthBarFill, sf::Color(50, 220, 80));
}

} // namespace
