// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

inline constexpr unsigned WindowWidth = 1000;
inline constexpr unsigned WindowHeight = 700;
inline constexpr unsigned WindowBitsPerPixel = 32;
inline constexpr unsigned FrameRateLimit = 60;
inline constexpr const char* WindowTitle = "Punching Game";
