#include "screens/ScreenText.hpp"

#include <iostream>

void openScreenFont(sf::Font& font) {
    if (!font.openFromFile(FontPath))
        std::cout << "ERROR: Could not load " << FontPath << "\n";
}

namespace {

// Only a successful open gives the font a family name.
bool fontIsOpen(const sf::Font& font) {
    return !font.getInfo().family.empty();
}

} // namespace

void styleText(sf::Text& text, const char* string, unsigned characterSize, sf::Color colour) {
    // Without a font the screens show no text at all. The text has to stay empty then, since
    // the library aborts when it lays out glyphs for a font that never opened.
    if (fontIsOpen(text.getFont()))
        text.setString(string);
    text.setCharacterSize(characterSize);
    text.setFillColor(colour);
}

void centreText(sf::Text& text, sf::Vector2f centre) {
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin({bounds.size.x / 2.f, bounds.size.y / 2.f});
    text.setPosition(centre);
}
