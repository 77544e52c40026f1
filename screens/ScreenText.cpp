#include "screens/ScreenText.hpp"

#include <iostream>

void openScreenFont(sf::Font& font) {
    if (!font.openFromFile(FontPath))
        std::cout << "ERROR: Could not load " << FontPath << "\n";
}

void styleText(sf::Text& text, const char* string, unsigned characterSize, sf::Color colour) {
    text.setString(string);
    text.setCharacterSize(characterSize);
    text.setFillColor(colour);
}

void centreText(sf::Text& text, sf::Vector2f centre) {
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin({bounds.size.x / 2.f, bounds.size.y / 2.f});
    text.setPosition(centre);
}
