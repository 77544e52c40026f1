// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "app/WindowIcon.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

// The bytes of assets/icons/punching-game-NN.png, the icon drawn for each size, smallest first,
// put into the build by CMake.
extern const std::span<const unsigned char> GameIconPngs[];
extern const std::size_t GameIconPngsCount;

namespace {

#ifndef _WIN32
// SFML writes _NET_WM_ICON only where the window manager lists it as supported, and with one size
// only; yet panels, docks, task switchers and title bars read it under any window manager (i3,
// dwm, Weston's Xwayland) or none, each picking the size it shows. So the window always gets it,
// with every size, each drawn for its size rather than scaled by them: for each, width, height,
// then each pixel as ARGB in a long of its own, as Xlib hands 32-bit properties over.
void writeNetWmIcon(sf::WindowHandle window, const std::vector<sf::Image>& icons) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    std::vector<unsigned long> cardinals;
    for (const sf::Image& icon : icons) {
        const sf::Vector2u size = icon.getSize();
        const std::uint8_t* rgba = icon.getPixelsPtr();
        cardinals.push_back(size.x);
        cardinals.push_back(size.y);
        for (std::size_t i = 0; i < std::size_t{size.x} * size.y; ++i, rgba += 4)
            cardinals.push_back(static_cast<unsigned long>(rgba[3]) << 24 |
                                static_cast<unsigned long>(rgba[0]) << 16 |
                                static_cast<unsigned long>(rgba[1]) << 8 | rgba[2]);
    }
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(cardinals.data()),
                    static_cast<int>(cardinals.size()));
    XCloseDisplay(display);
}
#endif

} // namespace

void setGameIcon(sf::Window& window) {
    std::vector<sf::Image> icons;
    for (const std::span<const unsigned char> png : std::span(GameIconPngs, GameIconPngsCount)) {
        sf::Image icon;
        if (icon.loadFromMemory(png.data(), png.size()))
            icons.push_back(std::move(icon));
    }
    if (icons.empty())
        return;
    // SFML takes one size: the largest, which the window manager scales down where it must.
    const sf::Image& largest = icons.back();
    window.setIcon(largest.getSize(), largest.getPixelsPtr());
#ifndef _WIN32
    writeNetWmIcon(window.getNativeHandle(), icons);
#endif
}
