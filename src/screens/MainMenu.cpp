// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/MainMenu.hpp"

#include "screens/ScreenButton.hpp"
#include "screens/ScreenText.hpp"
#include "screens/ViewMapping.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

namespace {

// Every button of the menu is the same grey rectangle, its label at a fixed offset.
void layOutMenuButton(sf::RectangleShape& button, sf::Vector2f position, sf::Text& text,
                      bool fontOpened, const char* label, sf::Vector2f textOffset) {
    layOutButton(button, MenuButtonSize, position, MenuButtonGrey);
    styleText(text, fontOpened, label, MenuButtonTextSize, sf::Color::White);
    // The offset counts from the button's top-left corner: LOCAL FIGHT, at 350,280 with offset
    // 65,13, lands at 415,293.
    text.setPosition(position + textOffset);
}

} // namespace

// The texts can refer to the font here, before it is opened, because the class declares the font
// ahead of them and so constructs it first.
MainMenu::MainMenu()
    : titleText(font, "", TextConstructionSize), localFightText(font, "", TextConstructionSize),
      onlineFightText(font, "", TextConstructionSize), exitText(font, "", TextConstructionSize) {
    const bool fontOpened = openScreenFont(font);
    styleText(titleText, fontOpened, "KORVELDIN", TitleSize, sf::Color::White);
    titleText.setPosition(TitlePosition);
    layOutMenuButton(localFightButton, LocalFightButtonPosition, localFightText, fontOpened,
                     "LOCAL FIGHT", LocalFightTextOffset);
    layOutMenuButton(onlineFightButton, OnlineFightButtonPosition, onlineFightText, fontOpened,
                     "ONLINE FIGHT", OnlineFightTextOffset);
    layOutMenuButton(exitButton, ExitButtonPosition, exitText, fontOpened, "EXIT", ExitTextOffset);
}

void MainMenu::updateHover(sf::Vector2f pointer) {
    lightIfUnder(localFightButton, pointer, MenuButtonHoverGrey, MenuButtonGrey);
    lightIfUnder(onlineFightButton, pointer, MenuButtonHoverGrey, MenuButtonGrey);
    lightIfUnder(exitButton, pointer, MenuButtonHoverGrey, MenuButtonGrey);
}

// By the layout constants the buttons are 60 high and start 80 apart, which leaves gaps of 20, so
// the order of the tests doesn't matter: y 350 lies between the first two and gives no choice.
std::optional<MenuChoice> MainMenu::choiceAt(sf::Vector2f point) const {
    if (localFightButton.getGlobalBounds().contains(point))
        return MenuChoice::LocalFight;
    if (onlineFightButton.getGlobalBounds().contains(point))
        return MenuChoice::OnlineFight;
    if (exitButton.getGlobalBounds().contains(point))
        return MenuChoice::Exit;
    return std::nullopt;
}

void MainMenu::draw(sf::RenderTarget& target) const {
    target.clear(MenuBackground);
    target.draw(titleText);
    // Each label is drawn after its own button, which would otherwise cover it.
    target.draw(localFightButton);
    target.draw(localFightText);
    target.draw(onlineFightButton);
    target.draw(onlineFightText);
    target.draw(exitButton);
    target.draw(exitText);
}

// Blocks until a choice is made or the window closes. A window already closed on entry counts as
// Exit.
MenuChoice MainMenu::run(sf::RenderWindow& window) {
    if (!window.isOpen())
        return MenuChoice::Exit;
    while (true) {
        // Pointer positions go through the view so that the buttons react where they are
        // drawn, also after the window has been resized.
        updateHover(windowPixelToView(window, sf::Mouse::getPosition(window)));

        // Takes all waiting events before the frame is drawn; a choice returns at once and leaves
        // the later ones in the queue.
        while (const std::optional event = window.pollEvent()) {
            if (event->is<sf::Event::Closed>()) {
                window.close();
                return MenuChoice::Exit;
            }
            // Starts empty for each event, so other keys and clicks beside the buttons leave the
            // menu running.
            std::optional<MenuChoice> choice;
            if (const auto* key = event->getIf<sf::Event::KeyPressed>()) {
                // Scancodes name the physical key, so the digit row works on layouts where digits
                // need Shift; the numeric keypad has scancodes of its own and doesn't count.
                if (key->scancode == sf::Keyboard::Scancode::Num1)
                    choice = MenuChoice::LocalFight;
                else if (key->scancode == sf::Keyboard::Scancode::Num2)
                    choice = MenuChoice::OnlineFight;
                else if (key->scancode == sf::Keyboard::Scancode::Num3)
                    choice = MenuChoice::Exit;
            } else if (const auto* click = event->getIf<sf::Event::MouseButtonPressed>()) {
                // Uses the position stored in the click, not where the pointer has moved since.
                if (click->button == sf::Mouse::Button::Left)
                    choice = choiceAt(windowPixelToView(window, click->position));
            }
            if (choice) {
                // Exit closes the window here, just as a close request does; the other choices
                // hand it back open to the caller.
                if (*choice == MenuChoice::Exit)
                    window.close();
                return *choice;
            }
        }

        draw(window);
        window.display();
        // Both closes above return directly, so this ends the loop for a window closed in some
        // other way.
        if (!window.isOpen())
            return MenuChoice::Exit;
    }
}
