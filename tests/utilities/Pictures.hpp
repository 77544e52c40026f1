// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Image.hpp>

// A camera-sized (4000 x 3000) photo stand-in: smooth gradients with some grain, so that it
// compresses as a photo does rather than as a flat colour. The same seed gives the same picture;
// a translucent one has a little grain in its alpha too.
sf::Image photoStandIn(unsigned seed, bool translucent);
