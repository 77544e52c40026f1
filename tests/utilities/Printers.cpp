// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/Printers.hpp"

namespace sf {

// Widening to int prints the 8-bit channels as numbers, not characters.
void PrintTo(Color colour, std::ostream* out) {
    *out << '(' << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", "
         << int{colour.a} << ')';
}

void PrintTo(Angle angle, std::ostream* out) {
    *out << angle.asDegrees() << " degrees";
}

} // namespace sf
