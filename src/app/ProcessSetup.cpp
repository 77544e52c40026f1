// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "app/ProcessSetup.hpp"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

void settleStandardStreams() {
    // In this order each stream that is closed is the lowest free descriptor, which open takes.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", O_RDWR);
    }
    // A write to a pipe whose reader has gone then fails, and the stream gives up on its lines.
    std::signal(SIGPIPE, SIG_IGN);
}

bool displayReachable() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "Failed to open X11 display; make sure the DISPLAY environment variable is "
                     "set correctly"
                  << std::endl;
        return false;
    }
    XCloseDisplay(display);
    return true;
}
