// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "screens/CharacterSelect.hpp"

#include "core/Palette.hpp"
#include "screens/PortraitChoice.hpp"
#include "screens/ScreenButton.hpp"
#include "screens/ScreenText.hpp"
#include "screens/ViewMapping.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

CharacterSelect::CharacterSelect()
    : player1ButtonText(font, "", TextConstructionSize),
      player2ButtonText(font, "", TextConstructionSize),
      fightButtonText(font, "", TextConstructionSize), titleText(font, "", TextConstructionSize),
      player1Label(font, "", TextConstructionSize), player2Label(font, "", TextConstructionSize),
      hintText(font, "", TextConstructionSize) {
    const bool fontOpened = openScreenFont(font);
    styleText(titleText, fontOpened, "CHARACTER SELECT", SelectTitleSize, sf::Color::White);
    centreText(titleText, SelectTitleCentre);

    layOutButton(player1Button, ChooseButtonSize, Player1ButtonPosition, Player1Blue);
    layOutButton(player2Button, ChooseButtonSize, Player2ButtonPosition, Player2Red);
    layOutButton(fightButton, FightButtonSize, FightButtonPosition, FightButtonGreen);

    // Centring reads the bounds, so every label is styled before any is centred.
    styleText(player1ButtonText, fontOpened, "CHOOSE P1 IMAGE", ChooseButtonTextSize,
              sf::Color::White);
    styleText(player2ButtonText, fontOpened, "CHOOSE P2 IMAGE", ChooseButtonTextSize,
              sf::Color::White);
    styleText(fightButtonText, fontOpened, "FIGHT!", FightButtonTextSize, sf::Color::White);
    centreText(player1ButtonText, Player1ButtonTextCentre);
    centreText(player2ButtonText, Player2ButtonTextCentre);
    centreText(fightButtonText, FightButtonTextCentre);

    // Laid out once: shaping a text is the dearest part of drawing this screen.
    styleText(player1Label, fontOpened, "PLAYER 1", PlayerLabelSize, Player1LabelColour);
    centreText(player1Label, Player1LabelCentre);
    styleText(player2Label, fontOpened, "PLAYER 2", PlayerLabelSize, Player2LabelColour);
    centreText(player2Label, Player2LabelCentre);
    styleText(hintText, fontOpened, "IMAGE OPTIONAL - YOU CAN FIGHT WITHOUT ONE", HintSize,
              HintColour);
    centreText(hintText, HintCentre);
}

void CharacterSelect::updateHover(sf::Vector2f pointer) {
    lightIfUnder(player1Button, pointer, Player1ButtonHover, Player1Blue);
    lightIfUnder(player2Button, pointer, Player2ButtonHover, Player2Red);
    lightIfUnder(fightButton, pointer, FightButtonHover, FightButtonGreen);
}

void CharacterSelect::draw(sf::RenderTarget& target) const {
    target.clear(SelectBackground);
    target.draw(titleText);
    target.draw(player1Label);
    target.draw(player2Label);
    drawPortraitPreview(target, player1ImageLoaded ? &player1Preview : nullptr, player1ImageLoaded,
                        Player1PreviewPosition);
    drawPortraitPreview(target, player2ImageLoaded ? &player2Preview : nullptr, player2ImageLoaded,
                        Player2PreviewPosition);
    target.draw(player1Button);
    target.draw(player2Button);
    target.draw(fightButton);
    target.draw(player1ButtonText);
    target.draw(player2ButtonText);
    target.draw(fightButtonText);
    target.draw(hintText);
}

bool CharacterSelect::run(sf::RenderWindow& window, Fighter& player1, Fighter& player2) {
    if (!window.isOpen())
        return false;
    // While the picture dialog is open the window still answers its window manager, whose pings
    // are answered inside the event polling, and shows the screen as it was wherever it lost its
    // pixels. What the players aim at it meanwhile is dropped, as behind any modal dialog; a
    // close request ends the game at once, as on every screen, and the dialog with it.
    bool closeRequested = false;
    const auto keepAnswering = [&] {
        while (const std::optional event = window.pollEvent()) {
            if (event->is<sf::Event::Closed>())
                closeRequested = true;
        }
        return !closeRequested;
    };
    const auto repaint = [&] {
        draw(window);
        window.display();
    };
    const DialogOwner owner{window.getNativeHandle(), keepAnswering, repaint};
    while (true) {
        while (const std::optional event = window.pollEvent()) {
            if (event->is<sf::Event::Closed>()) {
                window.close();
                return false;
            }
            if (const auto* key = event->getIf<sf::Event::KeyPressed>()) {
                if (key->scancode == sf::Keyboard::Scancode::Escape)
                    return false;
            } else if (const auto* click = event->getIf<sf::Event::MouseButtonPressed>()) {
                if (click->button != sf::Mouse::Button::Left)
                    continue;
                // One point for all three tests, also after a dialog has come and gone.
                const sf::Vector2f point = windowPixelToView(window, click->position);
                if (player1Button.getGlobalBounds().contains(point))
                    choosePortrait(player1Preview, player1ImageLoaded, player1, owner);
                if (player2Button.getGlobalBounds().contains(point))
                    choosePortrait(player2Preview, player2ImageLoaded, player2, owner);
                if (closeRequested) {
                    window.close();
                    return false;
                }
                if (fightButton.getGlobalBounds().contains(point))
                    return true;
            }
        }

        updateHover(windowPixelToView(window, sf::Mouse::getPosition(window)));
        draw(window);
        window.display();
        if (!window.isOpen())
            return false;
    }
}
