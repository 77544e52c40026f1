// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"
#include "core/PortraitGeometry.hpp"
#include "dialog/FileDialog.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <filesystem>

// Asks the player for a picture in a dialog over the owner's window and, when it loads, shows it
// in the preview and on the fighter.
void choosePortrait(sf::Texture& preview, bool& imageLoaded, Fighter& fighter,
                    const DialogOwner& owner);

// Reads the picture once, reduced to PortraitSide, and hands the same pixels to the preview and
// to the fighter, so the two can never disagree. Anything that fails leaves all three as they
// were.
void loadPortrait(const std::filesystem::path& path, sf::Texture& preview, bool& imageLoaded,
                  Fighter& fighter);

void drawPortraitPreview(sf::RenderTarget& target, const sf::Texture* texture, bool loaded,
                         sf::Vector2f position);
