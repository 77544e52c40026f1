// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/System/Vector2.hpp>
#include <istream>
#include <optional>
#include <string_view>

// The library takes any file that starts with this for QOI; stb_image knows no such format.
inline constexpr std::string_view QoiMagic("qoif", 4);

// The width and height that the header of the picture in `file` declares, read the way the
// library's own decoders read it: its QOI reader's 14-byte header, otherwise stb_image's probe of
// every format it decodes, which reads no further than the header. None when no decoder knows
// the file. The read position is left wherever the probe stopped.
std::optional<sf::Vector2u> declaredPictureSize(std::istream& file);
