// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/ScreenText.hpp"

#include "core/MutedLibraryReports.hpp"
#include "core/RegularFile.hpp"

#include <iostream>

bool openScreenFont(sf::Font& font) {
    bool opened = false;
    {
        const MutedLibraryReports muted;
        opened = isRegularFile(FontPath) && font.openFromFile(FontPath);
    }
    // Flushed at once, so that it can be read before the first frame shows even when standard
    // output is a pipe or a file.
    if (!opened)
        std::cout << "ERROR: Could not load " << FontPath << std::endl;
    return opened;
}

void styleText(sf::Text& text, bool fontOpened, const char* string, unsigned characterSize,
               sf::Color colour) {
    // Without a font the screens show no text at all. The text has to stay empty then, since
    // the library aborts when it lays out glyphs for a font that never opened.
    if (fontOpened)
        text.setString(string);
    text.setCharacterSize(characterSize);
    text.setFillColor(colour);
}

void centreText(sf::Text& text, sf::Vector2f centre) {
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin({bounds.size.x / 2.f, bounds.size.y / 2.f});
    text.setPosition(centre);
}
