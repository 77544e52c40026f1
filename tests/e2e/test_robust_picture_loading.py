"""Pictures that could freeze the game, swallow its memory or end it, picked in the real dialog.

Every input is made here: cut and oversized files as the few bytes of their headers, good pictures
with Pillow. Whatever the file, the character select screen must go on answering, the game's peak
memory must stay near its usual figure, and a picture that loads must show in its own colours.
"""

import os
import resource
import struct
import zlib

from PIL import Image

from e2e.layout import CHOOSE_P1, CHOOSE_P2, LEFT_PREVIEW, RIGHT_PREVIEW, SKIN
from e2e.picture_cases import PictureTestCase
from e2e.pictures import (MAGENTA, TEAL, YELLOW, coloured, make_picture, make_picture_as, picture,
                          write_bytes)
from e2e.processes import status_figure

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows")

# The start of a JPEG and of its first segment, whose length runs past the file's end.
CUT_JPEG = b"\xff\xd8\xff\xe0\x00\x23"

# Llvmpipe, the GL driver under Xvfb, takes textures of at most 16384 pixels a side.
MAX_SIDE = 16384
TOO_BIG = (23170, 23170)  # 2.1 GB of pixels


def be16(v):
    return struct.pack(">H", v)


def be32(v):
    return struct.pack(">I", v)


def le16(v):
    return struct.pack("<H", v)


def le32(v):
    return struct.pack("<I", v)


# Headers that declare a picture of the given size, with no pixels after them.
HEADERS = {
    "BMP": lambda w, h: (b"BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(w) + le32(h)
                         + le16(1) + le16(24) + bytes(24)),
    "GIF": lambda w, h: b"GIF89a" + le16(w) + le16(h) + bytes(3),
    "TGA": lambda w, h: b"\0\0\2" + bytes(9) + le16(w) + le16(h) + b"\x18\x20",
    "PSD": lambda w, h: (b"8BPS" + be16(1) + bytes(6) + be16(3) + be32(h) + be32(w) + be16(8)
                         + be16(3)),
    "QOI": lambda w, h: b"qoif" + be32(w) + be32(h) + b"\4\1",
    "HDR": lambda w, h: b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (h, w),
    # Magic, comment, "PICT", size, ratio and fields, one packet of uncompressed 8-bit RGB.
    "PIC": lambda w, h: (b"\x53\x80\xf6\x34" + bytes(84) + b"PICT" + be16(w) + be16(h)
                         + bytes(8) + b"\0\x08\0\xe0" + bytes(8)),
    "PNM": lambda w, h: b"P6\n%d %d\n255\n" % (w, h),
    "JPEG": lambda w, h: (b"\xff\xd8\xff\xc0\x00\x11\x08" + be16(h) + be16(w)
                          + b"\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00"),
    "PNG": lambda w, h: (b"\x89PNG\r\n\x1a\n" + be32(13) + b"IHDR" + be32(w) + be32(h)
                         + b"\x08\x02\0\0\0" + be32(0) + be32(0) + b"IDAT" + be32(0)),
}
# stb refuses a PIC of more than 2^28 pixels by itself; this one it would decode.
DECLARED = {name: TOO_BIG for name in HEADERS}
DECLARED["PIC"] = (MAX_SIDE + 1, 16000)


def peak_memory(pid):
    return status_figure(pid, "VmHWM")


def interlaced_png(path, image):
    """`image` (RGB) saved as an Adam7-interlaced 8-bit PNG, which Pillow does not write."""
    width, height = image.size
    rgb = image.tobytes()
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    raw = bytearray()
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = bytearray(b"\0")  # filter: none
            for x in range(x0, width, dx):
                i = (y * width + x) * 3
                row += rgb[i:i + 3]
            if len(row) > 1:
                raw += row

    def chunk(kind, data):
        return be32(len(data)) + kind + data + be32(zlib.crc32(kind + data))

    ihdr = be32(width) + be32(height) + b"\x08\x02\0\0\x01"
    write_bytes(path, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))
    return path


def sixteen_bit_png(path, size, centre, margin):
    """A 16-bit grey PNG whose centred square has the grey level `centre` and whose margins have
    `margin`; the game shows each as its upper 8 bits."""
    width, height = size
    side = min(width, height)
    left, top = (width - side) // 2, (height - side) // 2
    levels = [centre if left <= x < left + side and top <= y < top + side else margin
              for y in range(height) for x in range(width)]
    image = Image.frombytes("I;16", size, struct.pack(f"<{len(levels)}H", *levels))
    image.save(path, format="PNG")
    with open(path, "rb") as f:
        assert f.read(25)[24] == 16, "Pillow did not write 16 bits a sample"
    return path


class BadPictureTest(PictureTestCase):
    def test_a_cut_jpeg_leaves_the_screen_answering_and_the_preview_as_it_was(self):
        cut = write_bytes(os.path.join(self.workdir, "face.jpg"), CUT_JPEG)
        teal = make_picture(os.path.join(self.workdir, "teal.png"), (60, 40), TEAL)
        game = self.open_select()
        self.choose(game, CHOOSE_P1, cut)
        self.assert_answering(game)
        game.wait_pixels({**coloured(LEFT_PREVIEW, SKIN), **coloured(RIGHT_PREVIEW, SKIN)})
        self.choose(game, CHOOSE_P2, teal)
        game.wait_pixels(coloured(RIGHT_PREVIEW, TEAL))
        self.choose(game, CHOOSE_P2, cut)
        self.assert_answering(game)
        game.wait_pixels({**coloured(LEFT_PREVIEW, SKIN), **coloured(RIGHT_PREVIEW, TEAL)})
        self.fight_and_leave(game, {1: SKIN, 2: TEAL})

    def test_headers_of_pictures_too_big_for_a_texture_are_passed_over_in_little_memory(self):
        game = self.open_select()
        usual = peak_memory(game.process.pid)
        for name, header in HEADERS.items():
            with self.subTest(format=name):
                width, height = DECLARED[name]
                path = write_bytes(os.path.join(self.workdir, f"huge-{name.lower()}.png"),
                                   header(width, height))
                seconds = self.choose(game, CHOOSE_P1, path)
                game.wait_pixels(coloured(LEFT_PREVIEW, SKIN))
                print(f"{name} header declaring {width} x {height}: screen back after "
                      f"{seconds * 1000:.0f} ms, peak memory "
                      f"{peak_memory(game.process.pid) / 2**20:.0f} MiB")
        grown = peak_memory(game.process.pid) - usual
        print(f"peak memory: {usual / 2**20:.0f} MiB on the screen, grown by "
              f"{grown / 2**20:.0f} MiB over the headers")
        # Any of these decoded would take gigabytes.
        self.assertLess(grown, 256 * 2**20)
        teal = make_picture(os.path.join(self.workdir, "teal.png"), (40, 60), TEAL)
        self.choose(game, CHOOSE_P1, teal)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.fight_and_leave(game, {1: TEAL, 2: SKIN})

    def test_under_an_address_space_limit_a_picture_too_big_for_it_is_passed_over(self):
        if "ASAN_OPTIONS" in os.environ:
            self.skipTest("AddressSanitizer reserves more address space than any limit leaves")
        if self.launcher.reserves_address_space:
            self.skipTest("the game's address space is taken up front")
        game = self.open_select()
        # BMP headers, with no pixels: stb decodes them to zeros, and the library then copies
        # the pixels. The limit leaves room for stb's decode but not for the copy as well. The
        # first picture fits a texture, the second does not.
        for width, height in [(MAX_SIDE, 4096), TOO_BIG]:
            with self.subTest(size=(width, height)):
                path = write_bytes(os.path.join(self.workdir, f"bmp-{width}x{height}.bmp"),
                                   HEADERS["BMP"](width, height))

                def limit():
                    room = status_figure(game.process.pid, "VmSize") + width * height * 4 * 3 // 2
                    resource.prlimit(game.process.pid, resource.RLIMIT_AS,
                                     (room, resource.RLIM_INFINITY))

                self.choose(game, CHOOSE_P1, path, before_confirming=limit)
                self.assertTrue(game.running(), "the game has ended")
                self.assert_answering(game)
                game.wait_pixels(coloured(LEFT_PREVIEW, SKIN))
        # Still under the last limit, a small picture loads and the game plays on.
        teal = make_picture(os.path.join(self.workdir, "teal.png"), (40, 60), TEAL)
        self.choose(game, CHOOSE_P2, teal)
        game.wait_pixels(coloured(RIGHT_PREVIEW, TEAL))
        self.fight_and_leave(game, {1: SKIN, 2: TEAL})


class GoodPictureTest(PictureTestCase):
    def test_large_deep_interlaced_and_misnamed_pictures_show_in_their_colours(self):
        d = self.workdir
        grey = (0x9a, 0x9a, 0x9a)
        # Name, how to make it, its centre's colour, how far a channel may be off.
        pictures = [
            ("4000 x 3000 JPEG",
             lambda: make_picture_as(os.path.join(d, "photo.jpg"), (4000, 3000), YELLOW,
                                     "JPEG"), YELLOW, 3),
            ("16-bit PNG",
             lambda: sixteen_bit_png(os.path.join(d, "deep.png"), (300, 200), 0x9a40, 0x2000),
             grey, 0),
            ("interlaced PNG",
             lambda: interlaced_png(os.path.join(d, "interlaced.png"),
                                    picture((90, 130), MAGENTA)), MAGENTA, 0),
            ("GIF named .png",
             lambda: make_picture_as(os.path.join(d, "gif-face.png"), (50, 70), TEAL, "GIF"),
             TEAL, 0),
        ]
        game = self.open_select()
        bad = write_bytes(os.path.join(d, "face.jpg"), CUT_JPEG)
        for name, make, colour, tolerance in pictures:
            with self.subTest(picture=name):
                # After a bad picture too, a good one loads.
                self.choose(game, CHOOSE_P2, bad)
                self.choose(game, CHOOSE_P2, make())
                game.wait_pixels(coloured(RIGHT_PREVIEW, colour), tolerance=tolerance)
        self.choose(game, CHOOSE_P1, os.path.join(d, "photo.jpg"))
        game.wait_pixels(coloured(LEFT_PREVIEW, YELLOW), tolerance=3)
        self.fight_and_leave(game, {1: YELLOW, 2: TEAL}, tolerance=3)
