// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PngDecoding.hpp"

#include "pictures/PictureLimits.hpp"

#include <memory>
#include <spng.h>
#include <vector>

namespace {

// The most bytes of one chunk, and of all the chunks that the decoder keeps (text, profiles):
// a picture's own chunks need far less.
constexpr std::size_t MaxChunkBytes = std::size_t{16} << 20;
constexpr std::size_t MaxKeptChunkBytes = std::size_t{32} << 20;
// libspng takes sides of at most 2^31 - 1; the pixel limit holds the area.
constexpr std::uint32_t MaxSide = 0x7FFFFFFF;

// The bytes that the rows of the picture inflate to: a filter byte, then the packed samples.
std::uint64_t rowBytes(const spng_ihdr& header) {
    const unsigned channels = header.color_type == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                              : header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                              : header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                                                                                     : 1;
    const std::uint64_t bits = std::uint64_t{header.width} * channels * header.bit_depth;
    return std::uint64_t{header.height} * (1 + (bits + 7) / 8);
}

// The file, as far as the bytes left to read reach.
struct Stream {
    std::istream* file;
    std::uint64_t left;
};

int readStream(spng_ctx*, void* user, void* data, std::size_t size) {
    auto& stream = *static_cast<Stream*>(user);
    if (size > stream.left)
        return SPNG_IO_EOF;
    stream.left -= size;
    stream.file->read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(stream.file->gcount()) == size ? 0 : SPNG_IO_EOF;
}

struct FreeContext {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

} // namespace

std::optional<Picture> decodePng(std::istream& file, unsigned shortSide) {
    const std::unique_ptr<spng_ctx, FreeContext> owner(spng_ctx_new(0));
    spng_ctx* context = owner.get();
    if (context == nullptr)
        return std::nullopt;
    // Checksums are not checked: the library's own decoder never checked them, and a picture
    // that loaded before loads still.
    spng_ihdr header{};
    Stream stream{&file, MaxPngBytesBesideRows};
    if (spng_set_png_stream(context, readStream, &stream) != 0 ||
        spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE) != 0 ||
        spng_set_image_limits(context, MaxSide, MaxSide) != 0 ||
        spng_set_chunk_limits(context, MaxChunkBytes, MaxKeptChunkBytes) != 0 ||
        spng_get_ihdr(context, &header) != 0 ||
        std::uint64_t{header.width} * header.height > MaxPngPixels ||
        rowBytes(header) > MaxPngRowBytes)
        return std::nullopt;
    stream.left += 2 * rowBytes(header);

    const sf::Vector2u size(header.width, header.height);
    if (header.interlace_method != SPNG_INTERLACE_NONE) {
        std::size_t bytes = 0;
        if (spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes) != 0 ||
            bytes > MaxDecoderBytes)
            return std::nullopt;
        std::vector<std::uint8_t> pixels(bytes);
        if (spng_decode_image(context, pixels.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
            return std::nullopt;
        return reduceWholePicture(pixels.data(), size, shortSide);
    }

    if (spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
        return std::nullopt;
    AreaReduction reduction(size, reducedSize(size, shortSide));
    std::vector<std::uint8_t> row(std::size_t{4} * size.x);
    for (unsigned y = 0; y < size.y; ++y) {
        // The last row ends the image: no more of the file is read or inflated.
        const int status = spng_decode_row(context, row.data(), row.size());
        if (status != 0 && !(status == SPNG_EOI && y + 1 == size.y))
            return std::nullopt;
        reduction.addRow(row.data());
    }
    return reduction.finish();
}
