/*
 * Runs one Game, which is destroyed before main returns success.
 */
#include "app/Game.hpp"

int main() {
    {
        Game game;
        game.run();
    }
    return 0;
}
