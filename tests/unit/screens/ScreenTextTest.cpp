// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/ScreenText.hpp"

#include "screens/CharacterSelect.hpp"
#include "screens/MainMenu.hpp"
#include "tests/utilities/CapturedOutput.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"
#include "tests/utilities/ScreenFrames.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each half has a directory and a capture of its own. The capture starts before the font is
// opened, and reading standard output ends it for both streams, so the later look at standard
// error sees only what was written up to then.
TEST(ScreenText, AMissingFontIsReportedOnceAndAPresentOneSilently) {
    {
        const ScratchDirectory scratch(ScratchDirectory::Assets::Missing);
        sf::Font font;
        CapturedOutput output;
        EXPECT_FALSE(openScreenFont(font));
        EXPECT_EQ(output.standardOutput(), "ERROR: Could not load assets/arial.ttf\n");
        // The game's line stands alone: the library's own report is held back.
        EXPECT_EQ(output.standardError(), "");
    }
    {
        const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
        sf::Font font;
        CapturedOutput output;
        EXPECT_TRUE(openScreenFont(font));
        EXPECT_EQ(output.standardOutput(), "");
    }
}

// Styling comes before centring because the bounds depend on the string and the character size.
// The origin is half the size alone: for bounds starting at y = 8 with a height of 24 it would be
// 12, not 20.
TEST(ScreenText, CentringUsesHalfTheBoundsSizeWithoutTheirOffset) {
    const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
    sf::Font font;
    ASSERT_TRUE(openScreenFont(font));
    sf::Text text(font, "", TextConstructionSize);
    styleText(text, true, "FIGHT!", 34, sf::Color::White);
    centreText(text, {500.f, 577.f});

    const sf::FloatRect bounds = text.getLocalBounds();
    // With an offset of zero both ways of centring would give the same origin, and the next check
    // would prove nothing.
    ASSERT_GT(bounds.position.y, 0.f); // glyphs start below the line's top
    EXPECT_EQ(text.getOrigin(), bounds.size / 2.f);
    EXPECT_EQ(text.getPosition(), sf::Vector2f(500.f, 577.f));
    EXPECT_EQ(text.getCharacterSize(), 34u);
    EXPECT_EQ(text.getFillColor(), sf::Color::White);
}

// Gives the font's family names (name IDs 1, 16 and 21) IDs of the font's own range instead, so
// that the font still opens but names no family.
void removeFamilyNames(const ScratchDirectory& scratch, const fs::path& file) {
    std::string font;
    {
        std::ifstream in(scratch.path() / file, std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Reads a big-endian 16-bit number. The casts keep bytes of 0x80 and above from being
    // sign-extended where char is signed.
    const auto at = [&font](std::size_t offset) -> std::size_t {
        return static_cast<std::uint8_t>(font[offset]) << 8 |
               static_cast<std::uint8_t>(font[offset + 1]);
    };
    const std::size_t tableCount = at(4);
    // The table directory follows a 12-byte header, 16 bytes to an entry: tag, checksum, offset
    // and length.
    for (std::size_t table = 12; table < 12 + 16 * tableCount; table += 16) {
        if (font.compare(table, 4, "name") != 0)
            continue;
        // The table's 32-bit offset, put together from its two 16-bit halves.
        const std::size_t names = at(table + 8) << 16 | at(table + 10);
        for (std::size_t record = 0; record < at(names + 2); ++record) {
            // Name records start 6 bytes into the table and take 12 bytes each, with the name ID 6
            // bytes into the record.
            const std::size_t id = names + 6 + 12 * record + 6;
            // Only the high byte changes, so the file keeps its length and every offset stays
            // valid: 1 becomes 257, 16 becomes 272 and 21 becomes 277.
            if (at(id) == 1 || at(id) == 16 || at(id) == 21)
                font[id] = 1; // 256 + the old ID
        }
    }
    scratch.write(file, font);
}

// The reference frames come from the unchanged font and are drawn first, in a scope of their own,
// before a second copy is altered.
TEST(ScreenText, AFontWithoutAFamilyNameDrawsTheScreensTextsLikeAnyOther) {
    sf::Image menuFrame;
    sf::Image selectFrame;
    {
        const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
        menuFrame = drawnFrame(MainMenu());
        selectFrame = drawnFrame(CharacterSelect());
    }
    const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
    removeFamilyNames(scratch, FontPath);
    {
        sf::Font font;
        ASSERT_TRUE(font.openFromFile(FontPath));
        // Guards the test itself: if a family name were left, the comparison below would only
        // compare the ordinary font with itself.
        ASSERT_EQ(font.getInfo().family, "");
    }
    // Begun before the screens are constructed, so that anything their constructors print is
    // caught.
    CapturedOutput output;
    const MainMenu menu;
    const CharacterSelect select;
    EXPECT_EQ(output.standardOutput(), "");
    EXPECT_TRUE(samePixels(drawnFrame(menu), menuFrame));
    EXPECT_TRUE(samePixels(drawnFrame(select), selectFrame));
}

} // namespace
