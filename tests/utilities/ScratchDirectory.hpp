// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string_view>

// The game opens its assets relative to the working directory, so a case that loads them runs
// in a directory of its own, removed afterwards: with an empty assets/, a copy of the game's
// assets, or none. Files a case makes for the game to open go there too.
class ScratchDirectory {
public:
    enum class Assets { Empty, Copied, Missing };

    explicit ScratchDirectory(Assets assets);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return folder; }
    // Writes `bytes` to the file at `name` within the directory; returns its full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};
