// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>
#include <functional>

// Draws into an off-screen target of the given size, cleared to `background` first, and returns
// what it shows.
sf::Image renderToImage(sf::Vector2u size, sf::Color background,
                        const std::function<void(sf::RenderTarget&)>& draw);

bool samePixels(const sf::Image& a, const sf::Image& b);
