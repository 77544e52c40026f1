#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Draws the fight backdrop, assets/arena.png: an open-air ring on an evening.

Run by hand after changing it: /usr/bin/python3 assets/sources/make-arena.py (needs PIL:
Debian's python3-pil, which scripts/lib/setup.sh installs with the test tools).
The output is the same bytes on every run with the same PIL; the only
randomness is a PRNG with a fixed seed.

Layout, top to bottom: dusk sky with a moon and a few stars, floodlight masts,
stands full of crowd silhouettes with hanging banners, the ring ropes in front
of a light barrier wall, and the ring canvas whose top edge (y = 580) is where
the fighters' feet stand. Behind the fighters (y 435..580) every colour is a
muted warm neutral so the blue and red figures, their skin-coloured heads and
fists stay easy to read; the corners where the health bars sit (x 80..380 and
620..920, y 40..65) are plain sky.
"""

import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

WIDTH, HEIGHT = 1000, 700
FLOOR_TOP = 580  # the fighters' feet
BARRIER_TOP = 484  # lighter wall behind the bodies and legs
STANDS_TOP = 228
SEED = 20240601

OUT = Path(__file__).resolve().parent.parent / "arena.png"

# Health bars with a margin; nothing but sky is drawn there.
BAR_ZONES = [(66, 28, 394, 78), (606, 28, 934, 78)]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def vertical_gradient(draw, top, bottom, stops):
    """Fills rows top..bottom-1 through a list of (t, colour) stops."""
    span = max(1, bottom - top - 1)
    for y in range(top, bottom):
        t = (y - top) / span
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                colour = lerp(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
                break
        draw.line([(0, y), (WIDTH - 1, y)], fill=colour)


def vertical_gradient_region(draw, top, bottom, c0, c1):
    """Fills rows top..bottom-1 from c0 to c1."""
    span = max(1, bottom - top - 1)
    for y in range(top, bottom):
        draw.line([(0, y), (WIDTH - 1, y)], fill=lerp(c0, c1, (y - top) / span))


def in_bar_zone(x, y):
    return any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in BAR_ZONES)


def glow(img, centre, radius, colour, strength):
    """Adds a soft round light: a blurred disc blended over the picture."""
    mask = Image.new("L", img.size, 0)
    cx, cy = centre
    ImageDraw.Draw(mask).ellipse(
        [cx - radius, cy - radius, cx + radius, cy + radius], fill=strength
    )
    mask = mask.filter(ImageFilter.GaussianBlur(radius * 0.6))
    img.paste(Image.new("RGB", img.size, colour), (0, 0), mask)


def sky(img, rng):
    draw = ImageDraw.Draw(img)
    vertical_gradient(
        draw,
        0,
        STANDS_TOP + 40,
        [(0.0, (21, 18, 34)), (0.55, (40, 31, 52)), (1.0, (82, 56, 64))],
    )
    # Sparse stars, fainter towards the horizon glow.
    placed = 0
    while placed < 70:
        x, y = rng.randrange(WIDTH), rng.randrange(8, 190)
        if in_bar_zone(x, y) or (440 <= x <= 560 and 40 <= y <= 150):
            continue
        level = rng.randrange(120, 200) - y // 3
        draw.point((x, y), fill=(level, level, level - 8))
        if rng.random() < 0.2:
            draw.point((x + 1, y), fill=(level - 30, level - 30, level - 36))
        placed += 1
    glow(img, (500, 96), 70, (120, 108, 118), 70)
    draw = ImageDraw.Draw(img)
    draw.ellipse([472, 68, 528, 124], fill=(214, 210, 196))
    # A couple of darker patches so the moon does not look like a lamp.
    draw.ellipse([486, 80, 498, 92], fill=(196, 192, 180))
    draw.ellipse([506, 100, 514, 108], fill=(198, 194, 182))


def floodlights(img):
    for mast_x in (34, WIDTH - 34):
        glow(img, (mast_x, 146), 54, (170, 150, 120), 90)
    draw = ImageDraw.Draw(img)
    for mast_x in (34, WIDTH - 34):
        draw.rectangle([mast_x - 4, 150, mast_x + 4, STANDS_TOP + 10], fill=(34, 30, 36))
        # Lattice braces on the mast.
        for y in range(160, STANDS_TOP, 16):
            draw.line([(mast_x - 4, y), (mast_x + 4, y + 16)], fill=(48, 42, 48))
        draw.rectangle([mast_x - 30, 128, mast_x + 30, 152], fill=(40, 36, 42))
        for col in range(4):
            for row in range(2):
                bx = mast_x - 26 + col * 14
                by = 131 + row * 11
                draw.rectangle([bx, by, bx + 10, by + 7], fill=(236, 230, 208))


def stands(img, rng):
    draw = ImageDraw.Draw(img)
    # Stepped tiers, each one a little lighter towards the front.
    tiers = 8
    tier_h = (BARRIER_TOP - STANDS_TOP) // tiers
    for i in range(tiers):
        top = STANDS_TOP + i * tier_h
        shade = lerp((34, 29, 34), (54, 47, 50), i / (tiers - 1))
        draw.rectangle([0, top, WIDTH - 1, top + tier_h - 1], fill=shade)
        draw.line([(0, top), (WIDTH - 1, top)], fill=lerp(shade, (90, 80, 80), 0.35))

    # Crowd silhouettes: heads and shoulders, darker than the tiers.
    for i in range(tiers):
        base = STANDS_TOP + (i + 1) * tier_h - 1
        scale = 0.7 + 0.45 * i / (tiers - 1)
        head_r = 6 * scale
        tone = lerp((22, 19, 24), (30, 26, 30), i / (tiers - 1))
        x = rng.uniform(-8, 8)
        while x < WIDTH + 10:
            x += rng.uniform(15, 23) * scale
            if rng.random() < 0.08:
                continue  # an empty seat
            lift = rng.uniform(0, 4) * scale
            if rng.random() < 0.06:
                lift += 9 * scale  # someone standing up to cheer
            tint = rng.randrange(-4, 8)
            colour = tuple(max(0, c + tint) for c in tone)
            shoulder_w = rng.uniform(8, 11) * scale
            top = base - 14 * scale - lift
            draw.rounded_rectangle(
                [x - shoulder_w, top, x + shoulder_w, base],
                radius=max(2, round(5 * scale)),
                fill=colour,
            )
            hy = top - head_r * 0.9
            draw.ellipse([x - head_r, hy - head_r, x + head_r, hy + head_r], fill=colour)
            if rng.random() < 0.05:
                # A raised arm.
                side = rng.choice((-1, 1))
                ax = x + side * shoulder_w * 0.8
                draw.line(
                    [(ax, top + 2), (ax + side * 3 * scale, hy - 12 * scale)],
                    fill=colour,
                    width=max(2, round(3 * scale)),
                )

    # Railing along the front of the stands.
    draw.rectangle([0, BARRIER_TOP - 10, WIDTH - 1, BARRIER_TOP - 8], fill=(70, 64, 64))
    for x in range(12, WIDTH, 40):
        draw.line([(x, BARRIER_TOP - 8), (x, BARRIER_TOP)], fill=(62, 56, 58), width=2)


def banners(img):
    draw = ImageDraw.Draw(img)
    hangings = [
        (140, (128, 102, 54), (92, 74, 40)),
        (330, (86, 60, 88), (62, 44, 64)),
        (670, (86, 60, 88), (62, 44, 64)),
        (860, (128, 102, 54), (92, 74, 40)),
    ]
    for x, face, trim in hangings:
        top, bottom, half = STANDS_TOP - 2, STANDS_TOP + 78, 24
        draw.rectangle([x - half - 3, top - 3, x + half + 3, top + 2], fill=(60, 54, 56))
        draw.polygon(
            [
                (x - half, top),
                (x + half, top),
                (x + half, bottom),
                (x, bottom - 14),
                (x - half, bottom),
            ],
            fill=face,
        )
        draw.line([(x - half + 5, top + 6), (x - half + 5, bottom - 6)], fill=trim, width=2)
        draw.line([(x + half - 5, top + 6), (x + half - 5, bottom - 6)], fill=trim, width=2)
        # A plain emblem: two crossed bars inside a ring.
        draw.ellipse([x - 12, top + 18, x + 12, top + 42], outline=trim, width=3)
        draw.line([(x - 8, top + 22), (x + 8, top + 38)], fill=trim, width=3)
        draw.line([(x + 8, top + 22), (x - 8, top + 38)], fill=trim, width=3)


def barrier(img):
    draw = ImageDraw.Draw(img)
    vertical_gradient_region(draw, BARRIER_TOP, FLOOR_TOP, (116, 107, 97), (98, 90, 82))
    draw.rectangle([0, BARRIER_TOP, WIDTH - 1, BARRIER_TOP + 3], fill=(146, 136, 122))
    for x in range(125, WIDTH, 250):
        draw.line([(x, BARRIER_TOP + 4), (x, FLOOR_TOP - 1)], fill=(90, 83, 76), width=2)


def ring(img):
    draw = ImageDraw.Draw(img)
    post_top = 438
    # Corner posts, half out of the picture at each side.
    for x0, x1 in ((0, 14), (WIDTH - 15, WIDTH - 1)):
        draw.rectangle([x0, post_top, x1, FLOOR_TOP + 8], fill=(58, 55, 58))
        hx = x0 + 3 if x0 > 0 else x1 - 5
        draw.line([(hx, post_top + 2), (hx, FLOOR_TOP + 6)], fill=(86, 82, 84), width=2)
    # Three ropes at 40 px steps above the canvas, with a shadow line under each.
    for y in (FLOOR_TOP - 120, FLOOR_TOP - 80, FLOOR_TOP - 40):
        draw.rectangle([0, y - 2, WIDTH - 1, y + 2], fill=(150, 142, 132))
        draw.line([(0, y + 3), (WIDTH - 1, y + 3)], fill=(70, 64, 62))
        draw.line([(0, y - 2), (WIDTH - 1, y - 2)], fill=(170, 162, 150))
        for x0, x1 in ((0, 18), (WIDTH - 19, WIDTH - 1)):
            draw.rounded_rectangle([x0, y - 7, x1, y + 7], radius=4, fill=(74, 70, 72))

    # Canvas: a light floor with a soft centre emblem, then the apron and skirt.
    apron = FLOOR_TOP + 62
    vertical_gradient_region(draw, FLOOR_TOP, apron, (166, 159, 147), (138, 132, 122))
    draw.line([(0, FLOOR_TOP), (WIDTH - 1, FLOOR_TOP)], fill=(96, 90, 84))
    draw.ellipse([380, FLOOR_TOP + 12, 620, FLOOR_TOP + 52], outline=(146, 139, 128), width=3)
    draw.ellipse([440, FLOOR_TOP + 22, 560, FLOOR_TOP + 42], outline=(150, 143, 132), width=2)
    draw.rectangle([0, apron, WIDTH - 1, apron + 7], fill=(92, 86, 82))
    draw.line([(0, apron), (WIDTH - 1, apron)], fill=(160, 152, 140))
    vertical_gradient_region(draw, apron + 8, HEIGHT, (44, 39, 44), (26, 23, 27))
    for x in range(20, WIDTH, 46):
        draw.line([(x, apron + 10), (x, HEIGHT - 1)], fill=(36, 32, 37), width=2)


def main():
    rng = random.Random(SEED)
    img = Image.new("RGB", (WIDTH, HEIGHT))
    sky(img, rng)
    floodlights(img)
    stands(img, rng)
    banners(img)
    barrier(img)
    ring(img)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    img.save(OUT, format="PNG", optimize=True)
    print(f"wrote {OUT} ({WIDTH} x {HEIGHT})")


if __name__ == "__main__":
    main()
