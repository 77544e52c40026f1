// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/Arena.hpp"

#include "core/MutedLibraryReports.hpp"
#include "core/RegularFile.hpp"
#include "core/WindowSettings.hpp"

#include <iostream>

// Each line is flushed as it is written, so that it can be read before the first frame shows
// even when standard output is a pipe or a file.
Arena::Arena() {
    bool loaded = false;
    {
        const MutedLibraryReports muted;
        loaded = isRegularFile(ArenaPath) && texture.loadFromFile(ArenaPath);
    }
    if (!loaded) {
        std::cout << "ERROR: Could not load " << ArenaPath << std::endl;
        return;
    }
    std::cout << "Arena loaded successfully!" << std::endl;
    const sf::Vector2u size = texture.getSize();
    std::cout << "Arena size: " << size.x << " x " << size.y << std::endl;
    if (size.x == 0 || size.y == 0) {
        std::cout << "ERROR: Arena texture has invalid size." << std::endl;
        return;
    }
    sprite.emplace(texture);
    sprite->setScale({static_cast<float>(WindowWidth) / static_cast<float>(size.x),
                      static_cast<float>(WindowHeight) / static_cast<float>(size.y)});
}
