#include "app/Game.hpp"

#include "app/WindowIcon.hpp"
#include "core/WindowSettings.hpp"

Game::Game()
    : window(sf::VideoMode({WindowWidth, WindowHeight}, WindowBitsPerPixel), WindowTitle,
             sf::Style::Default, sf::State::Windowed, sf::ContextSettings{}) {
    window.setFramerateLimit(FrameRateLimit);
    setGameIcon(window);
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
