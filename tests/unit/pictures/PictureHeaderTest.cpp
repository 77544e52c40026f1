// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureHeader.hpp"

#include "tests/utilities/PictureFiles.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Feeds in-memory bytes to declaredPictureSize and checks the size it finds in a header, or that
// it finds none. Headers come from the shared list of formats, so a format added there is tested
// here too. The second test also bounds how far into the stream the function may go.
TEST(PictureHeader, GivesTheSizeThatEachFormatDeclares) {
    for (const PictureFormat& format : pictureFormats) {
        SCOPED_TRACE(format.name);
        // Unequal sides expose swapped width and height, and 300 exposes a wrong byte order:
        // 0x012C read backwards is 0x2C01, or 11265.
        for (const sf::Vector2u size : {sf::Vector2u(300, 200), sf::Vector2u(1, 16384)}) {
            std::istringstream file(format.header(size.x, size.y));
            EXPECT_EQ(declaredPictureSize(file), std::optional(size)) << size.x << " x " << size.y;
        }
    }
}

TEST(PictureHeader, KnowsNoSizeForWhatIsNoPictureAndReadsOnlyItsStart) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "no picture here\n"},
        {"cut JPEG", cutJpeg},
        {"QOI magic alone", "qoif"},
        {"zeros, as a disk image starts", std::string(1 << 20, '\0')},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name);
        std::istringstream stream(file.bytes);
        EXPECT_EQ(declaredPictureSize(stream), std::nullopt);
        // tellg returns -1 on a failed stream, which would pass the check below whatever had been
        // read, so the state is cleared first.
        stream.clear();
        // Reading all the zeros would leave the position at 1048576, far past this bound.
        EXPECT_LE(static_cast<long long>(stream.tellg()), 4096);
    }
}

} // namespace
