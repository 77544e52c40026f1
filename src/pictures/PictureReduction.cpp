// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "pictures/PictureReduction.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

// Shrinks RGBA pictures by averaging the area each result pixel covers. reducedSize keeps the
// proportions, rounding to nearest: 4000 by 3000 with a short side of 1000 becomes 1333 by 1000.
// AreaReduction is built with both sizes, takes the source rows from top to bottom through addRow,
// and writes a result row whenever one is filled; finish then moves the result out, so it comes
// last and once. Weights are whole numbers, so nothing is rounded before emitRow.
// reduceWholePicture runs these steps on pixels already in memory.
sf::Vector2u reducedSize(sf::Vector2u size, unsigned shortSide) {
    const std::uint64_t shorter = std::min(size.x, size.y);
    if (shorter <= shortSide)
        return size;
    const auto scaled = [&](std::uint64_t side) {
        return static_cast<unsigned>(
            std::max<std::uint64_t>(1, (side * shortSide + shorter / 2) / shorter));
    };
    return {scaled(size.x), scaled(size.y)};
}

// Lengths are measured so that a source pixel is `to.x` wide and a result column `from.x`. `first`
// is the part of a pixel that falls in its leftmost column. From 5 pixels to 2, the parts are 2,
// 2, 1, 2, 2: the third pixel is split evenly between both columns. The result must not be larger
// than the source, or a pixel could span more than two columns.
AreaReduction::AreaReduction(sf::Vector2u from, sf::Vector2u to)
    : from(from), to(to), rowSums(std::size_t{4} * to.x), sums(std::size_t{4} * to.x) {
    result.size = to;
    result.pixels.resize(std::size_t{4} * to.x * to.y);
    shares.reserve(from.x);
    for (std::uint64_t x = 0; x < from.x; ++x) {
        const std::uint64_t start = x * to.x;
        const auto column = static_cast<unsigned>(start / from.x);
        const std::uint64_t boundary = (std::uint64_t{column} + 1) * from.x;
        shares.push_back({column, std::min<std::uint64_t>(to.x, boundary - start)});
    }
    // One past the last pixel wholly inside each column: 2 and 5 in the case of 5 pixels to 2.
    runEnds.resize(to.x);
    for (unsigned x = 0; x < from.x; ++x)
        if (shares[x].first == to.x)
            runEnds[shares[x].column] = x + 1;
}

void AreaReduction::addRow(const std::uint8_t* pixels) {
    if (complete())
        return;
    // Copying also keeps the colour of fully transparent pixels, which averaging would turn to
    // black.
    if (from == to) {
        std::memcpy(result.pixels.data() + std::size_t{4} * to.x * rowsAdded, pixels,
                    std::size_t{4} * to.x);
        ++rowsAdded;
        return;
    }

    std::fill(rowSums.begin(), rowSums.end(), 0);
    for (unsigned x = 0; x < from.x;) {
        const Share share = shares[x];
        std::uint64_t* sum = rowSums.data() + std::size_t{4} * share.column;
        if (share.first == to.x) {
            // A run of pixels wholly in one column of the result, summed before they are weighted.
            std::uint64_t red = 0;
            std::uint64_t green = 0;
            std::uint64_t blue = 0;
            std::uint64_t alpha = 0;
            const std::uint8_t* pixel = pixels + std::size_t{4} * x;
            const std::uint8_t* end = pixels + std::size_t{4} * runEnds[share.column];
            for (; pixel != end; pixel += 4) {
                // Colours are weighted by alpha, so that transparent pixels do not tint their
                // neighbours.
                const unsigned a = pixel[3];
                red += pixel[0] * a;
                green += pixel[1] * a;
                blue += pixel[2] * a;
                alpha += a;
            }
            x = runEnds[share.column];
            sum[0] += red * to.x;
            sum[1] += green * to.x;
            sum[2] += blue * to.x;
            sum[3] += alpha * to.x;
            continue;
        }
        // A pixel on the border of two columns of the result.
        const std::uint8_t* pixel = pixels + std::size_t{4} * x;
        const std::uint64_t alpha = pixel[3];
        const std::uint64_t values[4] = {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha,
                                         alpha};
        const std::uint64_t rest = to.x - share.first;
        for (int channel = 0; channel < 4; ++channel) {
            sum[channel] += values[channel] * share.first;
            // The next column exists: the last source pixel ends exactly on the result's right
            // edge, so it is never split.
            sum[4 + channel] += values[channel] * rest;
        }
        ++x;
    }

    // The row is `to.y` high, one of the result `from.y`.
    const std::uint64_t start = std::uint64_t{rowsAdded} * to.y;
    const std::uint64_t end = start + to.y;
    // From 5 rows to 2, the third row spans 4 to 6 across the boundary at 5: one unit completes
    // the first result row, which is emitted, and one starts the second. A row ending on the
    // boundary leaves nothing over.
    const std::uint64_t boundary = (std::uint64_t{rowsEmitted} + 1) * from.y;
    if (end < boundary) {
        addSums(to.y);
    } else {
        addSums(boundary - start);
        emitRow();
        if (end > boundary)
            addSums(end - boundary);
    }
    ++rowsAdded;
}

void AreaReduction::addSums(std::uint64_t weight) {
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] += rowSums[i] * weight;
}

void AreaReduction::emitRow() {
    // The weights of a result pixel add up to this area. Alpha is divided by it, but colour by the
    // summed alpha, which undoes the weighting: half opaque red and half transparent gives red 255
    // at alpha 128.
    const std::uint64_t area = std::uint64_t{from.x} * from.y;
    std::uint8_t* out = result.pixels.data() + std::size_t{4} * to.x * rowsEmitted;
    for (unsigned x = 0; x < to.x; ++x) {
        const std::uint64_t* sum = sums.data() + std::size_t{4} * x;
        const std::uint64_t alpha = sum[3];
        for (int channel = 0; channel < 3; ++channel)
            out[channel] =
                alpha == 0 ? 0 : static_cast<std::uint8_t>((sum[channel] + alpha / 2) / alpha);
        out[3] = static_cast<std::uint8_t>((alpha + area / 2) / area);
        out += 4;
    }
    // Cleared before addRow adds the rest of a split row, which belongs to the next result row.
    std::fill(sums.begin(), sums.end(), 0);
    ++rowsEmitted;
}

Picture AreaReduction::finish() {
    return std::move(result);
}

Picture reduceWholePicture(const std::uint8_t* pixels, sf::Vector2u size, unsigned shortSide) {
    AreaReduction reduction(size, reducedSize(size, shortSide));
    for (unsigned y = 0; y < size.y; ++y)
        reduction.addRow(pixels + std::size_t{4} * size.x * y);
    return reduction.finish();
}
