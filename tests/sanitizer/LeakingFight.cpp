// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// Draws one fight frame in a window like the game's, so that the GL driver is loaded and used as
// in the game, and exits. With --leak it leaves one fighter behind on the heap first: the
// sanitizer build has to report that leak of the game's own while it stays quiet about the
// driver's.
#include "core/Fighter.hpp"
#include "core/WindowSettings.hpp"
#include "fight/Arena.hpp"
#include "fight/FightScene.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <string_view>

namespace {

// The one pointer to the fighter, dropped at once: nothing refers to it at exit.
Fighter* forgottenFighter = nullptr;

} // namespace

int main(int argc, char** argv) {
    const bool leak = argc > 1 && std::string_view(argv[1]) == "--leak";
    {
        sf::RenderWindow window(sf::VideoMode({WindowWidth, WindowHeight}, WindowBitsPerPixel),
                                WindowTitle);
        const Arena arena;
        Fighter player1;
        Fighter player2;
        player1.position = Player1Start;
        player2.position = Player2Start;
        window.clear();
        drawFightScene(window, arena, player1, player2);
        window.display();
    }
    if (leak) {
        forgottenFighter = new Fighter;
        forgottenFighter = nullptr;
    }
    return 0;
}
