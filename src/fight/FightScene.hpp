// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"
#include "fight/Arena.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

// One frame of the fight: backdrop, both figures, both health bars. Does not display.
void drawFightScene(sf::RenderTarget& target, const Arena& arena, const Fighter& player1,
                    const Fighter& player2);
