// SPDX-FileCopyrightText: 2026 The Punching Game developers
// SPDX-License-Identifier: MIT

#include "pictures/WholePictureDecoding.hpp"

#include "pictures/PictureFile.hpp"
#include "pictures/PictureLimits.hpp"
#include "screens/PortraitChoice.hpp"
#include "tests/utilities/PictureFiles.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

TEST(WholePictureDecoding, StopsAtItsLimitsOfPixelsAndBytes) {
    // The last of each pair is one past a limit: a row more than the pixels of a picture decoded
    // whole, more than its budget of bytes (an HDR takes 20 bytes a pixel while it is decoded).
    // Decoded alone and as any picture file is, which must pick this decoder.
    const unsigned side = 4096;
    const unsigned rows = static_cast<unsigned>(MostWholePicturePixels / side);
    const struct {
        const char* name;
        std::string bytes;
        sf::Vector2u declared;
        bool loads;
    } cases[] = {
        {"BMP of as many pixels as allowed", bmpHeader(side, rows), {side, rows}, true},
        {"BMP of a row more", bmpHeader(side, rows + 1), {side, rows + 1}, false},
        {"HDR within the budget", hdrHeader(side / 2, side / 2), {side / 2, side / 2}, true},
        {"HDR past the budget", hdrHeader(side, rows), {side, rows}, false},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        std::istringstream alone(file.bytes);
        EXPECT_EQ(decodeWithStb(alone, file.declared, PortraitSide).has_value(), file.loads);
        std::istringstream picked(file.bytes);
        EXPECT_EQ(decodePicture(picked, 16384, PortraitSide).has_value(), file.loads);
    }
}

} // namespace
