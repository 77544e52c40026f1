#include "app/WindowIcon.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstddef>

// The bytes of assets/punching-game.png, put into the build by CMake.
extern const unsigned char GameIconPng[];
extern const std::size_t GameIconPngSize;

void setGameIcon(sf::Window& window) {
    sf::Image icon;
    if (icon.loadFromMemory(GameIconPng, GameIconPngSize))
        window.setIcon(icon.getSize(), icon.getPixelsPtr());
}
