// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "pictures/PictureReduction.hpp"

#include <filesystem>
#include <istream>
#include <optional>

// The picture in `file`, decoded and reduced so that its shorter side has at most `shortSide`
// pixels, when its header declares a picture of at least one and at most `maxSide` pixels a side
// that its decoder takes within its limits (see PictureLimits.hpp). Otherwise none: a file that
// is no picture, or whose picture could never become a texture, costs no more than its first
// bytes. The decoder is picked by what the file starts with, whatever its name.
std::optional<Picture> decodePicture(std::istream& file, unsigned maxSide, unsigned shortSide);

// The same for the file at `path`, read as the decoder goes: no more of it is read than the
// picture needs. A pipe, a device or a folder is no picture.
std::optional<Picture> loadPictureFile(const std::filesystem::path& path, unsigned maxSide,
                                       unsigned shortSide);
