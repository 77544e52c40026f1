// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureFile.hpp"

#include "core/RegularFile.hpp"
#include "pictures/JpegDecoding.hpp"
#include "pictures/PictureHeader.hpp"
#include "pictures/PictureLimits.hpp"
#include "pictures/PngDecoding.hpp"
#include "pictures/WholePictureDecoding.hpp"

#include <array>
#include <fstream>
#include <string_view>

namespace {

// Reads a picture in two passes over one stream: the header is probed for its declared size, and
// only a size within the limits reaches a decoder, chosen by the first bytes. loadPictureFile
// opens a path and hands the stream to decodePicture, which needs a seekable stream with the
// picture at offset 0.
constexpr std::string_view JpegStart("\xFF\xD8", 2);
constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

} // namespace

std::optional<Picture> decodePicture(std::istream& file, unsigned maxSide, unsigned shortSide) {
    const std::optional<sf::Vector2u> size = declaredPictureSize(file);
    // The product is taken in 64 bits: in 32 bits, 65536 by 65536 would wrap to 0 and pass.
    if (!size || size->x == 0 || size->y == 0 || size->x > maxSide || size->y > maxSide ||
        std::uint64_t{size->x} * size->y > MaxPicturePixels)
        return std::nullopt;

    // The probe may have run into the end of the file, and seekg does nothing while the fail bit
    // is set.
    file.clear();
    file.seekg(0);
    std::array<char, PngSignature.size()> magic{};
    file.read(magic.data(), magic.size());
    // A file shorter than the signature gives a shorter view and sets the fail bit, so the state
    // is cleared again before the decoder starts.
    const std::string_view start(magic.data(), static_cast<std::size_t>(file.gcount()));
    file.clear();
    file.seekg(0);
    std::optional<Picture> picture;
    if (start.starts_with(JpegStart))
        picture = decodeJpeg(file, shortSide);
    else if (start == PngSignature)
        picture = decodePng(file, shortSide);
    else if (start.starts_with(QoiMagic))
        picture = decodeQoi(file, *size, shortSide);
    else
        picture = decodeWithStb(file, *size, shortSide);
    // Each decoder reads the header for itself: what it made must fit a texture as well.
    if (picture && (picture->size.x > maxSide || picture->size.y > maxSide))
        return std::nullopt;
    return picture;
}

std::optional<Picture> loadPictureFile(const std::filesystem::path& path, unsigned maxSide,
                                       unsigned shortSide) {
    // Checked before opening, since opening a pipe can block until something writes to it.
    if (!isRegularFile(path))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return decodePicture(file, maxSide, shortSide);
}
