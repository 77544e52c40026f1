// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/System/Err.hpp>
#include <streambuf>

// Holds the library's error reports back for as long as it lives: around the loads after which
// the game prints its own line, or says nothing, as for a player's picture. Whatever else the
// library reports, a fatal error above all, reaches standard error.
class MutedLibraryReports {
public:
    MutedLibraryReports() : stream(sf::err().rdbuf(nullptr)) {}
    ~MutedLibraryReports() { sf::err().rdbuf(stream); }
    MutedLibraryReports(const MutedLibraryReports&) = delete;
    MutedLibraryReports& operator=(const MutedLibraryReports&) = delete;

private:
    std::streambuf* stream;
};
