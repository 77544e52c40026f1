/*
 * Runs the two screens and their text helpers off screen and checks what they print, which button
 * a point picks and the colours of single pixels. A font is looked up relative to the working
 * directory, so a scratch directory has to be in place before a font or screen is made, and has to
 * outlive it. The hover tests pass a pointer position to updateHover, draw the screen into an
 * image and read pixels back. Where the exact picture matters, two whole frames are compared
 * instead.
 */
#include "core/Palette.hpp"
#include "core/WindowSettings.hpp"
#include "screens/CharacterSelect.hpp"
#include "screens/MainMenu.hpp"
#include "screens/ScreenText.hpp"
#include "tests/utilities/CapturedOutput.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A screen clears the frame itself.
template <typename Screen> sf::Image drawnFrame(const Screen& screen) {
    // Starting from a transparent target means that a background colour found in the image was put
    // there by the screen's own draw.
    return renderToImage({WindowWidth, WindowHeight}, sf::Color::Transparent,
                         [&screen](sf::RenderTarget& target) { screen.draw(target); });
}

// ---- Screen texts -------------------------------------------------------------------------

TEST(ScreenText, AMissingFontIsReportedOnceAndAPresentOneSilently) {
    {
        // Declared first so that it is destroyed last: the font is gone before the directory is
        // removed. The braces end this directory's life before the next one is made, so each case
        // starts from the original working directory.
        const ScratchDirectory scratch(ScratchDirectory::Assets::Missing);
        sf::Font font;
        CapturedOutput output;
        EXPECT_FALSE(openScreenFont(font));
        EXPECT_EQ(output.standardOutput(), "ERROR: Could not load assets/arial.ttf\n");
        // The game's line stands alone: the library's own report is held back.
        EXPECT_EQ(output.standardError(), "");
    }
    {
        // An open sf::Font goes on reading from its file, so the copied assets must stay in place
        // for as long as the font lives.
        const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
        sf::Font font;
        CapturedOutput output;
        EXPECT_TRUE(openScreenFont(font));
        EXPECT_EQ(output.standardOutput(), "");
    }
}

// Checks the origin against half the size alone. With bounds that start at y = 7 and are 26 high,
// the origin must be 13, not 20.
TEST(ScreenText, CentringUsesHalfTheBoundsSizeWithoutTheirOffset) {
    const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
    sf::Font font;
    ASSERT_TRUE(openScreenFont(font));
    sf::Text text(font, "", TextConstructionSize);
    styleText(text, true, "FIGHT!", 34, sf::Color::White);
    centreText(text, {500.f, 577.f});

    // Local bounds leave out the text's origin and position, so reading them after centring gives
    // the same values as before it.
    const sf::FloatRect bounds = text.getLocalBounds();
    // Guards the next check: with no offset, an origin that wrongly included it would equal half
    // the size as well, and the test would prove nothing.
    ASSERT_GT(bounds.position.y, 0.f); // glyphs start below the line's top
    EXPECT_EQ(text.getOrigin(), bounds.size / 2.f);
    EXPECT_EQ(text.getPosition(), sf::Vector2f(500.f, 577.f));
    EXPECT_EQ(text.getCharacterSize(), 34u);
    EXPECT_EQ(text.getFillColor(), sf::Color::White);
}

// Each screen opens the font for itself, hence the same line twice in the captured output. Picking
// and hovering go by the buttons' bounds and must not depend on the font.
TEST(Screens, AMissingFontIsReportedAndTheButtonsStillWork) {
    const ScratchDirectory scratch(ScratchDirectory::Assets::Missing);
    CapturedOutput output;
    MainMenu menu;
    CharacterSelect select;
    EXPECT_EQ(output.standardOutput(), "ERROR: Could not load assets/arial.ttf\n"
                                       "ERROR: Could not load assets/arial.ttf\n");

    // Drawing lays out every text of the screens, which must not trip over the missing font.
    EXPECT_EQ(menu.choiceAt({350.f, 280.f}), MenuChoice::LocalFight);
    menu.updateHover({400.f, 300.f});
    // Without a font there are no glyphs over the buttons, so even pixels well inside them, where
    // a label could lie, must show the hover colour.
    EXPECT_EQ(drawnFrame(menu).getPixel({420, 300}), MenuButtonHoverGrey);
    select.updateHover({100.f, 360.f});
    EXPECT_EQ(drawnFrame(select).getPixel({210, 392}), Player1ButtonHover);
}

// Gives the font's family names (name IDs 1, 16 and 21) IDs of the font's own range instead, so
// that the font still opens but names no family.
void removeFamilyNames(const fs::path& file) {
    // The whole file is edited in memory, and only single bytes are overwritten, so its length and
    // the table offsets stored in it stay valid.
    std::string font;
    {
        // The inner scope closes the input before the same path is opened for writing. Binary mode
        // keeps the bytes as they are on every platform.
        std::ifstream in(file, std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Font files store numbers with the high byte first: bytes 0x01 0x10 give 256 + 16 = 272. The
    // casts keep bytes from 0x80 up from turning negative where char is signed.
    const auto at = [&font](std::size_t offset) -> std::size_t {
        return static_cast<std::uint8_t>(font[offset]) << 8 |
               static_cast<std::uint8_t>(font[offset + 1]);
    };
    // The table count sits at byte 4 of a 12-byte header. A 16-byte entry for each table follows,
    // with the tag first and the table's offset in the file at byte 8.
    const std::size_t tableCount = at(4);
    for (std::size_t table = 12; table < 12 + 16 * tableCount; table += 16) {
        if (font.compare(table, 4, "name") != 0)
            continue;
        // The offset has 32 bits, joined here from two 16-bit halves: 1 and 512 give 65536 + 512 =
        // 66048.
        const std::size_t names = at(table + 8) << 16 | at(table + 10);
        for (std::size_t record = 0; record < at(names + 2); ++record) {
            // The name table has 6 bytes before its records, each record takes 12, and the name ID
            // is 6 bytes into it. The ID of record 2 is thus at names + 6 + 24 + 6 = names + 36.
            const std::size_t id = names + 6 + 12 * record + 6;
            // These IDs all have a high byte of 0, so setting that byte alone is enough: 16 is
            // stored as 0x00 0x10 and becomes 0x01 0x10, which is 272.
            if (at(id) == 1 || at(id) == 16 || at(id) == 21)
                font[id] = 1; // 256 + the old ID
        }
    }
    // The temporary stream is flushed and closed at the end of this statement, so the font can be
    // opened from the complete file right afterwards.
    std::ofstream(file, std::ios::binary) << font;
}

// The frames drawn with the untouched font are the reference; the same screens are then built with
// the edited one and must match them pixel for pixel.
TEST(Screens, AFontWithoutAFamilyNameDrawsTheirTextsLikeAnyOther) {
    sf::Image menuFrame;
    sf::Image selectFrame;
    {
        // Each temporary screen is destroyed at the end of its own statement, while its assets
        // still exist. Only the images outlive the block.
        const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
        menuFrame = drawnFrame(MainMenu());
        selectFrame = drawnFrame(CharacterSelect());
    }
    const ScratchDirectory scratch(ScratchDirectory::Assets::Copied);
    // FontPath is relative, so this changes the copy in the scratch directory. Called before the
    // scratch directory is made, it would overwrite the font of whatever directory the tests run
    // in.
    removeFamilyNames(FontPath);
    {
        sf::Font font;
        ASSERT_TRUE(font.openFromFile(FontPath));
        // Confirms that the edit took effect; otherwise the frames would match simply because both
        // fonts were the same.
        ASSERT_EQ(font.getInfo().family, "");
    }
    CapturedOutput output;
    const MainMenu menu;
    const CharacterSelect select;
    EXPECT_EQ(output.standardOutput(), "");
    EXPECT_TRUE(samePixels(drawnFrame(menu), menuFrame));
    EXPECT_TRUE(samePixels(drawnFrame(select), selectFrame));
}

// ---- Main menu ----------------------------------------------------------------------------

// A screen made where the game's assets are, which it opens without a word.
template <typename Screen> class ScreenWithAssets : public testing::Test {
protected:
    // The screen is made in the body, not as a plain member, so that capturing can start first and
    // see what its constructor prints.
    ScreenWithAssets() {
        CapturedOutput output;
        screen.emplace();
        EXPECT_EQ(output.standardOutput(), "");
    }

    // Must stay above the screen: members are built in this order and destroyed in reverse, so the
    // assets exist before the screen opens them and until it is gone.
    ScratchDirectory scratch{ScratchDirectory::Assets::Copied};
    std::optional<Screen> screen;
};

using MainMenuScreen = ScreenWithAssets<MainMenu>;

// Left and top edges belong to a button, right and bottom edges do not. The buttons are 300 by 60
// with gaps of 20, so x = 649.9 still picks one while x = 650 picks none, and y from 340 up to 360
// falls between two.
TEST_F(MainMenuScreen, AClickChoosesOnlyInsideTheHalfOpenButtonBounds) {
    const struct {
        sf::Vector2f point;
        std::optional<MenuChoice> choice;
    } cases[] = {
        {{350.f, 280.f}, MenuChoice::LocalFight},
        {{649.9f, 339.9f}, MenuChoice::LocalFight},
        {{349.9f, 300.f}, std::nullopt},
        {{650.f, 300.f}, std::nullopt},
        {{400.f, 279.9f}, std::nullopt},
        {{400.f, 340.f}, std::nullopt},
        {{400.f, 350.f}, std::nullopt},
        {{400.f, 359.9f}, std::nullopt},
        {{350.f, 360.f}, MenuChoice::OnlineFight},
        {{649.9f, 419.9f}, MenuChoice::OnlineFight},
        {{400.f, 420.f}, std::nullopt},
        {{400.f, 430.f}, std::nullopt},
        {{400.f, 439.9f}, std::nullopt},
        {{350.f, 440.f}, MenuChoice::Exit},
        {{649.9f, 499.9f}, MenuChoice::Exit},
        {{650.f, 470.f}, std::nullopt},
        {{400.f, 500.f}, std::nullopt},
    };
    for (const auto& click : cases) {
        EXPECT_EQ(screen->choiceAt(click.point), click.choice)
            << testing::PrintToString(click.point);
    }
}

TEST_F(MainMenuScreen, OnlyTheButtonUnderThePointerLightsUp) {
    // Pixels in each button's margin, clear of its label, and one of the bare background.
    const sf::Vector2u localPixel{355, 285};
    // Five pixels in from the button's top left corner at (350, 360), as for the other two.
    const sf::Vector2u onlinePixel{355, 365};
    const sf::Vector2u exitPixel{355, 445};
    const sf::Vector2u backgroundPixel{100, 600};
    const sf::Color grey = MenuButtonGrey;
    const sf::Color lit = MenuButtonHoverGrey;
    const struct {
        sf::Vector2f pointer;
        sf::Color local, online, exit;
    } cases[] = {
        {{350.f, 280.f}, lit, grey, grey},  {{649.f, 339.f}, lit, grey, grey},
        {{650.f, 300.f}, grey, grey, grey}, {{400.f, 340.f}, grey, grey, grey},
        {{400.f, 360.f}, grey, lit, grey},  {{400.f, 430.f}, grey, grey, grey},
        {{400.f, 499.f}, grey, grey, lit},  {{400.f, 500.f}, grey, grey, grey},
        {{-10.f, -10.f}, grey, grey, grey},
    };
    // One menu for all cases: each pointer position must also put out the previous light.
    for (const auto& hover : cases) {
        SCOPED_TRACE(testing::PrintToString(hover.pointer));
        // The hover state stays in the screen until the next call, so it must be updated before
        // each frame. After (649, 339) has lit the first button, (650, 300) must turn it grey
        // again.
        screen->updateHover(hover.pointer);
        const sf::Image frame = drawnFrame(*screen);
        EXPECT_EQ(frame.getPixel(localPixel), hover.local);
        EXPECT_EQ(frame.getPixel(onlinePixel), hover.online);
        EXPECT_EQ(frame.getPixel(exitPixel), hover.exit);
        EXPECT_EQ(frame.getPixel(backgroundPixel), MenuBackground);
    }
}

// No pointer position is set here, so the buttons have their plain colour. For the top at 280,
// rows 280 to 339 and columns 350 to 649 are filled; row 279, row 340, column 349 and column 650
// are background.
TEST_F(MainMenuScreen, ButtonsAreDrawnOnExactlyTheirBounds) {
    const sf::Image frame = drawnFrame(*screen);
    for (const unsigned top : {280u, 360u, 440u}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(frame.getPixel({350, top}), MenuButtonGrey);
        EXPECT_EQ(frame.getPixel({649, top + 59}), MenuButtonGrey);
        EXPECT_EQ(frame.getPixel({349, top}), MenuBackground);
        EXPECT_EQ(frame.getPixel({650, top + 59}), MenuBackground);
        EXPECT_EQ(frame.getPixel({400, top - 1}), MenuBackground);
        EXPECT_EQ(frame.getPixel({400, top + 60}), MenuBackground);
    }
}

// ---- Character select ---------------------------------------------------------------------

using CharacterSelectScreen = ScreenWithAssets<CharacterSelect>;

// The player buttons are 220 by 65 and the fight button 270 by 75. From (100, 360), player 1's
// last pixel is (319, 424): a pointer there lights it, while x = 320 or y = 425 is already
// outside.
TEST_F(CharacterSelectScreen, HoverFollowsTheHalfOpenButtonBounds) {
    // The buttons' first and last pixels, clear of their labels.
    const sf::Vector2u player1Pixels[] = {{100, 360}, {319, 424}};
    const sf::Vector2u player2Pixels[] = {{670, 360}, {889, 424}};
    const sf::Vector2u fightPixels[] = {{365, 540}, {634, 614}};
    const struct {
        sf::Vector2f pointer;
        sf::Color player1, player2, fight;
    } cases[] = {
        {{100.f, 360.f}, Player1ButtonHover, Player2Red, FightButtonGreen},
        {{319.f, 424.f}, Player1ButtonHover, Player2Red, FightButtonGreen},
        {{320.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{200.f, 425.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{99.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{670.f, 360.f}, Player1Blue, Player2ButtonHover, FightButtonGreen},
        {{890.f, 400.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{700.f, 359.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{365.f, 540.f}, Player1Blue, Player2Red, FightButtonHover},
        {{634.f, 614.f}, Player1Blue, Player2Red, FightButtonHover},
        {{635.f, 560.f}, Player1Blue, Player2Red, FightButtonGreen},
        {{400.f, 615.f}, Player1Blue, Player2Red, FightButtonGreen},
    };
    // One screen for all cases: each pointer position must also put out the previous light.
    for (const auto& hover : cases) {
        SCOPED_TRACE(testing::PrintToString(hover.pointer));
        screen->updateHover(hover.pointer);
        const sf::Image frame = drawnFrame(*screen);
        // Opposite corners are both read, so a button that changed colour over only part of its
        // area would fail.
        for (const sf::Vector2u pixel : player1Pixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.player1);
        for (const sf::Vector2u pixel : player2Pixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.player2);
        for (const sf::Vector2u pixel : fightPixels)
            EXPECT_EQ(frame.getPixel(pixel), hover.fight);
    }
}

// Brackets each circle's radius without fixing it: 66 pixels from the centre is still skin, 75 is
// background. For the circle at 250, columns 184 and 316 are inside, 175 and 325 outside. Both
// centres lie 40 right of the middle of their player's button, at 210 and 780.
TEST_F(CharacterSelectScreen, DrawsBothEmptyPreviewsOnTheDarkBackground) {
    const sf::Image frame = drawnFrame(*screen);
    EXPECT_EQ(frame.getPixel({50, 650}), SelectBackground);
    EXPECT_EQ(frame.getPixel({500, 300}), SelectBackground);

    // Centre and the rims on both sides: player 2's circle sits right of its label's centre.
    for (const unsigned centreX : {250u, 820u}) {
        SCOPED_TRACE(centreX);
        EXPECT_EQ(frame.getPixel({centreX, 250}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX - 66, 250}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX + 66, 250}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX, 316}), SkinTone);
        EXPECT_EQ(frame.getPixel({centreX - 75, 250}), SelectBackground);
        EXPECT_EQ(frame.getPixel({centreX + 75, 250}), SelectBackground);
        EXPECT_EQ(frame.getPixel({centreX, 325}), SelectBackground);
    }
}

} // namespace
