// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/Rendering.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>

// Renders off screen and compares the resulting images byte for byte, with no tolerance.
sf::Image renderToImage(sf::Vector2u size, sf::Color background,
                        const std::function<void(sf::RenderTarget&)>& draw) {
    sf::RenderTexture target(size);
    target.clear(background);
    draw(target);
    // The texture holds the finished drawing only after display().
    target.display();
    return target.getTexture().copyToImage();
}

bool samePixels(const sf::Image& a, const sf::Image& b) {
    // Sizes go first: std::equal would read past a smaller b. Each pixel is 4 bytes.
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 4 * a.getSize().x * a.getSize().y,
                      b.getPixelsPtr());
}
