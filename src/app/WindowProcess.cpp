// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "app/WindowProcess.hpp"

#ifndef _WIN32
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <unistd.h>
#endif

void nameGameProcess([[maybe_unused]] sf::Window& window) {
#ifndef _WIN32
    // SFML writes _NET_WM_PID only where the window manager lists _NET_WM_PING as supported; a
    // process ID means something only with the machine it runs on beside it, which SFML never
    // writes. Both always go on the window, whatever the window manager, or none.
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) != 0 || host[0] == '\0')
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    const Window own = window.getNativeHandle();
    char* hostName = host.data();
    XTextProperty machine{};
    if (XStringListToTextProperty(&hostName, 1, &machine) != 0) {
        XSetWMClientMachine(display, own, &machine);
        XFree(machine.value);
        // Xlib hands 32-bit properties over as longs.
        const long pid = getpid();
        XChangeProperty(display, own, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XCloseDisplay(display);
#endif
}
