# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Pictures the tests make for players to choose, in colours that the screens never show."""

from PIL import Image, ImageDraw

MARGIN = (255, 0, 255)
TEAL = (0, 200, 200)
YELLOW = (250, 210, 40)
MAGENTA = (200, 30, 160)


def picture(size, centre, margin=(0, 0, 0)):
    """A Pillow picture whose centred square is `centre` and whose margins are `margin`."""
    width, height = size
    side = min(width, height)
    image = Image.new("RGB", size, margin)
    left, top = (width - side) // 2, (height - side) // 2
    image.paste(centre, (left, top, left + side, top + side))
    return image


def make_picture(path, size, centre, margin=MARGIN, face=False):
    """`picture` saved at `path`; a face drawn on the square keeps clear of the points that the
    tests look at."""
    width, height = size
    side = min(width, height)
    left, top = (width - side) // 2, (height - side) // 2
    image = picture(size, centre, margin)
    if face:
        draw = ImageDraw.Draw(image)
        dark = (20, 20, 40)
        for eye_x in (0.32, 0.68):
            cx, cy, r = left + eye_x * side, top + 0.35 * side, 0.06 * side
            draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=dark)
        draw.rectangle((left + 0.3 * side, top + 0.68 * side, left + 0.7 * side,
                        top + 0.74 * side), fill=dark)
    image.save(path)
    return path


def make_picture_as(path, size, centre, file_format):
    """`picture` with dark margins, saved in `file_format` whatever the name says."""
    options = {"quality": 95} if file_format == "JPEG" else {}
    picture(size, centre).save(path, format=file_format, **options)
    return path


def write_bytes(path, data):
    """A file of exactly `data`, for what no picture library writes."""
    with open(path, "wb") as f:
        f.write(data)
    return path


def plain_picture(path, size, colour):
    Image.new("RGB", size, colour).save(path)
    return path


def coloured(points, colour):
    """The pixels a test expects: each of `points` in `colour`."""
    return {point: colour for point in points}
