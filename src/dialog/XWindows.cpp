// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "dialog/XWindows.hpp"

#include <X11/Xatom.h>
#include <algorithm>

// Reads window properties, geometry and input focus, and sends requests to the window manager. The
// property readers all go through one function, which turns a failed call, another type or another
// item size into an empty list, so its callers need only look at the count. Except while checking
// for a running window manager, X errors go to whatever handler the caller has installed, which
// matters for windows that may vanish.
std::vector<long> windowProperty(Display* x, Window window, Atom property, Atom type, long most) {
    std::vector<long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    // Xlib gives 32-bit items as longs.
    if (XGetWindowProperty(x, window, property, 0, most, False, type, &actualType, &format, &count,
                           &remaining, &value) == Success &&
        actualType == type && format == 32)
        items.assign(reinterpret_cast<const long*>(value),
                     reinterpret_cast<const long*>(value) + count);
    // Freed even when no items were taken, since a property of another type or format can still
    // come back with memory allocated.
    if (value != nullptr)
        XFree(value);
    return items;
}

unsigned long windowPropertyValue(Display* x, Window window, Atom property, Atom type) {
    const std::vector<long> items = windowProperty(x, window, property, type, 1);
    // None is 0, so a stored 0 cannot be told from a missing property.
    return items.size() == 1 ? static_cast<unsigned long>(items.front()) : None;
}

Window windowManagerWindow(Display* x) {
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Window own = windowPropertyValue(x, DefaultRootWindow(x), check, XA_WINDOW);
    // The window named may be gone with a window manager that has ended.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool runs = own != None && windowPropertyValue(x, own, check, XA_WINDOW) == own;
    // Errors arrive asynchronously, so the queue is emptied while the silent handler is still in
    // place.
    XSync(x, False);
    XSetErrorHandler(previous);
    return runs ? own : None;
}

bool windowManagerSupports(Display* x, const char* hint) {
    // The list on the root window can outlast the manager that wrote it, so it counts only while
    // one runs.
    if (windowManagerWindow(x) == None)
        return false;
    const std::vector<long> supported = windowProperty(
        x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    const auto wanted = static_cast<long>(XInternAtom(x, hint, False));
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

std::optional<WindowArea> windowArea(Display* x, Window window, Window within) {
    XWindowAttributes attributes{};
    WindowArea area;
    Window child = None;
    // Translating the window's own (0, 0) gives its position even when a frame window is its
    // parent.
    if (XGetWindowAttributes(x, window, &attributes) == 0 ||
        !XTranslateCoordinates(x, window, within == None ? attributes.root : within, 0, 0,
                               &area.left, &area.top, &child))
        return std::nullopt;
    area.width = attributes.width;
    area.height = attributes.height;
    area.viewable = attributes.map_state == IsViewable;
    return area;
}

std::optional<std::array<long, 4>> saidFrameExtents(Display* x, Window window) {
    const std::vector<long> extents =
        windowProperty(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
    // At most four items are read, so a longer property passes with its first four.
    if (extents.size() != 4)
        return std::nullopt;
    return std::array<long, 4>{extents[0], extents[1], extents[2], extents[3]};
}

Window inputFocus(Display* x) {
    // X may also answer None or PointerRoot, neither of which is a real window.
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    return focus;
}

void askWindowManager(Display* x, Window window, const char* request,
                      const std::array<long, 5>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, request, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // Goes to the root window, where a window manager listens with these masks; it is only queued
    // until the connection is flushed.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}
