// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/PortraitChoice.hpp"

#include "core/Palette.hpp"
#include "pictures/PictureReduction.hpp"
#include "tests/utilities/CapturedOutput.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/PixelChecks.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ProcessMemory.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

const sf::Color Backdrop{0, 0, 80};

// The player's files live in a directory of the case's own, removed afterwards.
class PortraitChoice : public testing::Test {
protected:
    // A small picture with a different colour in every pixel, so any mix-up shows.
    fs::path writePicture(const char* name, sf::Vector2u size, std::uint8_t seed) const {
        sf::Image image(size);
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
                image.setPixel({x, y}, sf::Color(static_cast<std::uint8_t>(seed + 40 * x),
                                                 static_cast<std::uint8_t>(seed + 60 * y), seed));
        const fs::path path = directory / name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // A small picture that loads, so that what follows a bad one shows whether it loaded.
    void expectGoodPictureLoads() {
        const fs::path good = directory / "good.png";
        ASSERT_TRUE(sf::Image({3, 2}, sf::Color(20, 180, 170)).saveToFile(good));
        loadPortrait(good, preview, imageLoaded, fighter);
        EXPECT_TRUE(imageLoaded);
        EXPECT_EQ(preview.getSize(), sf::Vector2u(3, 2));
        EXPECT_EQ(fighter.portraitTexture.getSize(), sf::Vector2u(3, 2));
    }

    void expectNothingLoaded() const {
        EXPECT_FALSE(imageLoaded);
        EXPECT_FALSE(fighter.hasPortrait);
        EXPECT_EQ(preview.getSize(), sf::Vector2u(0, 0));
        EXPECT_EQ(fighter.portraitTexture.getSize(), sf::Vector2u(0, 0));
    }

    sf::Texture preview;
    bool imageLoaded = false;
    Fighter fighter;
    const ScratchDirectory scratch{ScratchDirectory::Assets::Missing};
    const fs::path& directory = scratch.path();
};

// Both textures must hold exactly the picture in the file.
void expectPortraitIs(const sf::Texture& preview, const Fighter& fighter, const fs::path& file) {
    const sf::Image picture(file);
    EXPECT_TRUE(samePixels(preview.copyToImage(), picture));
    EXPECT_TRUE(samePixels(fighter.portraitTexture.copyToImage(), picture));
}

TEST_F(PortraitChoice, APictureGoesToThePreviewAndTheFighterAndRaisesBothFlags) {
    const fs::path first = writePicture("first.png", {4, 3}, 7);
    loadPortrait(first, preview, imageLoaded, fighter);
    EXPECT_TRUE(imageLoaded);
    EXPECT_TRUE(fighter.hasPortrait);
    EXPECT_EQ(preview.getSize(), sf::Vector2u(4, 3));
    EXPECT_EQ(fighter.portraitTexture.getSize(), sf::Vector2u(4, 3));
    expectPortraitIs(preview, fighter, first);

    const fs::path second = writePicture("second.png", {2, 5}, 101);
    loadPortrait(second, preview, imageLoaded, fighter);
    EXPECT_TRUE(imageLoaded);
    EXPECT_TRUE(fighter.hasPortrait);
    EXPECT_EQ(preview.getSize(), sf::Vector2u(2, 5));
    expectPortraitIs(preview, fighter, second);
}

TEST_F(PortraitChoice, AFileThatDoesNotLoadChangesNothing) {
    // One pixel more across or down than a texture may have: the picture could never be shown.
    const unsigned maxSide = sf::Texture::getMaximumSize();
    const struct {
        const char* name;
        fs::path path;
    } failures[] = {
        {"missing file", directory / "gone.png"},
        {"zero-byte file", scratch.write("empty.png", "")},
        {"text named .png", scratch.write("notes.png", "no picture in here\n")},
        {"wider than a texture", scratch.write("wide.bmp", bmpHeader(maxSide + 1, 1))},
        {"taller than a texture", scratch.write("tall.bmp", bmpHeader(1, maxSide + 1))},
    };

    for (const auto& failure : failures) {
        SCOPED_TRACE(std::string(failure.name) + ", no picture yet");
        CapturedOutput output;
        loadPortrait(failure.path, preview, imageLoaded, fighter);
        // Passed over without a word, also from the library.
        EXPECT_EQ(output.standardError(), "");
        expectNothingLoaded();
    }

    const fs::path earlier = writePicture("earlier.png", {3, 3}, 50);
    loadPortrait(earlier, preview, imageLoaded, fighter);
    for (const auto& failure : failures) {
        SCOPED_TRACE(std::string(failure.name) + ", after an earlier picture");
        loadPortrait(failure.path, preview, imageLoaded, fighter);
        EXPECT_TRUE(imageLoaded);
        EXPECT_TRUE(fighter.hasPortrait);
        expectPortraitIs(preview, fighter, earlier);
    }
}

TEST_F(PortraitChoice, A48MegapixelPhotoShowsAsThePortraitInItsColours) {
    // A yellow square between dark margins, the square the preview shows (the head shows it too:
    // FighterDrawingTest.cpp).
    const sf::Vector2u size(8000, 6000);
    const sf::Color centre(250, 210, 40);
    const sf::Color margin(20, 20, 40);
    const fs::path path = directory / "photo.jpg";
    ASSERT_TRUE(writeJpeg(
        path, size, [&](unsigned x, unsigned) { return x >= 1000 && x < 7000 ? centre : margin; }));
    loadPortrait(path, preview, imageLoaded, fighter);
    ASSERT_TRUE(imageLoaded);
    EXPECT_TRUE(fighter.hasPortrait);
    // Kept no larger than the preview circle needs, the same pixels in both.
    EXPECT_EQ(preview.getSize(), reducedSize(size, PortraitSide));
    EXPECT_EQ(preview.getSize().y, PortraitSide);
    EXPECT_TRUE(samePixels(preview.copyToImage(), fighter.portraitTexture.copyToImage()));

    // The preview circle, its centre at (170, 170).
    const sf::Image circle = renderToImage({400, 400}, Backdrop, [&](sf::RenderTarget& target) {
        drawPortraitPreview(target, &preview, true, {100.f, 100.f});
    });
    for (const sf::Vector2u point :
         {sf::Vector2u(170, 170), sf::Vector2u(104, 170), sf::Vector2u(236, 170),
          sf::Vector2u(170, 104), sf::Vector2u(170, 236)})
        EXPECT_TRUE(near(circle.getPixel(point), centre, 3)) << point.x << ", " << point.y;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

TEST_F(PortraitChoice, APictureThatNeedsMoreMemoryThanThereIsIsPassedOver) {
    if (AddressSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit could leave";
    // Fits a texture, and stb decodes it (to zeros past the header) into 256 MiB; the library's
    // copy of those pixels then needs as much again, which the limit leaves no room for.
    const unsigned width = 16384;
    const unsigned height = 4096;
    const std::uintmax_t decoded = std::uintmax_t{4} * width * height;
    const fs::path path = scratch.write("tall.bmp", bmpHeader(width, height));
    // Asked first: it sets up the GL context, which takes address space of its own.
    ASSERT_GE(sf::Texture::getMaximumSize(), width);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = processMemory("VmSize") + decoded * 3 / 2;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    // qemu-user takes the limit and leaves it to the host, where it binds nothing: a mapping
    // larger than the limit would fail wherever it holds.
    void* probe = mmap(nullptr, tight.rlim_cur, PROT_NONE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe != MAP_FAILED) {
        munmap(probe, tight.rlim_cur);
        ASSERT_EQ(setrlimit(RLIMIT_AS, &previous), 0);
        GTEST_SKIP() << "this process's address-space limit is not enforced (an emulator's)";
    }
    loadPortrait(path, preview, imageLoaded, fighter);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &previous), 0);

    expectNothingLoaded();
    expectGoodPictureLoads();
}

// Each preview is drawn with the circle's corner at (100, 100), so its centre is (170, 170).
class PortraitChoicePreview : public testing::Test {
protected:
    static sf::Image drawPreview(const sf::Texture* texture, bool loaded) {
        return renderToImage({400, 400}, Backdrop, [&](sf::RenderTarget& target) {
            drawPortraitPreview(target, texture, loaded, {100.f, 100.f});
        });
    }
};

// Points just inside the circle's rim on all four sides, and its centre.
const sf::Vector2u insideCircle[] = {{170, 170}, {104, 170}, {236, 170}, {170, 104}, {170, 236}};
// The corners of the circle's bounding square, outside the circle itself.
const sf::Vector2u outsideCircle[] = {{102, 102}, {238, 102}, {102, 238}, {238, 238}, {95, 170}};

TEST_F(PortraitChoicePreview, WithoutAPictureIsASkinToneCircleAtItsCorner) {
    sf::Texture picture(sf::Image({10, 10}, sf::Color::Green));
    const struct {
        const char* name;
        const sf::Texture* texture;
        bool loaded;
    } cases[] = {
        {"nothing chosen", nullptr, false},
        {"texture but flag down", &picture, false},
        {"flag up but no texture", nullptr, true},
    };
    for (const auto& preview : cases) {
        SCOPED_TRACE(preview.name);
        const sf::Image drawn = drawPreview(preview.texture, preview.loaded);
        for (const sf::Vector2u point : insideCircle)
            EXPECT_EQ(drawn.getPixel(point), SkinTone) << point.x << ", " << point.y;
        for (const sf::Vector2u point : outsideCircle)
            EXPECT_EQ(drawn.getPixel(point), Backdrop) << point.x << ", " << point.y;
    }
}

TEST_F(PortraitChoicePreview, ShowsOnlyTheCentredSquareOfAPicture) {
    const sf::Color margin = sf::Color::Red;
    const sf::Color centre = sf::Color::Green;
    // The margins beyond the centred square are red; only green may show in the circle.
    const struct {
        sf::Vector2u size;
        sf::Vector2u squareCorner;
    } pictures[] = {{{300, 200}, {50, 0}}, {{200, 300}, {0, 50}}};

    for (const auto& shape : pictures) {
        SCOPED_TRACE(std::to_string(shape.size.x) + " x " + std::to_string(shape.size.y));
        sf::Image image(shape.size, margin);
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 200; ++x)
                image.setPixel({shape.squareCorner.x + x, shape.squareCorner.y + y}, centre);
        const sf::Texture picture(image);

        const sf::Image drawn = drawPreview(&picture, true);
        for (const sf::Vector2u point : insideCircle)
            EXPECT_EQ(drawn.getPixel(point), centre) << point.x << ", " << point.y;
        for (const sf::Vector2u point : outsideCircle)
            EXPECT_EQ(drawn.getPixel(point), Backdrop) << point.x << ", " << point.y;
    }
}

} // namespace
