// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/MainMenu.hpp"

#include "core/Palette.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScreenFrames.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace {

using MainMenuWithoutFont = ScreenWithoutFont<MainMenu>;

// Choosing, hovering and drawing the button rectangles must all work when the font is absent. The
// pointer at (400, 300) is inside the first button, which spans x 350 to 650 and y 280 to 340, so
// the pixel at (420, 300) has to show the hover grey.
TEST_F(MainMenuWithoutFont, ReportsItAndItsButtonsStillWork) {
    EXPECT_EQ(screen->choiceAt({350.f, 280.f}), MenuChoice::LocalFight);
    screen->updateHover({400.f, 300.f});
    EXPECT_EQ(drawnFrame(*screen).getPixel({420, 300}), MenuButtonHoverGrey);
}

using MainMenuScreen = ScreenWithAssets<MainMenu>;

// The buttons are 300 wide and 60 high, with tops at 280, 360 and 440, which leaves gaps of 20
// between them. Left and top edges belong to a button, right and bottom edges do not: x = 350 hits
// and x = 650 misses, y = 339.9 hits and y = 340 misses. Points in the gaps choose nothing.
TEST_F(MainMenuScreen, AClickChoosesOnlyInsideTheHalfOpenButtonBounds) {
    const struct {
        sf::Vector2f point;
        std::optional<MenuChoice> choice;
    } cases[] = {
        {{350.f, 280.f}, MenuChoice::LocalFight},
        {{649.9f, 339.9f}, MenuChoice::LocalFight},
        {{349.9f, 300.f}, std::nullopt},
        {{650.f, 300.f}, std::nullopt},
        {{400.f, 279.9f}, std::nullopt},
        {{400.f, 340.f}, std::nullopt},
        {{400.f, 350.f}, std::nullopt},
        {{400.f, 359.9f}, std::nullopt},
        {{350.f, 360.f}, MenuChoice::OnlineFight},
        {{649.9f, 419.9f}, MenuChoice::OnlineFight},
        {{400.f, 420.f}, std::nullopt},
        {{400.f, 430.f}, std::nullopt},
        {{400.f, 439.9f}, std::nullopt},
        {{350.f, 440.f}, MenuChoice::Exit},
        {{649.9f, 499.9f}, MenuChoice::Exit},
        {{650.f, 470.f}, std::nullopt},
        {{400.f, 500.f}, std::nullopt},
    };
    for (const auto& click : cases) {
        EXPECT_EQ(screen->choiceAt(click.point), click.choice)
            << testing::PrintToString(click.point);
    }
}

// The order of the cases matters, since hover state carries over from one to the next. The pointer
// at (649, 339) lights the first button, and the move to (650, 300), just past its right edge,
// must turn it grey again.
TEST_F(MainMenuScreen, OnlyTheButtonUnderThePointerLightsUp) {
    // Pixels in each button's margin, clear of its label, and one of the bare background.
    const sf::Vector2u localPixel{355, 285};
    const sf::Vector2u onlinePixel{355, 365};
    const sf::Vector2u exitPixel{355, 445};
    const sf::Vector2u backgroundPixel{100, 600};
    const sf::Color grey = MenuButtonGrey;
    const sf::Color lit = MenuButtonHoverGrey;
    const struct {
        sf::Vector2f pointer;
        sf::Color local, online, exit;
    } cases[] = {
        {{350.f, 280.f}, lit, grey, grey},  {{649.f, 339.f}, lit, grey, grey},
        {{650.f, 300.f}, grey, grey, grey}, {{400.f, 340.f}, grey, grey, grey},
        {{400.f, 360.f}, grey, lit, grey},  {{400.f, 430.f}, grey, grey, grey},
        {{400.f, 499.f}, grey, grey, lit},  {{400.f, 500.f}, grey, grey, grey},
        {{-10.f, -10.f}, grey, grey, grey},
    };
    // One menu for all cases: each pointer position must also put out the previous light.
    for (const auto& hover : cases) {
        SCOPED_TRACE(testing::PrintToString(hover.pointer));
        screen->updateHover(hover.pointer);
        const sf::Image frame = drawnFrame(*screen);
        EXPECT_EQ(frame.getPixel(localPixel), hover.local);
        EXPECT_EQ(frame.getPixel(onlinePixel), hover.online);
        EXPECT_EQ(frame.getPixel(exitPixel), hover.exit);
        // Checked for every pointer position, so hovering may not change anything behind the
        // buttons either.
        EXPECT_EQ(frame.getPixel(backgroundPixel), MenuBackground);
    }
}

TEST_F(MainMenuScreen, ButtonsAreDrawnOnExactlyTheirBounds) {
    const sf::Image frame = drawnFrame(*screen);
    // For a top of 280 the rows 280 to 339 are the button's: (350, 280) and (649, 339) are its
    // extreme corner pixels, and the pixels one step further out must still be background.
    for (const unsigned top : {280u, 360u, 440u}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(frame.getPixel({350, top}), MenuButtonGrey);
        EXPECT_EQ(frame.getPixel({649, top + 59}), MenuButtonGrey);
        EXPECT_EQ(frame.getPixel({349, top}), MenuBackground);
        EXPECT_EQ(frame.getPixel({650, top + 59}), MenuBackground);
        EXPECT_EQ(frame.getPixel({400, top - 1}), MenuBackground);
        // The first row below the button, 340 for a top of 280.
        EXPECT_EQ(frame.getPixel({400, top + 60}), MenuBackground);
    }
}

} // namespace
