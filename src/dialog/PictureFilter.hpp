// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

// The filters of the Linux dialogs, GTK's and the portal's, named and matched alike.
#pragma once

#include <array>
#include <cctype>
#include <string>

constexpr const char* PictureFilterName = "Image Files";
constexpr const char* AllFilesFilterName = "All Files";
constexpr std::array<const char*, 4> PictureSuffixes{"png", "jpg", "jpeg", "bmp"};

// Case-insensitive like the Windows dialog: "*.[pP][nN][gG]" for ".png".
inline std::string caseInsensitivePattern(const char* suffix) {
    std::string pattern = "*.";
    for (const char* c = suffix; *c != '\0'; ++c) {
        const auto letter = static_cast<unsigned char>(*c);
        pattern += '[';
        pattern += static_cast<char>(std::tolower(letter));
        pattern += static_cast<char>(std::toupper(letter));
        pattern += ']';
    }
    return pattern;
}
