/*
 * Loads the arena texture and stretches its sprite to the window's size; after a failed load the
 * sprite stays empty.
 */
#include "fight/Arena.hpp"

#include "app/WindowSettings.hpp"

#include <iostream>

Arena::Arena() {
    if (!texture.loadFromFile(ArenaPath)) {
        std::cout << "ERROR: Could not load " << ArenaPath << "\n";
        return;
    }
    std::cout << "Arena loaded successfully!\n";
    const sf::Vector2u size = texture.getSize();
    std::cout << "Arena size: " << size.x << " x " << size.y << "\n";
    if (size.x == 0 || size.y == 0) {
        std::cout << "ERROR: Arena texture has invalid size.\n";
        return;
    }
    sprite.emplace(texture);
    // Each axis scales separately: a texture half the window's width gets 2 across, whatever its
    // height.
    sprite->setScale({static_cast<float>(WindowWidth) / static_cast<float>(size.x),
                      static_cast<float>(WindowHeight) / static_cast<float>(size.y)});
}
