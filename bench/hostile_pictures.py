#!/usr/bin/env python3
"""Peak memory of wayloom-cli on containers whose pictures are small files that stand for far more:
an MNG (named like any picture) that declares an 8000 x 8000 frame as a layer icon, as a slip picture
and as the background map, and a 64 x 64 BMP icon cut in half. Each is written as a time-series
container, read with `wayloom-cli info` under /usr/bin/time -v, and reported with its exit status,
the first line the program printed on stderr and the peak resident size.
    /usr/bin/python3 bench/hostile_pictures.py [BUILD_DIR]
Needs gcab (to pack the containers)."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

SIDE = 8000


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def hostile_mng():
    # MHDR declares the frame; one 1 x 1 PNG inside it.
    mhdr = struct.pack(">IIIIIII", SIDE, SIDE, 1, 0, 0, 0, 0)
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return (b"\x8aMNG\r\n\x1a\n" + chunk(b"MHDR", mhdr) + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(b"\x00\x00\x00\x00")) + chunk(b"IEND", b"") + chunk(b"MEND", b""))


def cut_bmp():
    # 64 x 64, 24 bits, bottom-up: 14 + 40 bytes of headers, rows of 192 bytes; half the rows kept.
    rows = 64 * 192
    header = b"BM" + struct.pack("<IHHI", 54 + rows, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 64, 64, 1, 24, 0, rows, 2835, 2835, 0, 0)
    return header + info + bytes([0x40, 0x80, 0xC0]) * (64 * 32)


def map_block(background, side):
    return struct.pack("<iifih2xiiiiiiffff4x", 0, 0, 1.0, 0, 0, 1 if background else 0, len(background),
                       side, side, side * 10, side * 10, 139.5, 139.9, 35.8, 35.5)


def layer(icon, width, height):
    record = bytearray(152)
    struct.pack_into("<ii", record, 0x00, 1, 1)
    record[0x14:0x18] = b"icon"
    struct.pack_into("<h", record, 0x7A, 2)
    struct.pack_into("<I", record, 0x84, 0xFFFFFF)
    struct.pack_into("<i", record, 0x8C, len(icon))
    struct.pack_into("<HHHH", record, 0x90, width, height, 20, 20)
    return bytes(record)


def slip(picture):
    record = bytearray(1108)
    struct.pack_into("<iiiiiii", record, 0, 10, 20, 110, 70, 0, 1, len(picture))
    struct.pack_into("<H", record, 1030, 10)
    return bytes(record)


def node(x, seconds):
    return struct.pack("<H2xiii4xii4x", 0, -1, x, 10, seconds, seconds)


def route_data(icon=b"", slip_picture=b"", background=b"", side=800):
    # One layer moving for ten minutes, so that the replay itself loads.
    parts = [b"TXA002\0\0\0\0", map_block(background, side), struct.pack(">I", 1), layer(icon, 64, 64)]
    parts += [struct.pack(">I", 2), node(10, 0), node(300, 600)]
    parts += [struct.pack(">I", 1), slip(slip_picture)] if slip_picture else [struct.pack(">I", 0)]
    parts += [background, icon, slip_picture]
    return b"".join(parts)


CASES = [
    ("MNG as a layer icon", lambda: route_data(icon=hostile_mng())),
    ("MNG as a slip picture", lambda: route_data(slip_picture=hostile_mng())),
    ("MNG as the background map", lambda: route_data(background=hostile_mng(), side=SIDE)),
    ("64 x 64 BMP icon cut in half", lambda: route_data(icon=cut_bmp())),
]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    cli = os.path.join(build, "bin", "wayloom-cli")
    with tempfile.TemporaryDirectory() as work:
        for index, (name, make) in enumerate(CASES):
            inner = os.path.join(work, "route%d.txa" % index)
            with open(inner, "wb") as f:
                f.write(make())
            container = os.path.join(work, "case%d.txa" % index)
            subprocess.run(["gcab", "--create", "--zip", "--nopath", container, inner], check=True)
            run = subprocess.run(["/usr/bin/time", "-v", cli, "info", container], capture_output=True, text=True)
            peak = next((line.split(":")[1].strip() for line in run.stderr.splitlines()
                         if "Maximum resident set size" in line), "?")
            said = next((line for line in run.stderr.splitlines() if line and not line.startswith("\t")
                         and not line.startswith("Command")), "")
            icon = re.search(r'"layers":\[\{[^]]*"picture":(\[[0-9,]*\]|null)', run.stdout)
            if run.returncode == 0 and icon:
                said = "accepted, icon picture %s" % icon.group(1)
            print("%-30s exit %d  peak %6d KB  %s" % (name, run.returncode, int(peak), said))


main()
