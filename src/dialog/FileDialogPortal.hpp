// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// The desktop portal's file chooser, which shows KDE Plasma's own open-file dialog there: asked
// over the session bus by the dialog program, never by the game.
#pragma once

#include <string>

enum class PortalOutcome {
    // A file was chosen: its path is in the answer.
    Chosen,
    // The player cancelled, or the dialog was closed from outside.
    Cancelled,
    // No dialog was shown, or the portal failed: the program shows GTK's dialog instead.
    Unavailable,
};

struct PortalAnswer {
    PortalOutcome outcome = PortalOutcome::Unavailable;
    std::string path;
};

// On KDE Plasma, where a desktop portal serves a file chooser, asks it for an existing file in a
// modal dialog titled `title` that belongs to the game's X window `gameWindow`, offering the
// picture filter first and preselected, then all files. Everywhere else it asks nothing and
// gives `Unavailable`.
PortalAnswer chooseThroughPortal(unsigned long gameWindow, const char* title);
