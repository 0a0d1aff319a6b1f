#!/usr/bin/env python3
"""Writes hostile seeds for the fuzz targets: bodies whose eight layer icons are tiny files that
stand for enormous pictures (1-bit PNGs of 8000 x 8000 pixels), as route data (TXA) and as a
document body (WLM), and, into PICTURE_FOLDER when given, pictures of their own: an MNG whose header
declares an 8000 x 8000 frame and a 64 x 64 BMP cut in half. The readers must refuse them before
decoding, within the targets' memory limit.
    hostile_seeds.py ROUTE_FILE BODY_FILE [PICTURE_FOLDER]
"""
import os
import struct
import sys
import zlib

ICONS = 8
SIDE = 8000


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def huge_mono_png():
    rows = (b"\x00" + b"\x00" * (SIDE // 8)) * SIDE
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(rows, 9))
            + png_chunk(b"IEND", b""))


def hostile_mng():
    mhdr = struct.pack(">IIIIIII", SIDE, SIDE, 1, 0, 0, 0, 0)
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return (b"\x8aMNG\r\n\x1a\n" + png_chunk(b"MHDR", mhdr) + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib.compress(b"\x00\x00\x00\x00")) + png_chunk(b"IEND", b"")
            + png_chunk(b"MEND", b""))


def cut_bmp():
    rows = 64 * 192
    header = b"BM" + struct.pack("<IHHI", 54 + rows, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 64, 64, 1, 24, 0, rows, 2835, 2835, 0, 0)
    return header + info + bytes([0x40, 0x80, 0xC0]) * (64 * 32)


def map_settings():
    # scroll, zoom, fit, main layer, no background, map 800 x 600, 8000 x 6000 m, corners
    return struct.pack("<iifihhiiiiiiffffi", 0, 0, 1.0, 0, 0, 0, 0, 0, 800, 600, 8000, 6000,
                       135.0, 136.0, 35.0, 34.0, 0)


def layer(index, icon_size):
    record = bytearray(152)
    struct.pack_into("<ii", record, 0x00, 1, 1)
    name = ("icon%d" % index).encode()
    record[0x14:0x14 + len(name)] = name
    struct.pack_into("<h", record, 0x7A, 1)
    struct.pack_into("<I", record, 0x84, 0xFFFFFF)
    struct.pack_into("<i", record, 0x8C, icon_size)
    struct.pack_into("<HHHH", record, 0x90, 64, 64, 20, 20)
    return bytes(record)


def body(magic, settings):
    icon = huge_mono_png()
    parts = [magic + b"002    ", settings, map_settings(), struct.pack(">I", ICONS)]
    parts += [layer(i, len(icon)) for i in range(ICONS)]
    parts += [struct.pack(">I", 0), struct.pack(">I", 0)]
    parts += [icon] * ICONS
    return b"".join(parts)


def replay_settings():
    block = bytearray(980)
    struct.pack_into("<i", block, 260, 1)                    # loaded
    struct.pack_into("<iiiii", block, 784, 1, 1, 2400, 0, 4)  # forward, paused, frames, shown, speed
    return bytes(block)


with open(sys.argv[1], "wb") as route:
    route.write(body(b"TXA", b""))
with open(sys.argv[2], "wb") as document:
    document.write(body(b"WLM", replay_settings()))
if len(sys.argv) > 3:
    for name, picture in (("hostile-frame.mng.png", hostile_mng()), ("cut-64.bmp", cut_bmp())):
        with open(os.path.join(sys.argv[3], name), "wb") as seed:
            seed.write(picture)
