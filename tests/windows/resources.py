# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Reads a Windows executable's resources as Windows reads them, through icoutils' wrestool:
which resources it holds, its icon group as an .ico, its version details and its manifest."""

import io
import os
import re
import struct
import subprocess

WRESTOOL = os.environ.get("PUNCHING_GAME_WRESTOOL", "wrestool")

# Resource types.
ICON_GROUP, VERSION, MANIFEST = 14, 16, 24


def listing(exe):
    """(type, name) of every resource, names as wrestool gives them."""
    out = subprocess.run([WRESTOOL, "-l", exe], check=True, capture_output=True, text=True).stdout
    return {(int(kind), name) for kind, name in re.findall(r"--type=(\d+) --name=(\S+)", out)}


def extract(exe, kind, raw=False, name=None):
    """One resource's bytes; an icon group comes as the .ico file it was made from."""
    args = [WRESTOOL, "-x", f"--type={kind}"] + (["--raw"] if raw else [])
    args += [f"--name={name}"] if name is not None else []
    return subprocess.run(args + [exe], check=True, capture_output=True).stdout


def icon_images(exe):
    """{size: RGBA image} of the first icon group."""
    from PIL import Image
    with Image.open(io.BytesIO(extract(exe, ICON_GROUP))) as ico:
        return {size[0]: ico.ico.getimage(size).convert("RGBA") for size in ico.ico.sizes()}


def _version_node(data, offset):
    """One node of VS_VERSIONINFO: (key, value bytes, children, end offset)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_size]
    children, at = [], (value_at + value_size + 3) & ~3
    while at < end:
        child = _version_node(data, at)
        children.append(child)
        at = (child[3] + 3) & ~3
    return key, value, children, end


def version_info(exe):
    """The fixed file and product versions, as (major, minor, patch, build), and the string
    table's values."""
    key, fixed, children, _ = _version_node(extract(exe, VERSION, raw=True), 0)
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD, hex(signature)
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key == "StringFileInfo":
            for _, _, entries, _ in tables:
                for name, value, _, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")

    def quad(ms, ls):
        return ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF

    return quad(file_ms, file_ls), quad(product_ms, product_ls), strings


def manifest(exe):
    return extract(exe, MANIFEST, raw=True, name=1)
