// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <optional>

enum class MenuChoice { LocalFight = 1, OnlineFight = 2, Exit = 3 };

inline const sf::Color MenuBackground{25, 25, 25};
inline const sf::Color MenuButtonGrey{60, 60, 60};
inline const sf::Color MenuButtonHoverGrey{90, 90, 90};

inline constexpr sf::Vector2f MenuButtonSize{300.f, 60.f};
inline constexpr sf::Vector2f LocalFightButtonPosition{350.f, 280.f};
inline constexpr sf::Vector2f OnlineFightButtonPosition{350.f, 360.f};
inline constexpr sf::Vector2f ExitButtonPosition{350.f, 440.f};
inline constexpr sf::Vector2f TitlePosition{300.f, 100.f};
inline constexpr unsigned TitleSize = 50;
inline constexpr unsigned MenuButtonTextSize = 28;
// Fixed offsets of each label from its button's top-left corner, not derived from the text.
inline constexpr sf::Vector2f LocalFightTextOffset{65.f, 13.f};
inline constexpr sf::Vector2f OnlineFightTextOffset{55.f, 13.f};
inline constexpr sf::Vector2f ExitTextOffset{125.f, 13.f};

// The title screen: "LOCAL FIGHT" leads on, the other two end the program.
class MainMenu {
public:
    MainMenu();
    MainMenu(const MainMenu&) = delete; // the texts refer to this menu's own font
    MainMenu& operator=(const MainMenu&) = delete;

    MenuChoice run(sf::RenderWindow& window);

    // Lights the buttons under the pointer, given in view coordinates.
    void updateHover(sf::Vector2f pointer);
    // The choice made by a left click at a point in view coordinates, if any.
    std::optional<MenuChoice> choiceAt(sf::Vector2f point) const;
    void draw(sf::RenderTarget& target) const;

private:
    sf::Font font;
    sf::Text titleText;
    sf::Text localFightText;
    sf::Text onlineFightText;
    sf::Text exitText;
    sf::RectangleShape localFightButton;
    sf::RectangleShape onlineFightButton;
    sf::RectangleShape exitButton;
};
