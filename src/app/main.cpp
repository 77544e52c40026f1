// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "app/Game.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include "app/ProcessSetup.hpp"
#endif

int main() {
#ifdef _WIN32
    // Otherwise the console beside the game is titled with the executable's full path.
    SetConsoleTitleW(L"Punching Game console");
#else
    settleStandardStreams();
    // The library would abort the game, core dump and all, for want of a display.
    if (!displayReachable())
        return 1;
#endif
    {
        Game game;
        game.run();
    }
    return 0;
}
