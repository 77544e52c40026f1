// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Fighter.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

inline const sf::Color SelectBackground{15, 15, 25};
inline const sf::Color Player1ButtonHover{50, 140, 240};
inline const sf::Color Player2ButtonHover{240, 70, 70};
inline const sf::Color FightButtonGreen{40, 200, 80};
inline const sf::Color FightButtonHover{60, 230, 100};
inline const sf::Color Player1LabelColour{80, 160, 255};
inline const sf::Color Player2LabelColour{255, 90, 90};
inline const sf::Color HintColour{200, 200, 200};

inline constexpr sf::Vector2f ChooseButtonSize{220.f, 65.f};
inline constexpr sf::Vector2f Player1ButtonPosition{100.f, 360.f};
inline constexpr sf::Vector2f Player2ButtonPosition{670.f, 360.f};
inline constexpr sf::Vector2f FightButtonSize{270.f, 75.f};
inline constexpr sf::Vector2f FightButtonPosition{365.f, 540.f};
// Button labels sit half a pixel above their button's centre.
inline constexpr sf::Vector2f Player1ButtonTextCentre{210.f, 392.f};
inline constexpr sf::Vector2f Player2ButtonTextCentre{780.f, 392.f};
inline constexpr sf::Vector2f FightButtonTextCentre{500.f, 577.f};
inline constexpr sf::Vector2f SelectTitleCentre{500.f, 70.f};
inline constexpr sf::Vector2f Player1LabelCentre{250.f, 140.f};
inline constexpr sf::Vector2f Player2LabelCentre{750.f, 140.f};
inline constexpr sf::Vector2f HintCentre{500.f, 635.f};
inline constexpr sf::Vector2f Player1PreviewPosition{180.f, 180.f};
inline constexpr sf::Vector2f Player2PreviewPosition{750.f, 180.f};
inline constexpr unsigned ChooseButtonTextSize = 22;
inline constexpr unsigned FightButtonTextSize = 34;
inline constexpr unsigned SelectTitleSize = 48;
inline constexpr unsigned PlayerLabelSize = 28;
inline constexpr unsigned HintSize = 18;

// The screen on which each player may pick a picture for their fighter's face.
class CharacterSelect {
public:
    CharacterSelect();
    CharacterSelect(const CharacterSelect&) = delete; // the texts refer to this screen's font
    CharacterSelect& operator=(const CharacterSelect&) = delete;

    // True when "FIGHT!" was clicked; false when the players left the screen.
    bool run(sf::RenderWindow& window, Fighter& player1, Fighter& player2);

    // Lights the buttons under the pointer, given in view coordinates.
    void updateHover(sf::Vector2f pointer);
    void draw(sf::RenderTarget& target) const;

private:
    sf::Font font;
    sf::RectangleShape player1Button;
    sf::RectangleShape player2Button;
    sf::RectangleShape fightButton;
    sf::Text player1ButtonText;
    sf::Text player2ButtonText;
    sf::Text fightButtonText;
    sf::Text titleText;
    sf::Texture player1Preview;
    sf::Texture player2Preview;
    bool player1ImageLoaded = false;
    bool player2ImageLoaded = false;
    sf::Text player1Label;
    sf::Text player2Label;
    sf::Text hintText;
};
