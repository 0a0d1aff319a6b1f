#!/usr/bin/env python3
"""Writes seeds for the georeference fuzz target into FOLDER: small GeoTIFFs (tiepoint and scale in
UTM, a transformation matrix in Web Mercator, PixelIsPoint, a projection spelt out in keys), world
files, a .prj's WKT and an .aux.xml.
    georeference_seeds.py FOLDER
"""
import os
import struct
import sys

SHORT, LONG, DOUBLE = 3, 4, 12


def tiff(width, height, geo_tags, keys):
    """A little-endian RGB TIFF of one strip with the GeoTIFF tags and a GeoKeyDirectory."""
    pixels = bytes([120, 130, 140]) * (width * height)
    directory = [(256, SHORT, [width]), (257, SHORT, [height]), (258, SHORT, [8, 8, 8]), (259, SHORT, [1]),
                 (262, SHORT, [2]), (273, LONG, [0]), (277, SHORT, [3]), (278, SHORT, [height]),
                 (279, LONG, [len(pixels)])]
    key_values = [1, 1, 0, len(keys)]
    doubles = []
    for key, value in keys:
        if isinstance(value, float):
            key_values += [key, 34736, 1, len(doubles)]
            doubles.append(value)
        else:
            key_values += [key, 0, 1, value]
    directory += [(tag, DOUBLE, values) for tag, values in geo_tags]
    directory.append((34735, SHORT, key_values))
    if doubles:
        directory.append((34736, DOUBLE, doubles))
    directory.sort()
    size = {SHORT: 2, LONG: 4, DOUBLE: 8}
    fmt = {SHORT: "H", LONG: "I", DOUBLE: "d"}
    header_size = 8
    dir_size = 2 + 12 * len(directory) + 4
    extra_at = header_size + dir_size
    extra = b""
    entries = b""
    strip_entry = None
    for tag, kind, values in directory:
        data = struct.pack("<%d%s" % (len(values), fmt[kind]), *values)
        if len(data) <= 4:
            entries += struct.pack("<HHI", tag, kind, len(values)) + data.ljust(4, b"\0")
        else:
            entries += struct.pack("<HHII", tag, kind, len(values), extra_at + len(extra))
            extra += data
        if tag == 273:
            strip_entry = len(entries) - 4
    pixels_at = extra_at + len(extra)
    entries = entries[:strip_entry] + struct.pack("<I", pixels_at) + entries[strip_entry + 4:]
    return (b"II*\0" + struct.pack("<I", header_size) + struct.pack("<H", len(directory)) + entries
            + b"\0\0\0\0" + extra + pixels)


SEEDS = {
    "utm.tif": tiff(4, 3, [(33550, [2.0, 2.0, 0.0]), (33922, [0, 0, 0, 386000.0, 3946000.0, 0])],
                    [(1024, 1), (1025, 1), (3072, 32654)]),
    "mercator-matrix.tif": tiff(3, 3, [(34264, [4.8, 0, 0, 15556800.0, 0, -4.8, 0, 4253500.0,
                                                0, 0, 0, 0, 0, 0, 0, 1])],
                                [(1024, 1), (1025, 2), (3072, 3857)]),
    "geographic.tif": tiff(2, 2, [(33550, [0.001, 0.001, 0.0]), (33922, [0, 0, 0, 139.7, 35.7, 0])],
                           [(1024, 2), (2048, 4326)]),
    "user-tm.tif": tiff(2, 2, [(33550, [2.0, 2.0, 0.0]), (33922, [0, 0, 0, 386000.0, 3946000.0, 0])],
                        [(1024, 1), (2048, 4326), (3072, 32767), (3074, 32767), (3075, 1), (3076, 9001),
                         (3080, 141.0), (3081, 0.0), (3082, 500000.0), (3083, 0.0), (3092, 0.9996)]),
    "map.pgw": b"4.8\n0\n0\n-4.8\n15556800.0\n4253500.0\n",
    "rotated.wld": b"0.25\r\n-0.125\r\n0.0625\r\n-0.25\r\n500000\r\n3950000.25\r\n",
    "map.prj": b'PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",'
               b'SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",'
               b'0.0174532925199433]],PROJECTION["Mercator_Auxiliary_Sphere"],PARAMETER["False_Easting",0.0],'
               b'PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],'
               b'PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],'
               b'UNIT["Meter",1.0]]',
    "map.png.aux.xml": b'<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping="1,2">EPSG:32654</SRS>\n</PAMDataset>\n',
    "proj-string.prj": b"+proj=utm +zone=54 +datum=WGS84 +units=m +no_defs +type=crs",
}

if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, content in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
