#!/usr/bin/env python3
"""Draws the time display's digit strip: twelve 16 x 27 glyphs side by side (0-9, colon, full stop),
yellow seven-segment figures on black, written as an RGB PNG with nothing but the standard library.

    tools/draw_digit_strip.py resources/digits/digit_strip.png
"""
import struct
import sys
import zlib

W, H, COUNT = 16, 27, 12
YELLOW, BLACK = (255, 255, 0), (0, 0, 0)

# Segments a..g as hexagons along their axis: (x0, y0, x1, y1), horizontal when y0 == y1.
LEFT, RIGHT, TOP, MIDDLE, BOTTOM = 3.5, 12.5, 3.5, 13.5, 23.5
SEGMENTS = {
    "a": (LEFT, TOP, RIGHT, TOP),
    "b": (RIGHT, TOP, RIGHT, MIDDLE),
    "c": (RIGHT, MIDDLE, RIGHT, BOTTOM),
    "d": (LEFT, BOTTOM, RIGHT, BOTTOM),
    "e": (LEFT, MIDDLE, LEFT, BOTTOM),
    "f": (LEFT, TOP, LEFT, MIDDLE),
    "g": (LEFT, MIDDLE, RIGHT, MIDDLE),
}
FIGURES = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]
HALF = 1.5  # half the stroke width
GAP = 0.8   # room left between two segments that meet


def on_segment(px, py, seg):
    x0, y0, x1, y1 = seg
    if y0 == y1:  # horizontal: distance along the axis and across it
        along, across, lo, hi = px, py - y0, x0, x1
    else:
        along, across, lo, hi = py, px - x0, y0, y1
    lo, hi = lo + GAP, hi - GAP
    if along < lo or along > hi:
        return False
    # Pointed ends: the stroke narrows to nothing over HALF at each end.
    reach = min(HALF, along - lo, hi - along)
    return abs(across) <= reach


def glyph_pixel(index, x, y):
    px, py = x + 0.5, y + 0.5
    if index < 10:
        return any(on_segment(px, py, SEGMENTS[s]) for s in FIGURES[index])
    if index == 10:  # colon: two squares beside the middle
        return 6 <= x <= 9 and (8 <= y <= 11 or 16 <= y <= 19)
    return 6 <= x <= 9 and 21 <= y <= 24  # full stop on the base line


def main(path):
    rows = []
    for y in range(H):
        row = bytearray([0])  # filter: none
        for i in range(COUNT):
            for x in range(W):
                row += bytes(YELLOW if glyph_pixel(i, x, y) else BLACK)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", W * COUNT, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "digit_strip.png")
