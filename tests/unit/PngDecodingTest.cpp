// SPDX-FileCopyrightText: 2026 The Punching Game developers
// SPDX-License-Identifier: MIT

#include "pictures/PngDecoding.hpp"

#include "pictures/PictureFile.hpp"
#include "pictures/PictureLimits.hpp"
#include "screens/PortraitChoice.hpp"
#include "tests/utilities/PictureFiles.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

TEST(PngDecoding, StopsAtItsLimitOfPixels) {
    // Decoded alone and as any picture file is, which must pick this decoder.
    const unsigned rows = static_cast<unsigned>(MostPngPixels / 8192);
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"as many pixels as allowed", onePixelPerBitPng(8192, rows), true},
        {"a row more", onePixelPerBitPng(8192, rows + 1), false},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        std::istringstream alone(file.bytes);
        EXPECT_EQ(decodePng(alone, PortraitSide).has_value(), file.loads);
        std::istringstream picked(file.bytes);
        EXPECT_EQ(decodePicture(picked, 16384, PortraitSide).has_value(), file.loads);
    }
}

} // namespace
