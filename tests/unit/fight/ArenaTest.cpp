// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/Arena.hpp"

#include "tests/utilities/CapturedOutput.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks what an Arena does with its background picture while it is being constructed, seen
// through its texture, its sprite and the text it prints. Each test prepares the file at ArenaPath
// in a scratch directory, constructs the Arena and then looks at the results. One suite saves
// pictures of several sizes, which have to fill the window. The other leaves the file out or fills
// it with text, and then no sprite may exist.
struct PictureCase {
    sf::Vector2u size;
    const char* expectedOutput;
    // Window size divided by picture size on each axis. For 1920 x 1080 in the 1000 x 700 window
    // that is 1000 / 1920 = 0.5208333 and 700 / 1080 = 0.6481481.
    sf::Vector2f expectedScale;
};

void PrintTo(const PictureCase& picture, std::ostream* out) {
    *out << picture.size.x << " x " << picture.size.y;
}

class ArenaPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ArenaPicture, IsStretchedOverTheWholeWindow) {
    const PictureCase& picture = GetParam();
    const ScratchDirectory scratch(ScratchDirectory::Assets::Empty);
    ASSERT_TRUE(sf::Image(picture.size, sf::Color(10, 120, 40)).saveToFile(ArenaPath));

    // Capturing has to begin before the Arena exists, because its constructor does the printing.
    CapturedOutput output;
    const Arena arena;
    EXPECT_EQ(output.standardOutput(), picture.expectedOutput);

    EXPECT_EQ(arena.texture.getSize(), picture.size);
    EXPECT_FALSE(arena.texture.isSmooth());
    // Fatal on failure, since the checks below dereference the optional.
    ASSERT_TRUE(arena.sprite.has_value());
    // An sf::Sprite only points to its texture, so it must refer to the member that lives as long
    // as the sprite does.
    EXPECT_EQ(&arena.sprite->getTexture(), &arena.texture);
    EXPECT_EQ(arena.sprite->getTextureRect(), sf::IntRect({0, 0}, sf::Vector2i(picture.size)));
    EXPECT_FLOAT_EQ(arena.sprite->getScale().x, picture.expectedScale.x);
    EXPECT_FLOAT_EQ(arena.sprite->getScale().y, picture.expectedScale.y);
    EXPECT_EQ(arena.sprite->getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(arena.sprite->getOrigin(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(arena.sprite->getRotation(), sf::degrees(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    ArenaSizes, ArenaPicture,
    testing::Values(
        PictureCase{
            {2000, 1400}, "Arena loaded successfully!\nArena size: 2000 x 1400\n", {0.5f, 0.5f}},
        // Squeezed more across than down: the proportions are not kept.
        PictureCase{{1920, 1080},
                    "Arena loaded successfully!\nArena size: 1920 x 1080\n",
                    {0.5208333f, 0.6481481f}},
        PictureCase{{500, 350}, "Arena loaded successfully!\nArena size: 500 x 350\n", {2.f, 2.f}}),
    [](const testing::TestParamInfo<PictureCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, hence 2000x1400
        // without spaces.
        return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
    });

struct UnusableCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // directory as an argument.
    void (*prepare)(const ScratchDirectory&);
};

void PrintTo(const UnusableCase& file, std::ostream* out) {
    *out << file.name;
}

class UnusableArenaPicture : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableArenaPicture, IsReportedInOneErrorLineAndLeavesNoSprite) {
    const ScratchDirectory scratch(ScratchDirectory::Assets::Empty);
    GetParam().prepare(scratch);

    CapturedOutput output;
    const Arena arena;
    EXPECT_EQ(output.standardOutput(), "ERROR: Could not load assets/arena.png\n");
    // The game's line stands alone: the library's own report of the load is held back.
    EXPECT_EQ(output.standardError(), "");
    EXPECT_FALSE(arena.sprite.has_value());
    EXPECT_EQ(arena.texture.getSize(), sf::Vector2u(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    ArenaFiles, UnusableArenaPicture,
    testing::Values(UnusableCase{"MissingFile", [](const ScratchDirectory&) {}},
                    UnusableCase{"NotAPicture",
                                 [](const ScratchDirectory& scratch) {
                                     scratch.write(ArenaPath, "this is no picture\n");
                                 }}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

} // namespace
