// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/CharacterSelect.hpp"

#include "core/Palette.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScreenFrames.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace {

using CharacterSelectWithoutFont = ScreenWithoutFont<CharacterSelect>;

// Moves the pointer with updateHover, draws the screen into an image and checks single pixels for
// the colours of buttons, previews and background. One fixture provides the screen without a font,
// the other with its assets. Hover is state kept by the screen between calls, so updateHover has
// to come before the frame that should show it.
TEST_F(CharacterSelectWithoutFont, ReportsItAndItsButtonsStillWork) {
    screen->updateHover({100.f, 360.f});
    // The middle of the first button, which spans x 100 to 319 and y 360 to 424.
    EXPECT_EQ(drawnFrame(*screen).getPixel({210, 392}), Player1ButtonHover);
}

using CharacterSelectScreen = ScreenWithAssets<CharacterSelect>;

// A button includes its left and top edges but not its right and bottom ones: the first covers x
// from 100 up to 320, so a pointer at 319 lights it and one at 320 does not. The same bounds must
// hold for what is drawn, hence the check of opposite corner pixels in every frame.
TEST_F(CharacterSelectScreen, HoverFollowsTheHalfOpenButtonBounds) {
    // The buttons' first and last pixels, clear of their labels.
    const sf::Vector2u player1Pixels[] = {{100, 360}, {319, 424}};
    const sf::Vector2u player2Pixels[] = {{670, 360}, {889, 424}};
    const sf::Vector2u fightPixels[] = {{365, 540}, {634, 614}};
    // Each row gives a pointer position and the colour that all three buttons must then have, so a
    // hover that lights a second button fails as well.
    const struct {
        sf::Vector2f pointer;
        sf::Color player1, player2, fight;
    } cases[] = {
        {{100.f, 360.f}, Player1ButtonHover, Player2Red, FightButtonGreen},
        {{319.f, 424.f}, Player1ButtonHover, Player2Red, FightButtonGreen},
        {{320.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{200.f, 425.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{99.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{670.f, 360.f}, Player1Blue, Player2ButtonHover, FightButtonGreen},
        {{890.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{700.f, 359.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{365.f, 540.f}, Player1Blue, Player2Red, FightButtonHover},
        {{634.f, 614.f}, Player1Blue, Player2Red, FightButtonHover},
        {{635.f, 560.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{400.f, 615.f}, Player1Blue, Player2Red, FightButtonGreen},
    };
    // One screen for all cases: each pointer position must also put out the previous light.
    for (const auto& hover : cases) {
        // Names the pointer position in a failure, as the loops below report only the pixel's
        // colour.
        SCOPED_TRACE(testing::PrintToString(hover.pointer));
        screen->updateHover(hover.pointer);
        const sf::Image frame = drawnFrame(*screen);
        for (const sf::Vector2u pixel : player1Pixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.player1);
        for (const sf::Vector2u pixel : player2Pixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.player2);
        for (const sf::Vector2u pixel : fightPixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.fight);
    }
}

TEST_F(CharacterSelectScreen, DrawsBothEmptyPreviewsOnTheDarkBackground) {
    const sf::Image frame = drawnFrame(*screen);
    EXPECT_EQ(frame.getPixel({50, 650}), SelectBackground);
    // A point between the two previews, which neither circle may reach.
    EXPECT_EQ(frame.getPixel({500, 300}), SelectBackground);

    // Centre and the rims on both sides: player 2's circle sits right of its label's centre.
    for (const unsigned centreX : {250u, 820u}) {
        // Tells the two circles apart in a failure, since the same checks run for both.
        SCOPED_TRACE(centreX);
        EXPECT_EQ(frame.getPixel({centreX, 250}), SkinTone);
        // The circle's edge must lie more than 66 and less than 75 pixels from its centre; the
        // pixels between are left unchecked. For player 2 that means skin at x 754 and background
        // at 745, so a circle centred on the button's middle, x 780, would fail.
        EXPECT_EQ(frame.getPixel({centreX - 66, 250}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX + 66, 250}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX, 316}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX - 75, 250}), SelectBackground);
        EXPECT_EQ(frame.getPixel({centreX + 75, 250}), SelectBackground);
        EXPECT_EQ(frame.getPixel({centreX, 325}), SelectBackground);
    }
}

} // namespace
