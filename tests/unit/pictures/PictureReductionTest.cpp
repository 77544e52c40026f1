// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureReduction.hpp"

#include "core/PortraitGeometry.hpp"
#include "pictures/PictureFile.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(PictureReduction, ALargerPictureIsReducedToTheMeanOfWhatEachPixelCovers) {
    // 20 x 20 pixels of the picture to each of the result: fine black and white stripes on the
    // left, which a sampled reduction would show as black or white, and solid colours on the
    // right, transparent pixels among them, which must give none of their colour away.
    const sf::Vector2u size(PortraitSide * 30, PortraitSide * 20);
    sf::Image picture(size);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const bool left = x < size.x / 2;
            const sf::Color stripe = x % 2 == 0 ? sf::Color::Black : sf::Color::White;
            const sf::Color hidden(255, 0, 0, 0);
            picture.setPixel({x, y}, left ? stripe : x % 4 == 0 ? hidden : sf::Color(0, 90, 200));
        }
    const ScratchDirectory scratch(ScratchDirectory::Assets::Missing);
    const std::filesystem::path path = scratch.path() / "stripes.png";
    ASSERT_TRUE(picture.saveToFile(path));
    const sf::Vector2u reducedTo = reducedSize(size, PortraitSide);
    EXPECT_EQ(reducedTo, sf::Vector2u(PortraitSide * 3 / 2, PortraitSide));

    // The same mean whether the rows arrive one by one, the picture is whole, or it comes from
    // a file that a decoder reads row by row.
    const struct {
        const char* name;
        std::function<std::optional<Picture>()> reduce;
    } ways[] = {
        {"row by row",
         [&]() -> std::optional<Picture> {
             AreaReduction reduction(size, reducedTo);
             for (unsigned y = 0; y < size.y; ++y)
                 reduction.addRow(picture.getPixelsPtr() + std::size_t{4} * size.x * y);
             if (!reduction.complete())
                 return std::nullopt;
             return reduction.finish();
         }},
        {"whole", [&] { return reduceWholePicture(picture.getPixelsPtr(), size, PortraitSide); }},
        {"from a PNG file", [&] { return loadPictureFile(path, 16384, PortraitSide); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::optional<Picture> reduced = way.reduce();
        ASSERT_TRUE(reduced.has_value());
        ASSERT_EQ(reduced->size, reducedTo);
        const sf::Image shown(reduced->size, reduced->pixels.data());
        for (const unsigned y : {0u, PortraitSide / 2, PortraitSide - 1}) {
            EXPECT_EQ(shown.getPixel({3, y}), sf::Color(128, 128, 128)) << y;
            EXPECT_EQ(shown.getPixel({PortraitSide, y}), sf::Color(0, 90, 200, 191)) << y;
        }
    }
}

} // namespace
