// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Window/WindowHandle.hpp>
#include <filesystem>
#include <functional>

// The game's side of a modal dialog: the window that the dialog belongs to, and what keeps that
// window a good citizen of its desktop while the game waits for the dialog: `keepAnswering`
// takes the window's events, a few times a frame, and says false once the player has asked to
// close the game, which ends the dialog at once; `repaint` shows the screen again once part of
// the window has come to light and lost its pixels. Where the system's dialog runs its own
// message loop on the game's thread (Windows), that loop serves the window, which it disables
// meanwhile, and neither is called.
struct DialogOwner {
    sf::WindowHandle window{};
    std::function<bool()> keepAnswering;
    std::function<void()> repaint;
};

// Shows the system's open-file dialog for a picture, modally over the owner's window. Returns
// the chosen file's full path exactly as the file system names it, or an empty path when the
// player cancelled, the dialog could not be shown or the game is to close.
std::filesystem::path chooseImageFile(const DialogOwner& owner);
