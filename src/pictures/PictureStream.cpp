// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureStream.hpp"

// The count can fall short of the request: asked for 128 bytes with 50 left, it returns 50.
int readPictureStream(void* user, char* data, int size) {
    auto& file = *static_cast<std::istream*>(user);
    file.read(data, size);
    return static_cast<int>(file.gcount());
}

// The seek is relative, so a negative size steps back over bytes already read.
void skipPictureStream(void* user, int size) {
    static_cast<std::istream*>(user)->seekg(size, std::ios_base::cur);
}

int pictureStreamAtEnd(void* user) {
    return static_cast<std::istream*>(user)->peek() == std::istream::traits_type::eof() ? 1 : 0;
}
