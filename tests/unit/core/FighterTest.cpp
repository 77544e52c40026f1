// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "core/Fighter.hpp"

#include "core/WindowSettings.hpp"
#include "fight/FightSimulation.hpp"
#include "tests/utilities/Printers.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float Dt = 1.f / 64.f;

TEST(Fighter, AFreshFighterCanPunchInItsFirstStep) {
    // Either player, fresh as the game makes them, standing close enough to be hit.
    for (const bool player1Punches : {true, false}) {
        SCOPED_TRACE(player1Punches ? "player 1 punches" : "player 2 punches");
        Fighter player1;
        Fighter player2;
        player1.position = {400.f, Player1Start.y};
        player2.position = {510.f, Player2Start.y};
        Fighter& puncher = player1Punches ? player1 : player2;
        Fighter& target = player1Punches ? player2 : player1;

        startPunch(puncher);
        EXPECT_TRUE(puncher.isAttacking);
        EXPECT_FALSE(stepFight(player1, player2, {}, Dt));
        EXPECT_EQ(target.health, MaxHealth - PunchDamage);
        EXPECT_EQ(puncher.health, MaxHealth);
        // Only the punch moves anyone: the target is knocked away, the puncher stands.
        EXPECT_EQ(puncher.position, player1Punches ? sf::Vector2f(400.f, Player1Start.y)
                                                   : sf::Vector2f(510.f, Player2Start.y));
        EXPECT_NE(target.knockbackVelocity, 0.f);
    }
}

TEST(Fighter, ThePlayersStandAtTheirStartingPlacesFacingEachOtherOutOfReach) {
    Fighter player1;
    Fighter player2;
    player1.position = Player1Start;
    player2.position = Player2Start;
    // Both inside the window, their feet on it, player 1 on the left.
    for (const sf::Vector2f start : {Player1Start, Player2Start}) {
        EXPECT_GE(start.x, 0.f);
        EXPECT_LE(start.x, FighterMaxX);
        EXPECT_LE(start.y + BodyHeight, static_cast<float>(WindowHeight));
    }
    EXPECT_EQ(Player1Start.y, Player2Start.y);
    EXPECT_LT(Player1Start.x + BodyWidth, Player2Start.x);

    // A step without keys leaves them where they stand, turned towards each other; punches
    // thrown from there hit nobody.
    startPunch(player1);
    startPunch(player2);
    EXPECT_FALSE(stepFight(player1, player2, {}, Dt));
    EXPECT_EQ(player1.position, Player1Start);
    EXPECT_EQ(player2.position, Player2Start);
    EXPECT_EQ(player1.facing, 1);
    EXPECT_EQ(player2.facing, 0);
    EXPECT_EQ(player1.health, MaxHealth);
    EXPECT_EQ(player2.health, MaxHealth);
}

} // namespace
