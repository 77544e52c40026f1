// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureHeader.hpp"

#include "pictures/PictureStream.hpp"

#include <array>
#include <cstdint>
#include <string_view>

// The library's own stb_image, compiled once more with every function static: the probe reads
// headers exactly as the library's decoder will, and its symbols cannot meet the library's.
// Only its probe is used; the rest of it is compiled unused.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

std::uint32_t bigEndian32(const std::array<char, 4>& bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

// "qoif", then the width and the height as big-endian 32-bit numbers, then channels and colour
// space.
std::optional<sf::Vector2u> declaredQoiSize(std::istream& file) {
    std::array<char, 4> width{};
    std::array<char, 4> height{};
    if (!file.read(width.data(), width.size()) || !file.read(height.data(), height.size()))
        return std::nullopt;
    return sf::Vector2u(bigEndian32(width), bigEndian32(height));
}

} // namespace

std::optional<sf::Vector2u> declaredPictureSize(std::istream& file) {
    const std::istream::pos_type start = file.tellg();
    std::array<char, QoiMagic.size()> magic{};
    if (file.read(magic.data(), magic.size()) &&
        std::string_view(magic.data(), magic.size()) == QoiMagic)
        return declaredQoiSize(file);
    file.clear();
    file.seekg(start);

    const stbi_io_callbacks callbacks{readPictureStream, skipPictureStream, pictureStreamAtEnd};
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_callbacks(&callbacks, &file, &width, &height, &channels) == 0 || width < 0 ||
        height < 0)
        return std::nullopt;
    return sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
}
