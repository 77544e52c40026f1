// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <vector>

// A decoded picture: 8-bit red, green, blue and alpha, row after row from the top.
struct Picture {
    sf::Vector2u size;
    std::vector<std::uint8_t> pixels;
};

// What each decoder (JpegDecoding.hpp, PngDecoding.hpp, WholePictureDecoding.hpp) returns: the
// picture read from the start of its `file`, reduced so that its shorter side has at most
// `shortSide` pixels (see reducedSize), or none when it can't be decoded within the limits of
// PictureLimits.hpp. None prints a word.

// The size that a picture of `size` takes once reduced so that its shorter side is at most
// `shortSide` pixels, its proportions kept; a picture that small already keeps its size.
sf::Vector2u reducedSize(sf::Vector2u size, unsigned shortSide);

// Reduces a picture as its rows arrive, top to bottom, with an area filter: each pixel of the
// result is the mean of the part of the picture it covers, weighted by alpha, so that no colour
// bleeds out of transparent pixels. Holds two rows of sums, never the whole picture.
class AreaReduction {
public:
    AreaReduction(sf::Vector2u from, sf::Vector2u to);

    // The next row of the picture: `from.x` RGBA pixels.
    void addRow(const std::uint8_t* pixels);
    bool complete() const { return rowsAdded == from.y; }
    // The reduced picture, once every row has been added.
    Picture finish();

private:
    // Where a column of the picture falls in the result: a column of the picture is `to.x` wide
    // and one of the result `from.x`, so a column of the picture falls in one or two of them.
    struct Share {
        unsigned column;     // the first column of the result it falls in
        std::uint64_t first; // its width there; the rest falls in the next column
    };
    void addSums(std::uint64_t weight);
    void emitRow();

    sf::Vector2u from;
    sf::Vector2u to;
    std::vector<Share> shares;
    // For each column of the result, where the run of the picture's columns wholly in it ends.
    std::vector<unsigned> runEnds;
    // Alpha times red, green and blue, and alpha, summed for each column of the result: across
    // the current row, and down the rows of the result's current row.
    std::vector<std::uint64_t> rowSums;
    std::vector<std::uint64_t> sums;
    Picture result;
    unsigned rowsAdded = 0;
    unsigned rowsEmitted = 0;
};

// A whole picture of `size` RGBA pixels, reduced as AreaReduction does.
Picture reduceWholePicture(const std::uint8_t* pixels, sf::Vector2u size, unsigned shortSide);
