// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/WindowSettings.hpp"
#include "tests/utilities/CapturedOutput.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <optional>

// A frame of the window's size as `screen` draws it; a screen clears the frame itself.
template <typename Screen> sf::Image drawnFrame(const Screen& screen) {
    return renderToImage({WindowWidth, WindowHeight}, sf::Color::Transparent,
                         [&screen](sf::RenderTarget& target) { screen.draw(target); });
}

// A screen made where the game's assets are, which it opens without a word.
template <typename Screen> class ScreenWithAssets : public testing::Test {
protected:
    ScreenWithAssets() {
        CapturedOutput output;
        screen.emplace();
        EXPECT_EQ(output.standardOutput(), "");
    }

    ScratchDirectory scratch{ScratchDirectory::Assets::Copied};
    std::optional<Screen> screen;
};

// A screen made where the game's font is missing, which it reports on the console. Drawing it
// then lays out every text of the screen, which must not trip over the missing font.
template <typename Screen> class ScreenWithoutFont : public testing::Test {
protected:
    ScreenWithoutFont() {
        CapturedOutput output;
        screen.emplace();
        EXPECT_EQ(output.standardOutput(), "ERROR: Could not load assets/arial.ttf\n");
    }

    ScratchDirectory scratch{ScratchDirectory::Assets::Missing};
    std::optional<Screen> screen;
};
