// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FightScene.hpp"

#include "core/Palette.hpp"
#include "fight/FighterDrawing.hpp"
#include "fight/HealthBar.hpp"

// Paints the fight back to front, so that player 2 covers player 1 where they overlap and the
// health bars stay visible over both; the fighters are only read.
void drawFightScene(sf::RenderTarget& target, const Arena& arena, const Fighter& player1,
                    const Fighter& player2) {
    // Wipes the previous frame, which would otherwise show through wherever no backdrop covers it.
    target.clear(sf::Color::Black);
    if (arena.sprite)
        target.draw(*arena.sprite, sf::RenderStates::Default);
    drawFighter(target, player1, Player1Blue, Player1DarkBlue);
    drawFighter(target, player2, Player2Red, Player2DarkRed);
    drawHealthBar(target, player1.health, MaxHealth, Player1HealthBarPosition.x,
                  Player1HealthBarPosition.y);
    drawHealthBar(target, player2.health, MaxHealth, Player2HealthBarPosition.x,
                  Player2HealthBarPosition.y);
}
