// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"
#include "fight/Arena.hpp"
#include "screens/CharacterSelect.hpp"
#include "screens/MainMenu.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

// Owns the window and everything that lives as long as it, and leads the players through
// the main menu, the character select screen and the fight, in that order.
class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void run();

private:
    void runFight();
    void updateFight(float dt);

    sf::RenderWindow window;
    Fighter player1;
    Fighter player2;
    Arena arena;
    MainMenu mainMenu;
    CharacterSelect characterSelect;
    sf::Clock frameClock;
    bool fightRunning = false;
};
