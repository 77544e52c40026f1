// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <system_error>

// Whether `path` names a regular file, through any symbolic links: only such a file is worth
// opening to load. Opening a named pipe waits for a writer that may never come, and a device
// may never end.
inline bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
