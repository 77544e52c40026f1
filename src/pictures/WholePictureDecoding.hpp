// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureReduction.hpp"

#include <SFML/System/Vector2.hpp>
#include <istream>
#include <optional>

// The formats decoded whole take the size their header declares (see PictureHeader.hpp), which
// holds their pixels to MaxWholePicturePixels before anything is decoded.
// QOI, with the QOI reference decoder, from the file in memory.
std::optional<Picture> decodeQoi(std::istream& file, sf::Vector2u declared, unsigned shortSide);
// BMP, TGA, GIF (its first frame), PSD, HDR, PIC and PNM, with stb_image, decoded whole.
std::optional<Picture> decodeWithStb(std::istream& file, sf::Vector2u declared, unsigned shortSide);
