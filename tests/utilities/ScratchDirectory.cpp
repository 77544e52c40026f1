// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/ScratchDirectory.hpp"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A name no other case, nor another run beside this one, is using.
fs::path newFolder() {
    std::random_device random;
    for (;;) {
        fs::path folder =
            fs::temp_directory_path() / ("punching-game-test-" + std::to_string(random()));
        // False means that the name is taken, so another is tried; other failures throw.
        if (fs::create_directory(folder))
            return folder;
    }
}

} // namespace

ScratchDirectory::ScratchDirectory(Assets assets)
    : previous(fs::current_path()), folder(newFolder()) {
    // Missing matches neither branch and leaves the folder without assets.
    if (assets == Assets::Empty)
        fs::create_directory(folder / "assets");
    else if (assets == Assets::Copied)
        fs::copy(PUNCHING_GAME_ASSETS, folder / "assets", fs::copy_options::recursive);
    // Comes after the copy, so that a relative source path still resolves against the old
    // directory.
    fs::current_path(folder);
}

ScratchDirectory::~ScratchDirectory() {
    // Leaves the folder first, as some systems refuse to remove the working directory.
    fs::current_path(previous);
    // With an error code, remove_all reports a failure here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

fs::path ScratchDirectory::write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = folder / name;
    // The temporary stream closes as the statement ends, so the bytes are flushed before the path
    // is returned.
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}
