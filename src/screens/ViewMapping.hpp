// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

// Where a window pixel lies in the scene, however the window has been stretched. Exact for the
// game's view (never rotated, covering the whole window): the library's inverse transform is
// off by a few millionths, enough to move a button's first or last pixel across its edge.
sf::Vector2f windowPixelToView(const sf::RenderTarget& target, sf::Vector2i pixel);
