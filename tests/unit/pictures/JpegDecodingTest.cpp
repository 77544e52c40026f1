// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/JpegDecoding.hpp"

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureLimits.hpp"
#include "tests/utilities/DecoderLimits.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Writes JPEGs, passes them to decodeJpeg with PortraitSide as the side to reduce to, and checks
// what comes back. The first test makes a large photo on disk and compares the size and colours of
// its reduction. The second builds its files in memory and tries the decoder's limits on scans and
// on bytes taken without progress.
TEST(JpegDecoding, DecodesAtTheScaleThatKeepsThePortraitsSize) {
    // Four quarters of four colours: decoded at an eighth and reduced, each stays its colour.
    const ScratchDirectory scratch(ScratchDirectory::Assets::Missing);
    const sf::Vector2u size(4000, 3000);
    const sf::Color quarters[] = {{250, 210, 40}, {0, 200, 200}, {200, 30, 160}, {20, 20, 40}};
    const std::filesystem::path path = scratch.path() / "photo.jpg";
    ASSERT_TRUE(writeJpeg(path, size, [&](unsigned x, unsigned y) {
        // The index counts right as 1 and bottom as 2, so pixel (3000, 100) takes quarters[1] and
        // (100, 2000) takes quarters[2].
        return quarters[(x < size.x / 2 ? 0 : 1) + (y < size.y / 2 ? 0 : 2)];
    }));
    std::ifstream file(path, std::ios::binary);
    const std::optional<Picture> reduced = decodeJpeg(file, PortraitSide);
    ASSERT_TRUE(reduced.has_value());
    // 187 is PortraitSide times 4000 / 3000 as a whole number of pixels, so the shorter side lands
    // exactly on PortraitSide.
    ASSERT_EQ(reduced->size, sf::Vector2u(187, PortraitSide));
    const sf::Image shown(reduced->size, reduced->pixels.data());
    // One point well inside each quarter, in the order of quarters, away from the seams where
    // reduction mixes neighbouring colours.
    const sf::Vector2u points[] = {{40, 30}, {150, 30}, {40, 110}, {150, 110}};
    for (std::size_t i = 0; i < 4; ++i) {
        const sf::Color pixel = shown.getPixel(points[i]);
        // JPEG is lossy, so even a flat colour may come back a few steps off; alpha is not stored
        // and must be fully opaque.
        EXPECT_NEAR(pixel.r, quarters[i].r, 3) << i;
        EXPECT_NEAR(pixel.g, quarters[i].g, 3) << i;
        EXPECT_NEAR(pixel.b, quarters[i].b, 3) << i;
        EXPECT_EQ(pixel.a, 255) << i;
    }
}

TEST(JpegDecoding, StopsAtItsLimitsOfScansAndOfBytesWithoutProgress) {
    // One scan only, so that the header cases below cannot fail on the scan limit instead.
    const std::string jpeg = manyScanBaselineJpeg(64, 1);
    expectDecodedWithinLimits(
        {
            {"as many scans as allowed", manyScanBaselineJpeg(64, MaxJpegScans), true},
            {"a scan more", manyScanBaselineJpeg(64, MaxJpegScans + 1), false},
            {"a header that fills the bytes taken before the picture",
             withHeaderSegments(jpeg, MaxJpegBytesWithoutProgress - jpeg.size()), true},
            {"a header that runs past them", withHeaderSegments(jpeg, MaxJpegBytesWithoutProgress),
             false},
        },
        [](std::istream& file, sf::Vector2u) { return decodeJpeg(file, PortraitSide); },
        PortraitSide);
}

} // namespace
