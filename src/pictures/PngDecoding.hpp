// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureReduction.hpp"

#include <istream>
#include <optional>

// PNG, with libspng: read row by row, and inflated no further than the rows need; an interlaced
// picture, whose rows only come together in its last pass, decoded whole.
std::optional<Picture> decodePng(std::istream& file, unsigned shortSide);
