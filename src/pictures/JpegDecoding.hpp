// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureReduction.hpp"

#include <istream>
#include <optional>

// JPEG, with libjpeg-turbo: decoded at the smallest of its scales (1/1 to 1/8) that still keeps
// `shortSide`, row by row, so that only a progressive or multi-scan file is ever held whole.
std::optional<Picture> decodeJpeg(std::istream& file, unsigned shortSide);
