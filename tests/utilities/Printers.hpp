// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Angle.hpp>
#include <SFML/System/Vector2.hpp>
#include <ostream>

// How GoogleTest shows the SFML values the tests compare: found by argument-dependent lookup, so
// a failed EXPECT_EQ names colours and points instead of dumping their bytes.
namespace sf {

void PrintTo(Color colour, std::ostream* out);
void PrintTo(Angle angle, std::ostream* out);

template <typename T> void PrintTo(const Vector2<T>& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ')';
}

template <typename T> void PrintTo(const Rect<T>& rect, std::ostream* out) {
    *out << "{position ";
    PrintTo(rect.position, out);
    *out << ", size ";
    PrintTo(rect.size, out);
    *out << '}';
}

} // namespace sf
