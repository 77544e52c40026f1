// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "app/Game.hpp"

#include "app/WindowIcon.hpp"
#include "app/WindowProcess.hpp"
#include "core/WindowSettings.hpp"
#include "fight/FightScene.hpp"
#include "fight/FightSimulation.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

Game::Game()
    : window(sf::VideoMode({WindowWidth, WindowHeight}, WindowBitsPerPixel), WindowTitle,
             sf::Style::Default, sf::State::Windowed, sf::ContextSettings{}) {
    window.setFramerateLimit(FrameRateLimit);
    setGameIcon(window);
    nameGameProcess(window);
    player1.position = Player1Start;
    player2.position = Player2Start;
}

void Game::run() {
    const MenuChoice choice = mainMenu.run(window);
    if (!window.isOpen() || choice != MenuChoice::LocalFight)
        return;
    if (!characterSelect.run(window, player1, player2))
        return;
    runFight();
}

void Game::runFight() {
    fightRunning = true;
    // Time spent on the earlier screens must never reach the simulation.
    frameClock.restart();
    while (window.isOpen() && fightRunning) {
        const float dt = static_cast<float>(frameClock.restart().asMicroseconds()) / 1'000'000.f;

        while (const std::optional event = window.pollEvent()) {
            if (event->is<sf::Event::Closed>()) {
                window.close();
            } else if (const auto* key = event->getIf<sf::Event::KeyPressed>()) {
                if (key->scancode == sf::Keyboard::Scancode::Escape)
                    fightRunning = false;
                else if (key->scancode == sf::Keyboard::Scancode::RControl)
                    startPunch(player2);
            } else if (const auto* click = event->getIf<sf::Event::MouseButtonPressed>()) {
                if (click->button == sf::Mouse::Button::Left)
                    startPunch(player1);
            }
        }

        updateFight(dt);

        drawFightScene(window, arena, player1, player2);
        window.display();
    }
}

void Game::updateFight(float dt) {
    using Key = sf::Keyboard::Key;
    // The keyboard's state is the whole keyboard's, whatever program the keys were typed into:
    // the keys walk the fighters only while the game window has the keyboard. Asked each step,
    // so that keys held as the game gets the keyboard back walk at once, and a walk stops as
    // it loses it.
    const WalkKeys keys = window.hasFocus() ? WalkKeys{sf::Keyboard::isKeyPressed(Key::A),
                                                       sf::Keyboard::isKeyPressed(Key::D),
                                                       sf::Keyboard::isKeyPressed(Key::Left),
                                                       sf::Keyboard::isKeyPressed(Key::Right)}
                                            : WalkKeys{};
    if (stepFight(player1, player2, keys, dt))
        fightRunning = false;
}
