// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// The floor of the stack: the least that this game's window can cost. It opens the window with
// the game's own settings and frame-rate limit and each frame only takes its events, clears and
// displays. With the argument "backdrop" it also draws the arena picture over the whole window,
// as the fight does. Escape or closing the window ends it.

#include "core/WindowSettings.hpp"
#include "fight/Arena.hpp"
#include "screens/MainMenu.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>
#include <cstdio>
#include <optional>
#include <string_view>

int main(int argc, char** argv) {
    const bool backdrop = argc > 1 && std::string_view(argv[1]) == "backdrop";

    sf::RenderWindow window(sf::VideoMode({WindowWidth, WindowHeight}, WindowBitsPerPixel),
                            WindowTitle, sf::Style::Default, sf::State::Windowed,
                            sf::ContextSettings{});
    window.setFramerateLimit(FrameRateLimit);

    sf::Texture texture;
    std::optional<sf::Sprite> sprite;
    if (backdrop) {
        // A floor without its backdrop would flatter the fight, so a missing picture is fatal.
        if (!texture.loadFromFile(ArenaPath)) {
            std::fprintf(stderr, "floor: cannot load %s\n", ArenaPath);
            return 1;
        }
        sprite.emplace(texture);
        const sf::Vector2u size = texture.getSize();
        sprite->setScale({static_cast<float>(WindowWidth) / static_cast<float>(size.x),
                          static_cast<float>(WindowHeight) / static_cast<float>(size.y)});
    }
    // The plain floor clears to the menu's colour so that its first frame can be told from an
    // empty window; the fight clears to black under its backdrop.
    const sf::Color background = backdrop ? sf::Color::Black : MenuBackground;

    while (window.isOpen()) {
        while (const std::optional event = window.pollEvent()) {
            if (event->is<sf::Event::Closed>()) {
                window.close();
            } else if (const auto* key = event->getIf<sf::Event::KeyPressed>()) {
                if (key->scancode == sf::Keyboard::Scancode::Escape)
                    window.close();
            }
        }
        window.clear(background);
        if (sprite)
            window.draw(*sprite, sf::RenderStates::Default);
        window.display();
    }
    return 0;
}
