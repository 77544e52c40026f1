// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Files for a player to pick, made by the tests byte for byte: the headers of pictures in every
// format the game decodes, with no pixels after them, and files made to cost a decoder far more
// time or memory than their bytes would suggest.

std::string bmpHeader(unsigned width, unsigned height);
std::string gifHeader(unsigned width, unsigned height);
std::string tgaHeader(unsigned width, unsigned height);
std::string psdHeader(unsigned width, unsigned height);
std::string qoiHeader(unsigned width, unsigned height);
std::string hdrHeader(unsigned width, unsigned height);
std::string picHeader(unsigned width, unsigned height);
std::string pnmHeader(unsigned width, unsigned height);
std::string jpegHeader(unsigned width, unsigned height);
std::string pngHeader(unsigned width, unsigned height);

struct PictureFormat {
    const char* name;
    std::string (*header)(unsigned, unsigned);
};
extern const std::vector<PictureFormat> pictureFormats;

// The six bytes of a JPEG cut off in its first segment: the start of image, and an APP0 marker
// whose length runs past the end of the file.
extern const std::string cutJpeg;

// A baseline JPEG of three components, each scan one of them, `scans` scans in all. Each scan is
// its ten-byte header alone: the decoder fills it from padding, a pass over the whole picture.
std::string manyScanBaselineJpeg(unsigned side, unsigned scans);
// The same for a progressive grey JPEG, whose every scan is one more pass over its coefficients.
std::string manyScanProgressiveJpeg(unsigned side, unsigned scans);
// The same for a progressive grey JPEG of one scan, cut off after its scan's header: a file that
// zeros fill up then decodes as a grey picture.
std::string cutProgressiveJpeg(unsigned side);
// A baseline grey JPEG whose scan has a restart marker after every block, cut off after its
// scan's header: the decoder looks for the first marker through what follows.
std::string cutRestartingJpeg(unsigned side);
// `jpeg` with comment segments of `bytes` bytes in all (at least 4) right after its start of
// image.
std::string withHeaderSegments(const std::string& jpeg, std::size_t bytes);
// The 26 bytes of a progressive CMYK JPEG's frame header, and nothing after it.
std::string progressiveCmykJpegHeader(unsigned side);
// A black 1-bit palette PNG: a few bytes a row, which inflate to an eighth of a byte a pixel.
std::string onePixelPerBitPng(unsigned width, unsigned height);
// A black PNG of one pixel whose picture data starts `bytes` into the file, after private chunks.
std::string onePixelPngAfterChunks(std::size_t bytes);
// A PNG of one pixel whose picture data inflates to `inflated` bytes.
std::string overflowingPng(unsigned long long inflated);

// One file of the table of the costliest files: its name, its bytes, the colour of the picture
// the game takes it for, none for a file that it passes over, and the length that zeros fill it
// up to, when they do.
struct CostlyFile {
    std::string name;
    std::function<std::string()> bytes;
    std::optional<sf::Color> shows;
    std::uintmax_t length = 0;
};
const std::vector<CostlyFile>& costlyFiles();
// Writes `file` at `path`, its zeros left as a hole that takes no room on the disk.
bool writeCostlyFile(const std::filesystem::path& path, const CostlyFile& file);

// Writes a JPEG of `size` whose pixel at (x, y) is `colour(x, y)`, a row at a time, so that even
// a 200-megapixel photo takes little memory to write.
bool writeJpeg(const std::filesystem::path& path, sf::Vector2u size,
               const std::function<sf::Color(unsigned, unsigned)>& colour, int quality = 90);
// A photo stand-in of any size: smooth gradients with grain, as photoStandIn.
sf::Color photoPixel(unsigned x, unsigned y);
