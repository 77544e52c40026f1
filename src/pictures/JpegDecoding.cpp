// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/JpegDecoding.hpp"

#include "pictures/PictureLimits.hpp"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// libjpeg reports a fatal error by calling back, never to return; it goes back to where the
// decode started. Its warnings, on a cut or damaged file, are kept quiet.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf start;
};

[[noreturn]] void stopDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Errors*>(info->err)->start, 1);
}

void keepQuiet(j_common_ptr) {}

// The file, read in blocks as the decoder asks for them. At its end the decoder is handed an end
// of image marker, as libjpeg's own readers do, and decodes what came before. So it is as well once
// the decoder has taken more bytes without getting on with the picture than any header or row of
// blocks holds: it is then passing over what is no part of a JPEG in search of the next marker,
// such as the zeros that fill up a file cut short, however many of them follow.
struct Source {
    jpeg_source_mgr manager;
    std::istream* file;
    std::size_t sinceProgress;
    std::array<JOCTET, 64 * 1024> block;
};

constexpr std::array<JOCTET, 2> EndOfImage = {0xFF, 0xD9};

void startSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr info) {
    auto& source = *reinterpret_cast<Source*>(info->src);
    std::size_t read = 0;
    if (source.sinceProgress < MaxJpegBytesWithoutProgress) {
        source.file->read(reinterpret_cast<char*>(source.block.data()),
                          static_cast<std::streamsize>(source.block.size()));
        read = static_cast<std::size_t>(source.file->gcount());
        source.sinceProgress += read;
    }
    if (read == 0) {
        source.manager.next_input_byte = EndOfImage.data();
        source.manager.bytes_in_buffer = EndOfImage.size();
        return TRUE;
    }
    source.manager.next_input_byte = source.block.data();
    source.manager.bytes_in_buffer = read;
    return TRUE;
}

void skipSource(j_decompress_ptr info, long count) {
    jpeg_source_mgr& source = *info->src;
    while (count > 0 && static_cast<std::size_t>(count) > source.bytes_in_buffer) {
        count -= static_cast<long>(source.bytes_in_buffer);
        fillSource(info);
    }
    if (count > 0) {
        source.next_input_byte += count;
        source.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void endSource(j_decompress_ptr) {}

// Called each time the decoder gets on with the picture (a row of blocks, a scan): past the last
// scan allowed, the decode stops.
void watchProgress(j_common_ptr common) {
    const auto info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > MaxJpegScans)
        stopDecoding(common);
    reinterpret_cast<Source*>(info->src)->sinceProgress = 0;
}

// The scale denominator (1, 2, 4 or 8) that decodes the picture smallest while its shorter side
// keeps at least `shortSide` pixels.
unsigned scaleFor(const jpeg_decompress_struct& info, unsigned shortSide) {
    const unsigned shorter = std::min(info.image_width, info.image_height);
    for (unsigned denominator = 8; denominator > 1; denominator /= 2)
        if ((shorter + denominator - 1) / denominator >= shortSide)
            return denominator;
    return 1;
}

// Adobe's CMYK, as its files store it (inverted), to RGB as stb_image converts it.
std::uint8_t timesBlack(std::uint8_t value, std::uint8_t black) {
    const unsigned t = value * black + 128u;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Everything that lives across the decode: the jump back on an error skips no destructor of
// these, and leaves none of them in a register.
struct Decode {
    jpeg_decompress_struct info{};
    Errors errors{};
    jpeg_progress_mgr progress{};
    std::unique_ptr<Source> source = std::make_unique<Source>();
    std::vector<JSAMPLE> row;
    std::optional<AreaReduction> reduction;
    bool created = false;

    ~Decode() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

bool decodeInto(Decode& decode, std::istream& file, unsigned shortSide) {
    jpeg_decompress_struct& info = decode.info;
    info.err = jpeg_std_error(&decode.errors.manager);
    decode.errors.manager.error_exit = stopDecoding;
    decode.errors.manager.output_message = keepQuiet;
    if (setjmp(decode.errors.start) != 0)
        return false;
    jpeg_create_decompress(&info);
    decode.created = true;
    // The decoder's large arrays (a progressive file's coefficients) may take no more than
    // this; it has no disk to spill to, so past it the decode fails.
    info.mem->max_memory_to_use = MaxDecoderBytes;
    decode.progress.progress_monitor = watchProgress;
    info.progress = &decode.progress;

    decode.source->file = &file;
    jpeg_source_mgr& source = decode.source->manager;
    source.init_source = startSource;
    source.fill_input_buffer = fillSource;
    source.skip_input_data = skipSource;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = endSource;
    source.bytes_in_buffer = 0;
    source.next_input_byte = nullptr;
    info.src = &source;

    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        std::uint64_t{info.image_width} * info.image_height > MaxPicturePixels)
        return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = scaleFor(info, shortSide);
    if (!jpeg_start_decompress(&info))
        return false;

    const sf::Vector2u size(info.output_width, info.output_height);
    decode.reduction.emplace(size, reducedSize(size, shortSide));
    decode.row.resize(std::size_t{4} * size.x);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decode.row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
        if (cmyk) {
            for (std::size_t x = 0; x < size.x; ++x) {
                std::uint8_t* pixel = row + 4 * x;
                const std::uint8_t black = pixel[3];
                pixel[0] = timesBlack(pixel[0], black);
                pixel[1] = timesBlack(pixel[1], black);
                pixel[2] = timesBlack(pixel[2], black);
                pixel[3] = 255;
            }
        }
        decode.reduction->addRow(row);
    }
    return true;
}

} // namespace

std::optional<Picture> decodeJpeg(std::istream& file, unsigned shortSide) {
    Decode decode;
    if (!decodeInto(decode, file, shortSide) || !decode.reduction || !decode.reduction->complete())
        return std::nullopt;
    return decode.reduction->finish();
}
