// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>

// What decoding one picture may take. A file past any of these is passed over like a picture
// that can't be used, before its decoder spends the time or the memory.
// The most pixels a picture may have: a picture 16384 pixels a side, the largest texture most
// graphics drivers take.
inline constexpr std::uint64_t MaxPicturePixels = std::uint64_t{16384} * 16384;
// The most bytes a decoder may hold at once: for the formats decoded whole, the file and its
// pixels; for a progressive JPEG, its coefficients, enough for a 48-megapixel progressive phone
// photo.
inline constexpr std::size_t MaxDecoderBytes = std::size_t{160} << 20;
// The formats decoded whole cost up to some 30 ns a pixel (run-length coded TGA and PSD): at most
// 16 megapixels of them.
inline constexpr std::uint64_t MaxWholePicturePixels = std::uint64_t{16} << 20;
// Photos have 1 to 20 scans; every further scan of a progressive file is one more pass over all
// of its coefficients, some 15 ms at the coefficient budget above.
inline constexpr int MaxJpegScans = 32;
// The most bytes libjpeg may take from a file without getting on with the picture (from the start
// to the first scan, or from one row of blocks or scan to the next): a photo's header, with its
// profiles, thumbnails and depth map, takes some megabytes, a row of blocks of the largest
// picture one or two. Reading them all takes some 50 ms.
inline constexpr std::size_t MaxJpegBytesWithoutProgress = std::size_t{32} << 20;
// A PNG costs time for every pixel and every byte its rows inflate to, and it can pack a gigabyte
// of rows into a megabyte: at most 64 megapixels, and 256 MiB of rows, some half a second.
inline constexpr std::uint64_t MaxPngPixels = std::uint64_t{64} << 20;
inline constexpr std::uint64_t MaxPngRowBytes = std::uint64_t{256} << 20;
// Of a PNG no more is read than twice the bytes of its rows, more than their data takes even
// stored without compression in small chunks, and this many bytes besides: far more than the
// other chunks of a photo take. Whatever follows, however long, holds no picture to show, and the
// file is passed over.
inline constexpr std::uint64_t MaxPngBytesBesideRows = std::uint64_t{32} << 20;
