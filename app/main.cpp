#include "app/Game.hpp"

#include <SFML/System/Err.hpp>

int main() {
    // The console carries the game's own lines only. The library would otherwise add its own
    // report to each "ERROR: " line, and speak up about a player's picture that the game
    // passes over silently.
    sf::err().rdbuf(nullptr);
    {
        Game game;
        game.run();
    }
    return 0;
}
