#include "app/WindowIcon.hpp"

#include <SFML/Graphics/Image.hpp>
#include <cstddef>
#include <cstdint>

#ifndef _WIN32
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <vector>
#endif

// The bytes of assets/punching-game.png, put into the build by CMake.
extern const unsigned char GameIconPng[];
extern const std::size_t GameIconPngSize;

namespace {

#ifndef _WIN32
// SFML writes _NET_WM_ICON only where the window manager lists it as supported, yet panels, docks,
// task switchers and title bars read it under any window manager (i3, dwm, Weston's Xwayland) or
// none. So the window always gets it, with the same pixels: width, height, then each pixel as
// ARGB in a long of its own, as Xlib hands 32-bit properties over.
void writeNetWmIcon(sf::WindowHandle window, const sf::Image& icon) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    const sf::Vector2u size = icon.getSize();
    const std::uint8_t* rgba = icon.getPixelsPtr();
    std::vector<unsigned long> cardinals{size.x, size.y};
    cardinals.reserve(2 + std::size_t{size.x} * size.y);
    for (std::size_t i = 0; i < std::size_t{size.x} * size.y; ++i, rgba += 4)
        cardinals.push_back(static_cast<unsigned long>(rgba[3]) << 24 |
                            static_cast<unsigned long>(rgba[0]) << 16 |
                            static_cast<unsigned long>(rgba[1]) << 8 | rgba[2]);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(cardinals.data()),
                    static_cast<int>(cardinals.size()));
    XCloseDisplay(display);
}
#endif

} // namespace

void setGameIcon(sf::Window& window) {
    sf::Image icon;
    if (!icon.loadFromMemory(GameIconPng, GameIconPngSize))
        return;
    window.setIcon(icon.getSize(), icon.getPixelsPtr());
#ifndef _WIN32
    writeNetWmIcon(window.getNativeHandle(), icon);
#endif
}
