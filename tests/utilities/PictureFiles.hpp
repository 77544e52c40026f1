#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <filesystem>
#include <functional>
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
// The 26 bytes of a progressive CMYK JPEG's frame header, and nothing after it.
std::string progressiveCmykJpegHeader(unsigned side);
// A black 1-bit palette PNG: a few bytes a row, which inflate to an eighth of a byte a pixel.
std::string onePixelPerBitPng(unsigned width, unsigned height);
// A PNG of one pixel whose picture data inflates to `inflated` bytes.
std::string overflowingPng(unsigned long long inflated);

// One file of the table of the costliest files: its name, its bytes, and whether it is a
// picture the game takes.
struct CostlyFile {
    std::string name;
    std::function<std::string()> bytes;
    bool loads;
};
const std::vector<CostlyFile>& costlyFiles();

// Writes a JPEG of `size` whose pixel at (x, y) is `colour(x, y)`, a row at a time, so that even
// a 200-megapixel photo takes little memory to write.
bool writeJpeg(const std::filesystem::path& path, sf::Vector2u size,
               const std::function<sf::Color(unsigned, unsigned)>& colour, int quality = 90);
// A photo stand-in of any size: smooth gradients with grain, as photoStandIn.
sf::Color photoPixel(unsigned x, unsigned y);
