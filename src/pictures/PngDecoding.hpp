// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureReduction.hpp"

#include <istream>
#include <optional>

// Each decoder reads the picture from the start of `file` and returns it reduced so that its
// shorter side has at most `shortSide` pixels (see reducedSize), or none when it can't be decoded
// within the limits of PictureLimits.hpp. None prints a word.

// PNG, with libspng: read row by row, and inflated no further than the rows need; an interlaced
// picture, whose rows only come together in its last pass, decoded whole.
std::optional<Picture> decodePng(std::istream& file, unsigned shortSide);
