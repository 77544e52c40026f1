// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FightScene.hpp"

#include "core/Fighter.hpp"
#include "core/Palette.hpp"
#include "fight/Arena.hpp"
#include "fight/HealthBar.hpp"
#include "tests/utilities/PixelChecks.hpp"
#include "tests/utilities/Rendering.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

namespace {

// Renders one whole fight scene offscreen and samples single pixels, so that a fighter, limb or
// health bar that is missing, misplaced or in the wrong player's colours is noticed.
TEST(FightScene, DrawsBothFightersInTheirColoursAndBothHealthBars) {
    const Arena arena;
    Fighter player1;
    player1.position = Player1Start;
    Fighter player2;
    player2.position = Player2Start;
    player2.facing = 0;
    // Only player 2 punches: its straight arm puts sleeve colour at (654, 495), a pixel that a
    // resting arm leaves free.
    player2.isAttacking = true;
    // 55 of 100 health fills 165 of the bar's 300 px, from x = 620 to 784, so the probes at 784
    // and 785 lie on either side of the edge.
    player2.health = 55.f;
    const sf::Image image =
        renderToImage({1000, 700}, sf::Color::Black, [&](sf::RenderTarget& target) {
            drawFightScene(target, arena, player1, player2);
        });

    const struct {
        unsigned x;
        unsigned y;
        sf::Color colour;
    } probes[] = {
        {205, 540, Player1Blue},  {215, 570, Player1DarkBlue},    {227, 460, SkinTone},
        {289, 500, SkinTone},     {705, 540, Player2Red},         {715, 570, Player2DarkRed},
        {727, 460, SkinTone},     {639, 495, SkinTone},           {654, 495, Player2Red},
        {80, 52, HealthBarFill},  {379, 52, HealthBarFill},       {620, 52, HealthBarFill},
        {784, 52, HealthBarFill}, {785, 52, HealthBarBackground}, {919, 52, HealthBarBackground}};
    for (const auto& probe : probes)
        EXPECT_TRUE(hasColour(image, probe.x, probe.y, probe.colour));
}

} // namespace
