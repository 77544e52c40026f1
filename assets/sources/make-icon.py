#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Draws the game's icon: a blue glove and a red glove meeting in a burst, on a dark rounded tile.
It is drawn anew for each size that desktops and Windows show, so that the small ones stay
legible: from 48 pixels down, the outlines are at least a pixel wide and the burst has no core;
from 32 down, the gloves and the burst are larger, without their highlights, thumbs and cuff
bands. It writes
- assets/icons/punching-game-NN.png, one for each of SIZES, NN pixels square: the desktop's icon
  theme gets each, and the window carries them all;
- assets/punching-game.ico, the Windows executable's icon: the sizes of ICO_SIZES as bitmaps of
  the same pixels as those PNGs, and the 256-pixel PNG itself.

Run by hand after changing it: /usr/bin/python3 assets/sources/make-icon.py (needs PIL). Each size
is drawn four times larger and scaled down, which smooths its edges; the output is the same bytes
on every run with the same PIL.
"""

import io
import math
import struct
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = 256  # the drawing's units: every coordinate below is in pixels of the 256 one
SCALE = 4  # each size drawn four times larger, then scaled down
ASSETS = Path(__file__).resolve().parent.parent
OUT = ASSETS / "icons"
ICO_OUT = ASSETS / "punching-game.ico"
# The sizes that desktops' icon themes hold (hicolor's usual ones), up to the drawing's own.
SIZES = (16, 24, 32, 48, 64, 128, SIZE)
# What Windows shows in Explorer, the taskbar, the title bar and at the common DPI scalings.
ICO_SIZES = (16, 24, 32, 48, 64)

# The fighters' colours, as in the game.
BLUE = (30, 110, 220)
DARK_BLUE = (50, 50, 120)
RED = (220, 50, 50)
DARK_RED = (120, 30, 30)
TILE_TOP = (42, 40, 58)
TILE_BOTTOM = (18, 18, 26)
BURST = (255, 214, 72)
BURST_CORE = (255, 246, 200)
CUFF = (235, 232, 224)
CUFF_SHADE = (190, 186, 178)


class Pen:
    """Turns the drawing's units into the pixels of one size drawn SCALE times larger, and says
    how much detail that size has room for."""

    def __init__(self, size):
        self.factor = size * SCALE / SIZE
        # One pixel of the finished icon, in the drawing's units.
        self.pixel = SIZE / size
        self.fine = size >= 64
        self.detailed = size >= 48
        # From 32 pixels down the gloves and the burst are drawn larger around the tile's middle.
        self.zoom = 1.0 if self.detailed else 1.2

    def __call__(self, *values):
        return [v * self.factor for v in values]

    def length(self, units):
        """A radius or a stroke's width, in whole pixels of the drawing."""
        return round(units * self.factor)

    def zoomed(self, x, y):
        return (128 + (x - 128) * self.zoom, 118 + (y - 118) * self.zoom)

    def line(self, units):
        """A stroke's width: `units`, yet from 48 pixels down never narrower than a pixel of the
        finished icon."""
        return self.length(units if self.fine else max(units, self.pixel))


def tile(img, pen):
    """A rounded square with a vertical gradient, transparent outside."""
    gradient = Image.new("RGBA", img.size)
    draw = ImageDraw.Draw(gradient)
    height = img.size[1]
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(TILE_TOP, TILE_BOTTOM))
        draw.line([(0, y), (img.size[0] - 1, y)], fill=colour + (255,))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(pen(8, 8, 247, 247), radius=pen.length(44), fill=255)
    img.paste(gradient, (0, 0), mask)


def burst(draw, pen, centre, outer, inner, points, colour):
    """A star of `points` spikes around `centre`."""
    cx, cy = centre
    corners = []
    for i in range(points * 2):
        radius = (outer if i % 2 == 0 else inner) * pen.zoom
        angle = math.pi * i / points - math.pi / 2
        corners.append(tuple(pen(cx + radius * math.cos(angle), cy + radius * math.sin(angle))))
    draw.polygon(corners, fill=colour)


def glove(draw, pen, facing, colour, shade, top):
    """A boxing glove seen from the side, knuckles towards the middle; facing is +1 (from the
    left) or -1 (from the right, drawn mirrored around x = 128)."""

    def box(x0, y0, x1, y1):
        x0, y0 = pen.zoomed(x0, y0)
        x1, y1 = pen.zoomed(x1, y1)
        if facing < 0:
            x0, x1 = SIZE - x1, SIZE - x0
        # Inside the tile, whatever the zoom.
        return pen(max(x0, 12), y0, min(x1, SIZE - 12), y1)

    light = tuple(min(255, c + 45) for c in colour)
    # Cuff behind the fist, with its band where there is room for it.
    draw.rounded_rectangle(box(18, top + 24, 62, top + 76), radius=pen.length(10 * pen.zoom),
                           fill=CUFF)
    if pen.detailed:
        draw.rectangle(box(30, top + 24, 38, top + 76), fill=CUFF_SHADE)
    # The fist, its highlight, and the thumb along its top.
    draw.rounded_rectangle(box(44, top, 122, top + 96), radius=pen.length(40 * pen.zoom),
                           fill=colour, outline=shade, width=pen.line(4))
    if pen.detailed:
        draw.ellipse(box(70, top + 10, 112, top + 40), fill=light)
        draw.rounded_rectangle(box(50, top + 50, 100, top + 72), radius=pen.length(11),
                               fill=colour, outline=shade, width=pen.line(3))


def icon(size):
    """The icon drawn for `size` pixels square."""
    pen = Pen(size)
    img = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    tile(img, pen)
    draw = ImageDraw.Draw(img)
    if pen.detailed:
        burst(draw, pen, (128, 118), 62, 30, 9, BURST)
    else:
        burst(draw, pen, (128, 118), 66, 28, 7, BURST)
    if pen.fine:
        burst(draw, pen, (128, 118), 36, 18, 9, BURST_CORE)
    glove(draw, pen, +1, BLUE, DARK_BLUE, 58)
    glove(draw, pen, -1, RED, DARK_RED, 90)
    return img.resize((size, size), Image.LANCZOS)


def icon_bitmap(img):
    """An icon image in Windows' bitmap form: a 32-bit BITMAPINFOHEADER DIB with alpha, rows bottom
    up, of twice the height for the AND mask that follows it (1 bit a pixel, rows padded to 32
    bits, set where the picture is transparent)."""
    width, height = img.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rgba = img.tobytes()
    colour = bytearray()
    mask = bytearray()
    mask_row = (width + 31) // 32 * 4
    for y in reversed(range(height)):
        row = rgba[y * width * 4:(y + 1) * width * 4]
        bits = bytearray(mask_row)
        for x in range(width):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def write_ico(path, images):
    """An .ico of (size, data) entries; data is a bitmap (icon_bitmap) or a PNG file."""
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in images:
        # A size of 256 is written as 0.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data),
                                 offset)
        offset += len(data)
    path.write_bytes(directory + b"".join(data for _, data in images))


def png_bytes(img):
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=True)
    return out.getvalue()


def main():
    OUT.mkdir(exist_ok=True)
    pngs = {size: png_bytes(icon(size)) for size in SIZES}
    for size, png in pngs.items():
        (OUT / f"punching-game-{size}.png").write_bytes(png)
    print(f"wrote {OUT}/punching-game-NN.png ({', '.join(map(str, SIZES))} px)")
    images = [(size, icon_bitmap(Image.open(io.BytesIO(pngs[size])))) for size in ICO_SIZES]
    write_ico(ICO_OUT, images + [(SIZE, pngs[SIZE])])
    print(f"wrote {ICO_OUT} ({', '.join(map(str, ICO_SIZES + (SIZE,)))} px)")


if __name__ == "__main__":
    main()
