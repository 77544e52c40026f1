#!/usr/bin/env python3
"""Draws the game's icon: a blue glove and a red glove meeting in a burst, on a dark rounded tile.
It writes assets/punching-game.png (256 x 256, the desktop's icon) and assets/punching-game.ico
(the Windows executable's icon: 16, 24, 32, 48, 64 and 256 pixels, the last one the same PNG).

Run by hand after changing it: /usr/bin/python3 assets/sources/make-icon.py (needs PIL). The picture is
drawn four times larger than 256 pixels and scaled down to each size, which smooths its edges;
the output is the same bytes on every run with the same PIL.
"""

import io
import math
import struct
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = 256
SCALE = 4  # drawn at 1024 x 1024, then scaled down
ASSETS = Path(__file__).resolve().parent.parent
OUT = ASSETS / "punching-game.png"
ICO_OUT = ASSETS / "punching-game.ico"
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


def s(*values):
    """Icon pixels to drawing pixels."""
    return [v * SCALE for v in values]


def tile(img):
    """A rounded square with a vertical gradient, transparent outside."""
    gradient = Image.new("RGBA", img.size)
    draw = ImageDraw.Draw(gradient)
    height = img.size[1]
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(TILE_TOP, TILE_BOTTOM))
        draw.line([(0, y), (img.size[0] - 1, y)], fill=colour + (255,))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(s(8, 8, 247, 247), radius=44 * SCALE, fill=255)
    img.paste(gradient, (0, 0), mask)


def burst(draw, centre, outer, inner, points, colour):
    """A star of `points` spikes around `centre`."""
    cx, cy = centre
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    draw.polygon([(x * SCALE, y * SCALE) for x, y in corners], fill=colour)


def glove(draw, facing, colour, shade, top):
    """A boxing glove seen from the side, knuckles towards the middle; facing is +1 (from the
    left) or -1 (from the right, drawn mirrored around x = 128)."""

    def box(x0, y0, x1, y1):
        if facing < 0:
            x0, x1 = SIZE - x1, SIZE - x0
        return s(x0, y0, x1, y1)

    light = tuple(min(255, c + 45) for c in colour)
    # Cuff behind the fist, with its band.
    draw.rounded_rectangle(box(18, top + 24, 62, top + 76), radius=10 * SCALE, fill=CUFF)
    draw.rectangle(box(30, top + 24, 38, top + 76), fill=CUFF_SHADE)
    # The fist, its highlight, and the thumb along its top.
    draw.rounded_rectangle(box(44, top, 122, top + 96), radius=40 * SCALE, fill=colour,
                           outline=shade, width=4 * SCALE)
    draw.ellipse(box(70, top + 10, 112, top + 40), fill=light)
    draw.rounded_rectangle(box(50, top + 50, 100, top + 72), radius=11 * SCALE, fill=colour,
                           outline=shade, width=3 * SCALE)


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


def main():
    img = Image.new("RGBA", (SIZE * SCALE, SIZE * SCALE), (0, 0, 0, 0))
    tile(img)
    draw = ImageDraw.Draw(img)
    burst(draw, (128, 118), 62, 30, 9, BURST)
    burst(draw, (128, 118), 36, 18, 9, BURST_CORE)
    glove(draw, +1, BLUE, DARK_BLUE, 58)
    glove(draw, -1, RED, DARK_RED, 90)
    png = io.BytesIO()
    img.resize((SIZE, SIZE), Image.LANCZOS).save(png, format="PNG", optimize=True)
    ASSETS.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png.getvalue())
    print(f"wrote {OUT} ({SIZE} x {SIZE})")
    # Each size scaled from the large drawing, not from the 256 one; the 256 one is the PNG.
    images = [(size, icon_bitmap(img.resize((size, size), Image.LANCZOS))) for size in ICO_SIZES]
    write_ico(ICO_OUT, images + [(SIZE, png.getvalue())])
    print(f"wrote {ICO_OUT} ({', '.join(map(str, ICO_SIZES + (SIZE,)))} px)")


if __name__ == "__main__":
    main()
