// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// libFuzzer's entry point: any bytes, as a file a player picks, through the game's decoding of it.

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureFile.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The largest texture of the GL driver the tests run under.
constexpr unsigned MaxSide = 16384;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<Picture> picture = decodePicture(file, MaxSide, PortraitSide);
    if (picture && picture->pixels.size() != std::size_t{4} * picture->size.x * picture->size.y)
        __builtin_trap();
    return 0;
}
