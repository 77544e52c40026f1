# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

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

from harness.layout import CHOOSE_P1, CHOOSE_P2, LEFT_PREVIEW, RIGHT_PREVIEW, SKIN
from harness.picture_cases import PictureTestCase
from harness.pictures import (MAGENTA, TEAL, YELLOW, coloured, make_picture, make_picture_as, picture,
                          write_bytes)
from harness.processes import status_figure

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "windows")

# The start of a JPEG and of its first segment, whose length runs past the file's end.
CUT_JPEG = b"\xff\xd8\xff\xe0\x00\x23"

# What a JPEG's blocks of nothing show.
GREY = (128, 128, 128)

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


def jpeg_start(frame, side, components):
    """The start of a JPEG with one quantisation table of ones and Huffman tables that each hold
    one one-bit code, 0: padding, all zero bits, decodes as blocks of nothing."""
    data = b"\xff\xd8\xff\xdb\x00\x43\x00" + b"\x01" * 64
    data += (b"\xff" + bytes([frame]) + be16(8 + 3 * components) + b"\x08" + be16(side)
             + be16(side) + bytes([components]))
    for component in range(1, components + 1):
        data += bytes([component, 0x11, 0])
    one_code = b"\x01" + bytes(15) + b"\x00"
    return data + b"\xff\xc4" + be16(2 + 2 * 18) + b"\x00" + one_code + b"\x10" + one_code


def scan_header(component, first, last):
    """A scan of one component and nothing more: the decoder fills it from padding."""
    return b"\xff\xda\x00\x08\x01" + bytes([component, 0, first, last, 0])


def png_chunk(kind, data):
    return be32(len(data)) + kind + data + be32(zlib.crc32(kind + data))


def png_file(width, height, depth, colour_type, extra_chunks, deflated, interlace=0):
    ihdr = be32(width) + be32(height) + bytes([depth, colour_type, 0, 0, interlace])
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + extra_chunks
            + png_chunk(b"IDAT", deflated) + png_chunk(b"IEND", b""))


def overflowing_png(inflated):
    """One black pixel whose picture data inflates to `inflated` bytes: after a full flush the
    compressor starts afresh, so each further mebibyte of zeros deflates to the same bytes."""
    block = bytes(1 << 20)
    compressor = zlib.compressobj(9)
    first = compressor.compress(block) + compressor.flush(zlib.Z_FULL_FLUSH)
    repeated = compressor.compress(block) + compressor.flush(zlib.Z_FULL_FLUSH)
    blocks = max(2, inflated >> 20)
    deflated = (first + repeated * (blocks - 1) + b"\x03\x00"
                + be32(((blocks << 20) % 65521) << 16 | 1))
    return png_file(1, 1, 8, 2, b"", deflated)


def one_bit_png(side):
    """A black 1-bit palette PNG: a few bytes a row."""
    deflated = zlib.compress(bytes(1 + (side + 7) // 8) * side, 9)
    return png_file(side, side, 1, 3, png_chunk(b"PLTE", bytes(6)), deflated)


# Files that cost a decoder far more time or memory than their bytes suggest, and the colour the
# preview shows for each that the game takes: scans past what a photo ever has, more pixels or
# rows than fit a budget, are passed over; of a picture's data, no more is inflated than its
# rows need.
COSTLY = {
    "baseline JPEG with 95,000 scans": (
        lambda: jpeg_start(0xc0, 1024, 3)
        + b"".join(scan_header(1 + i % 3, 0, 63) for i in range(95000)) + b"\xff\xd9", None),
    "progressive JPEG with 1,000 scans": (
        lambda: jpeg_start(0xc2, MAX_SIDE, 1) + scan_header(1, 0, 0) * 1000 + b"\xff\xd9", None),
    "progressive CMYK JPEG, header only": (
        lambda: (b"\xff\xd8\xff\xc2" + be16(20) + b"\x08" + be16(MAX_SIDE) + be16(MAX_SIDE)
                 + b"\x04" + b"".join(bytes([i, 0x11, 0]) for i in range(1, 5))), None),
    "Radiance HDR header": (lambda: HEADERS["HDR"](11585, 11585), None),
    **{f"{name} header": (lambda name=name: HEADERS[name](MAX_SIDE, MAX_SIDE), None)
       for name in ("BMP", "TGA", "PSD", "QOI", "GIF")},
    "PNG, 1-bit palette": (lambda: one_bit_png(MAX_SIDE), None),
    "PNG declaring 1 x 1 whose data inflates to 1 GB": (lambda: overflowing_png(1 << 30),
                                                        (0, 0, 0)),
    # Cut short after their scan's header, as a download that stopped leaves a file whose full
    # length was taken up front: zeros fill them up (ZERO_FILLED).
    "progressive JPEG cut short, zeros up to 2 GiB": (
        lambda: jpeg_start(0xc2, 4096, 1) + scan_header(1, 0, 0), GREY),
    "restarting JPEG cut short, zeros up to 2 GiB": (
        lambda: jpeg_start(0xc0, 4096, 1) + b"\xff\xdd\x00\x04\x00\x01" + scan_header(1, 0, 63),
        GREY),
}
# The length that zeros fill a costly file up to, a hole in the file that takes no room on the
# disk.
ZERO_FILLED = {"progressive JPEG cut short, zeros up to 2 GiB": 2 << 30,
               "restarting JPEG cut short, zeros up to 2 GiB": 2 << 30}
# The most bytes the game may read to decide on a costly file, whatever its length: some 0.1 s.
READ_BUDGET = 64 << 20

# stb refuses a PIC of more than 2^28 pixels by itself; this one it would decode.
DECLARED = {name: TOO_BIG for name in HEADERS}
DECLARED["PIC"] = (MAX_SIDE + 1, 16000)


def peak_memory(pid):
    return status_figure(pid, "VmHWM")


def bytes_read(pid):
    """All that the process has read so far, from files, pipes and sockets alike."""
    with open(f"/proc/{pid}/io") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("rchar:"))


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
    write_bytes(path, png_file(width, height, 8, 2, b"", zlib.compress(bytes(raw)), interlace=1))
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


def saved(image, path, **options):
    image.save(path, **options)
    return path


def grey_of(colour):
    """The grey that Pillow makes of `colour`."""
    return (Image.new("RGB", (1, 1), colour).convert("L").getpixel((0, 0)),) * 3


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

    def pick_in_little_memory(self, game, files, what):
        """Picks each of `files` (its name, its bytes, the colour the preview shows after it) for
        player 1, the screen answering after each; the game's peak memory must grow by less than
        256 MiB over them all, and it must read no more than READ_BUDGET for any of them."""
        usual = peak_memory(game.process.pid)
        for name, data, shows in files:
            with self.subTest(file=name):
                path = write_bytes(os.path.join(self.workdir, "picked.png"), data)
                if name in ZERO_FILLED:
                    os.truncate(path, ZERO_FILLED[name])
                read = bytes_read(game.process.pid)
                seconds = self.choose(game, CHOOSE_P1, path)
                self.assert_answering(game)
                game.wait_pixels(coloured(LEFT_PREVIEW, shows))
                read = bytes_read(game.process.pid) - read
                print(f"{name}: screen back after {seconds * 1000:.0f} ms, peak memory "
                      f"{peak_memory(game.process.pid) / 2**20:.0f} MiB, {read / 2**20:.1f} MiB "
                      "read")
                self.assertLess(read, READ_BUDGET)
        grown = peak_memory(game.process.pid) - usual
        print(f"peak memory: {usual / 2**20:.0f} MiB on the screen, grown by "
              f"{grown / 2**20:.0f} MiB over {what}")
        self.assertLess(grown, 256 * 2**20)

    def test_headers_of_pictures_too_big_for_a_texture_are_passed_over_in_little_memory(self):
        game = self.open_select()
        # Any of these decoded would take gigabytes.
        self.pick_in_little_memory(game, [
            (f"{name} header declaring {DECLARED[name][0]} x {DECLARED[name][1]}",
             header(*DECLARED[name]), SKIN) for name, header in HEADERS.items()], "the headers")
        teal = make_picture(os.path.join(self.workdir, "teal.png"), (40, 60), TEAL)
        self.choose(game, CHOOSE_P1, teal)
        game.wait_pixels(coloured(LEFT_PREVIEW, TEAL))
        self.fight_and_leave(game, {1: TEAL, 2: SKIN})

    def test_the_costliest_files_are_decided_in_little_memory_with_the_screen_answering(self):
        game = self.open_select()
        self.pick_in_little_memory(game, [(name, make(), shows or SKIN)
                                          for name, (make, shows) in COSTLY.items()],
                                   "the costly files")
        teal = make_picture(os.path.join(self.workdir, "teal.png"), (40, 60), TEAL)
        self.choose(game, CHOOSE_P2, teal)
        game.wait_pixels(coloured(RIGHT_PREVIEW, TEAL))
        # Player 1's face is the last costly file that loads.
        last = [shows for _, shows in COSTLY.values() if shows][-1]
        self.fight_and_leave(game, {1: last, 2: TEAL})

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
            ("palette PNG",
             lambda: saved(picture((80, 60), MAGENTA).convert("P", palette=Image.ADAPTIVE),
                           os.path.join(d, "palette.png")), MAGENTA, 0),
            ("grey PNG with alpha",
             lambda: saved(picture((60, 80), TEAL).convert("LA"), os.path.join(d, "grey.png")),
             grey_of(TEAL), 0),
            ("progressive JPEG",
             lambda: saved(picture((640, 480), YELLOW), os.path.join(d, "progressive.jpg"),
                           quality=95, progressive=True), YELLOW, 3),
            ("CMYK JPEG",
             lambda: saved(picture((480, 640), YELLOW).convert("CMYK"),
                           os.path.join(d, "cmyk.jpg"), quality=95), YELLOW, 3),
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
