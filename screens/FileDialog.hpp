#pragma once

#include <SFML/Window/WindowHandle.hpp>
#include <filesystem>
#include <functional>

// The game's side of a modal dialog: the window that the dialog belongs to, and what keeps that
// window answering its window manager while the game waits for the dialog. Where the system's
// dialog runs its own message loop on the game's thread (Windows), that loop serves the window,
// and `keepAnswering` is not called.
struct DialogOwner {
    sf::WindowHandle window{};
    std::function<void()> keepAnswering;
};

// Shows the system's open-file dialog for a picture, modally over the owner's window. Returns
// the chosen file's full path exactly as the file system names it, or an empty path when the
// player cancelled or the dialog could not be shown.
std::filesystem::path chooseImageFile(const DialogOwner& owner);
