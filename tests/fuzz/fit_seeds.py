#!/usr/bin/env python3
"""Writes seeds for the FIT reader's fuzz target into FOLDER: small activity files with 12- and
14-byte headers, definitions of either byte order, developer fields, compressed times, sessions with
sports, chained files.
    fit_seeds.py FOLDER
"""
import os
import struct
import sys

TABLE = [0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
         0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4400]
START = 1090383300  # 2024-07-20T04:15:00Z in FIT seconds


def crc(data, value=0):
    for byte in data:
        for nibble in (byte & 0xF, byte >> 4):
            tmp = TABLE[value & 0xF]
            value = (value >> 4) & 0x0FFF
            value ^= tmp ^ TABLE[nibble]
    return value


def definition(local, global_number, fields, big=False, developer=()):
    order = ">" if big else "<"
    out = bytes([0x40 | (0x20 if developer else 0) | local, 0, 1 if big else 0])
    out += struct.pack(order + "HB", global_number, len(fields))
    for field in fields:
        out += bytes(field)
    if developer:
        out += bytes([len(developer)]) + b"".join(bytes(field) for field in developer)
    return out


def fit_file(data, header=14):
    head = bytes([header, 0x20]) + struct.pack("<HI", 2132, len(data)) + b".FIT"
    if header == 14:
        head += struct.pack("<H", crc(head))
    body = head + data
    return body + struct.pack("<H", crc(body))


RECORD = [(253, 4, 0x86), (0, 4, 0x85), (1, 4, 0x85)]
SESSION = [(253, 4, 0x86), (2, 4, 0x86), (5, 1, 0x00)]


def records(count, big=False, local=0, start=START):
    order = ">" if big else "<"
    return b"".join(bytes([local]) + struct.pack(order + "Iii", start + i, 423500000 + 1000 * i, 1666000000 - 500 * i)
                    for i in range(count))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    plain = definition(0, 20, RECORD) + records(8)
    seeds = {
        "plain.fit": fit_file(plain),
        "short-header.fit": fit_file(plain, 12),
        "big-endian.fit": fit_file(definition(0, 20, RECORD, big=True) + records(5, big=True)),
        "compressed.fit": fit_file(definition(0, 20, RECORD) + definition(1, 20, RECORD[1:]) + records(1) + b"".join(
            bytes([0x80 | 1 << 5 | (START + i) & 0x1F]) + struct.pack("<ii", 423500000, 1666000000 + i)
            for i in range(1, 40))),
        "developer.fit": fit_file(definition(0, 20, RECORD, developer=[(0, 3, 0), (1, 1, 0)])
                                  + b"".join(r + b"\xdd" * 4 for r in [records(1, start=START + i) for i in range(4)])),
        "sessions.fit": fit_file(plain + records(4, start=START + 30) + definition(1, 18, SESSION)
                                 + bytes([1]) + struct.pack("<IIB", START + 9, START, 1)
                                 + bytes([1]) + struct.pack("<IIB", START + 40, START + 30, 2)),
        "chained.fit": fit_file(plain) + fit_file(definition(3, 20, RECORD) + records(3, local=3), 12),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


main()
