// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <istream>

// stb_image's reading callbacks, reading the game's own stream. At the file's end, or once a
// read or a seek has failed, the stream answers that it is at its end, so stb's scans always
// stop.
int readPictureStream(void* user, char* data, int size);
void skipPictureStream(void* user, int size);
int pictureStreamAtEnd(void* user);
