// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/ViewMapping.hpp"

#include <SFML/Graphics/View.hpp>

// Scales the pixel by the view's size over the target's, each axis on its own, then adds the
// view's top left corner.
sf::Vector2f windowPixelToView(const sf::RenderTarget& target, sf::Vector2i pixel) {
    const sf::View& view = target.getView();
    const sf::Vector2f viewSize = view.getSize();
    const sf::Vector2f targetSize(target.getSize());
    const sf::Vector2f topLeft = view.getCenter() - viewSize / 2.f;
    // With a view 1000 wide on a target 2000 wide, pixel 500 lies 250 from the left edge.
    return {topLeft.x + static_cast<float>(pixel.x) * viewSize.x / targetSize.x,
            topLeft.y + static_cast<float>(pixel.y) * viewSize.y / targetSize.y};
}
