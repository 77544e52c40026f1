// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/PictureFiles.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <memory>
#include <zlib.h>

namespace {

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)};
}
std::string le32(unsigned v) {
    return le16(v & 0xffff) + le16(v >> 16);
}
std::string be16(unsigned v) {
    return {static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)};
}
std::string be32(unsigned v) {
    return be16(v >> 16) + be16(v & 0xffff);
}

std::string pngChunk(const char* type, const std::string& data) {
    const std::string typed = type + data;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return be32(static_cast<unsigned>(data.size())) + typed + be32(static_cast<unsigned>(crc));
}

const std::string PngSignature("\x89PNG\r\n\x1A\n", 8);

std::string ihdr(unsigned width, unsigned height, int depth, int colourType) {
    return pngChunk("IHDR", be32(width) + be32(height) + static_cast<char>(depth) +
                                static_cast<char>(colourType) + std::string(3, '\0'));
}

// The start of a JPEG of `components` components of 8 bits with one quantisation table of ones,
// and a DC and an AC Huffman table that each hold one one-bit code: 0, for no change and for the
// end of the block. Padding, all zero bits, decodes as blocks of nothing.
std::string jpegStart(char frame, unsigned side, unsigned components) {
    std::string bytes("\xFF\xD8\xFF\xDB\x00\x43\x00", 7);
    bytes += std::string(64, '\1');
    bytes += std::string("\xFF", 1) + frame + be16(8 + 3 * components) + '\x08' + be16(side) +
             be16(side) + static_cast<char>(components);
    for (unsigned id = 1; id <= components; ++id)
        bytes += static_cast<char>(id) + std::string("\x11\x00", 2);
    const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + '\0';
    bytes += std::string("\xFF\xC4", 2) + be16(2 + 2 * 18) + '\x00' + oneCode + '\x10' + oneCode;
    return bytes;
}

// A scan of one component: its header, from the coefficients `first` to `last`.
std::string scanHeader(unsigned component, unsigned first, unsigned last) {
    return std::string("\xFF\xDA\x00\x08\x01", 5) + static_cast<char>(component) + '\0' +
           static_cast<char>(first) + static_cast<char>(last) + '\0';
}

const std::string EndOfImage("\xFF\xD9", 2);

} // namespace

std::string bmpHeader(unsigned width, unsigned height) {
    // File header, then a 40-byte info header: one plane, 24 bits a pixel, uncompressed.
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) + le16(1) +
           le16(24) + std::string(24, '\0');
}
std::string gifHeader(unsigned width, unsigned height) {
    // Logical screen: size, then no colour table, background 0, no aspect ratio.
    return "GIF89a" + le16(width) + le16(height) + std::string(3, '\0');
}
std::string tgaHeader(unsigned width, unsigned height) {
    // Uncompressed true colour, 24 bits, origin at the top left.
    return std::string("\0\0\2", 3) + std::string(9, '\0') + le16(width) + le16(height) +
           "\x18\x20";
}
std::string psdHeader(unsigned width, unsigned height) {
    // Version 1, three channels of 8 bits, RGB.
    return "8BPS" + be16(1) + std::string(6, '\0') + be16(3) + be32(height) + be32(width) +
           be16(8) + be16(3);
}
std::string qoiHeader(unsigned width, unsigned height) {
    return "qoif" + be32(width) + be32(height) + "\4\1";
}
std::string hdrHeader(unsigned width, unsigned height) {
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
           std::to_string(width) + "\n";
}
std::string picHeader(unsigned width, unsigned height) {
    // Magic, 84 bytes of comment, "PICT", the size, ratio and fields, then one uncompressed
    // packet of 8-bit red, green and blue, and a little data.
    return "\x53\x80\xF6\x34" + std::string(84, '\0') + "PICT" + be16(width) + be16(height) +
           std::string(8, '\0') + std::string("\0\x08\0\xE0", 4) + std::string(8, '\0');
}
std::string pnmHeader(unsigned width, unsigned height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}
std::string jpegHeader(unsigned width, unsigned height) {
    // Start of image, then a baseline frame header of three components.
    return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + be16(height) + be16(width) +
           std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
}
std::string pngHeader(unsigned width, unsigned height) {
    // Signature, the IHDR chunk (8-bit RGB), then an empty IDAT chunk, where the pixels would
    // start.
    return PngSignature + ihdr(width, height, 8, 2) + be32(0) + "IDAT" + be32(0);
}

const std::vector<PictureFormat> pictureFormats = {
    {"BMP", bmpHeader},   {"GIF", gifHeader}, {"TGA", tgaHeader}, {"PSD", psdHeader},
    {"QOI", qoiHeader},   {"HDR", hdrHeader}, {"PIC", picHeader}, {"PNM", pnmHeader},
    {"JPEG", jpegHeader}, {"PNG", pngHeader},
};

const std::string cutJpeg("\xFF\xD8\xFF\xE0\x00\x23", 6);

std::string manyScanBaselineJpeg(unsigned side, unsigned scans) {
    std::string bytes = jpegStart('\xC0', side, 3);
    for (unsigned scan = 0; scan < scans; ++scan)
        bytes += scanHeader(1 + scan % 3, 0, 63);
    return bytes + EndOfImage;
}

std::string manyScanProgressiveJpeg(unsigned side, unsigned scans) {
    std::string bytes = jpegStart('\xC2', side, 1);
    for (unsigned scan = 0; scan < scans; ++scan)
        bytes += scanHeader(1, 0, 0);
    return bytes + EndOfImage;
}

std::string cutProgressiveJpeg(unsigned side) {
    return jpegStart('\xC2', side, 1) + scanHeader(1, 0, 0);
}

std::string cutRestartingJpeg(unsigned side) {
    return jpegStart('\xC0', side, 1) + std::string("\xFF\xDD\x00\x04\x00\x01", 6) +
           scanHeader(1, 0, 63);
}

std::string withHeaderSegments(const std::string& jpeg, std::size_t bytes) {
    constexpr std::size_t MaxSegmentBytes = 0xFFFF + 2; // its marker, length and contents
    constexpr std::size_t LeastSegmentBytes = 4;
    std::string segments;
    while (segments.size() < bytes) {
        const std::size_t left = bytes - segments.size();
        std::size_t size = std::min(MaxSegmentBytes, left);
        if (left - size > 0 && left - size < LeastSegmentBytes)
            size -= LeastSegmentBytes; // so that what is left makes a segment
        segments += std::string("\xFF\xFE", 2) + be16(static_cast<unsigned>(size - 2)) +
                    std::string(size - 4, 'x');
    }
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

std::string progressiveCmykJpegHeader(unsigned side) {
    std::string bytes = std::string("\xFF\xD8\xFF\xC2", 4) + be16(8 + 3 * 4) + '\x08' + be16(side) +
                        be16(side) + '\x04';
    for (unsigned id = 1; id <= 4; ++id)
        bytes += static_cast<char>(id) + std::string("\x11\x00", 2);
    return bytes;
}

std::string onePixelPerBitPng(unsigned width, unsigned height) {
    const std::size_t rowBytes = 1 + (width + 7) / 8; // its filter byte, then the pixels
    const std::string raw(rowBytes * height, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    return PngSignature + ihdr(width, height, 1, 3) + pngChunk("PLTE", std::string(6, '\0')) +
           pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

std::string onePixelPngAfterChunks(std::size_t bytes) {
    const std::string head = PngSignature + ihdr(1, 1, 8, 2);
    // A black pixel, stored.
    const std::string data = pngChunk(
        "IDAT", std::string("\x78\x01\x01\x04\x00\xFB\xFF\x00\x00\x00\x00\x00\x04\x00\x01", 15));
    constexpr std::size_t ChunkFrame = 12; // length, type and checksum
    constexpr std::size_t MaxChunkBytes = std::size_t{8} << 20;
    std::string chunks;
    while (head.size() + chunks.size() < bytes) {
        const std::size_t left = bytes - head.size() - chunks.size();
        std::size_t size = std::min(MaxChunkBytes + ChunkFrame, left);
        if (left - size > 0 && left - size < ChunkFrame)
            size -= ChunkFrame; // so that what is left makes a chunk
        chunks += pngChunk("prVt", std::string(size - ChunkFrame, '\0'));
    }
    return head + chunks + data + pngChunk("IEND", "");
}

std::string overflowingPng(unsigned long long inflated) {
    // After a full flush the compressor starts afresh, so the deflated form of one mebibyte of
    // zeros after another is the same bytes every time: made twice, then repeated.
    constexpr std::size_t Block = 1 << 20;
    const std::string zeros(Block, '\0');
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string first(compressBound(Block) + 64, '\0');
    std::string repeated(compressBound(Block) + 64, '\0');
    for (std::string* out : {&first, &repeated}) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = Block;
        stream.next_out = reinterpret_cast<Bytef*>(out->data());
        stream.avail_out = static_cast<uInt>(out->size());
        deflate(&stream, Z_FULL_FLUSH);
        out->resize(out->size() - stream.avail_out);
    }
    deflateEnd(&stream);
    std::string packed = first + repeated;
    for (unsigned long long done = 2 * Block; done < inflated; done += Block)
        packed += repeated;
    // A last, empty block, and the checksum of that many zeros.
    const unsigned long long total = std::max<unsigned long long>(inflated, 2 * Block);
    packed += std::string("\x03\x00", 2) + be32(static_cast<unsigned>((total % 65521) << 16 | 1));
    return PngSignature + ihdr(1, 1, 8, 2) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

const std::vector<CostlyFile>& costlyFiles() {
    static const std::vector<CostlyFile> files = {
        {"baseline JPEG with 95,000 scans", [] { return manyScanBaselineJpeg(1024, 95000); },
         std::nullopt},
        {"progressive JPEG with 1,000 scans", [] { return manyScanProgressiveJpeg(16384, 1000); },
         std::nullopt},
        {"progressive CMYK JPEG, header only", [] { return progressiveCmykJpegHeader(16384); },
         std::nullopt},
        {"Radiance HDR header", [] { return hdrHeader(11585, 11585); }, std::nullopt},
        {"BMP header", [] { return bmpHeader(16384, 16384); }, std::nullopt},
        {"TGA header", [] { return tgaHeader(16384, 16384); }, std::nullopt},
        {"PSD header", [] { return psdHeader(16384, 16384); }, std::nullopt},
        {"QOI header", [] { return qoiHeader(16384, 16384); }, std::nullopt},
        {"GIF header", [] { return gifHeader(16384, 16384); }, std::nullopt},
        {"PNG, 1-bit palette", [] { return onePixelPerBitPng(16384, 16384); }, std::nullopt},
        {"PNG declaring 1 x 1 whose data inflates to 1 GB",
         [] { return overflowingPng(1ull << 30); }, sf::Color::Black},
        // As a download cut short leaves a file, its full length taken up front.
        {"progressive JPEG cut short, zeros up to 2 GiB", [] { return cutProgressiveJpeg(4096); },
         sf::Color(128, 128, 128), std::uintmax_t{2} << 30},
        {"restarting JPEG cut short, zeros up to 2 GiB", [] { return cutRestartingJpeg(4096); },
         sf::Color(128, 128, 128), std::uintmax_t{2} << 30},
    };
    return files;
}

bool writeCostlyFile(const std::filesystem::path& path, const CostlyFile& file) {
    if (!(std::ofstream(path, std::ios::binary) << file.bytes()))
        return false;
    std::error_code error;
    if (file.length > 0)
        std::filesystem::resize_file(path, file.length, error);
    return !error;
}

bool writeJpeg(const std::filesystem::path& path, sf::Vector2u size,
               const std::function<sf::Color(unsigned, unsigned)>& colour, int quality) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               std::fclose);
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = size.x;
    info.image_height = size.y;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t{3} * size.x);
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color pixel = colour(x, y);
            row[3 * x] = pixel.r;
            row[3 * x + 1] = pixel.g;
            row[3 * x + 2] = pixel.b;
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fflush(file.get()) == 0;
}

sf::Color photoPixel(unsigned x, unsigned y) {
    // A hash of the position stands in for the grain of a sensor.
    std::uint32_t grain = x * 2654435761u ^ y * 2246822519u;
    grain ^= grain >> 15;
    grain *= 2246822519u;
    grain ^= grain >> 13;
    return sf::Color(static_cast<std::uint8_t>(x / 16 + grain % 8),
                     static_cast<std::uint8_t>(y / 12 + (grain >> 8) % 8),
                     static_cast<std::uint8_t>((x + y) / 28));
}
