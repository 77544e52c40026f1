// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/ViewMapping.hpp"

#include "core/WindowSettings.hpp"
#include "tests/utilities/Printers.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

TEST(ViewMapping, ButtonEdgePixelsMapExactlyAtTheWindowsOwnSize) {
    sf::RenderTexture target({WindowWidth, WindowHeight});
    for (const sf::Vector2i pixel : {sf::Vector2i{350, 280}, {650, 340}, {320, 425}, {635, 615}})
        EXPECT_EQ(windowPixelToView(target, pixel), sf::Vector2f(pixel));
}

TEST(ViewMapping, FollowsTheSceneWhenTheWindowIsStretched) {
    // A resized window keeps the 1000 x 700 scene and stretches it over its new size.
    sf::RenderTexture target({1250, 350});
    target.setView(sf::View(sf::FloatRect({0.f, 0.f}, {1000.f, 700.f})));
    EXPECT_EQ(windowPixelToView(target, {437, 140}), sf::Vector2f(349.6f, 280.f));
    EXPECT_EQ(windowPixelToView(target, {1250, 350}), sf::Vector2f(1000.f, 700.f));
}
