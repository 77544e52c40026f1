// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/WholePictureDecoding.hpp"

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureLimits.hpp"
#include "tests/utilities/DecoderLimits.hpp"
#include "tests/utilities/PictureFiles.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WholePictureDecoding, StopsAtItsLimitsOfPixelsAndBytes) {
    // The last of each pair is one past a limit: a row more than the pixels of a picture decoded
    // whole, more than its budget of bytes (an HDR takes 20 bytes a pixel while it is decoded).
    const unsigned side = 4096;
    const unsigned rows = static_cast<unsigned>(MaxWholePicturePixels / side);
    expectDecodedWithinLimits(
        {
            {"BMP of as many pixels as allowed", bmpHeader(side, rows), true, {side, rows}},
            {"BMP of a row more", bmpHeader(side, rows + 1), false, {side, rows + 1}},
            {"HDR within the budget", hdrHeader(side / 2, side / 2), true, {side / 2, side / 2}},
            {"HDR past the budget", hdrHeader(side, rows), false, {side, rows}},
        },
        [](std::istream& file, sf::Vector2u declared) {
            return decodeWithStb(file, declared, PortraitSide);
        },
        PortraitSide);
}

} // namespace
