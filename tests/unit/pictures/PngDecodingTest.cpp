// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PngDecoding.hpp"

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureLimits.hpp"
#include "tests/utilities/DecoderLimits.hpp"
#include "tests/utilities/PictureFiles.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PngDecoding, StopsAtItsLimitsOfPixelsAndOfBytesBesideItsRows) {
    const unsigned rows = static_cast<unsigned>(MaxPngPixels / 8192);
    expectDecodedWithinLimits(
        {
            {"as many pixels as allowed", onePixelPerBitPng(8192, rows), true},
            {"a row more", onePixelPerBitPng(8192, rows + 1), false},
            // The picture data of one pixel takes a few bytes, a row of it 4.
            {"other chunks that leave room for its picture data in what is read",
             onePixelPngAfterChunks(MaxPngBytesBesideRows + 2 * 4 - 1024), true},
            {"other chunks that take a byte more than is read",
             onePixelPngAfterChunks(MaxPngBytesBesideRows + 2 * 4 + 1), false},
        },
        [](std::istream& file, sf::Vector2u) { return decodePng(file, PortraitSide); },
        PortraitSide);
}

} // namespace
