#include "app/Game.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

int main() {
#ifdef _WIN32
    // Otherwise the console beside the game is titled with the executable's full path.
    SetConsoleTitleW(L"Punching Game console");
#endif
    {
        Game game;
        game.run();
    }
    return 0;
}
