#!/usr/bin/env python3
"""Writes seeds for the track readers' fuzz targets into GPX_FOLDER and CSV_FOLDER: small GPX 1.0 and
1.1 files (tracks of several segments, a route, names, zones, extensions, a byte-order mark), CSV in
each separator with and without times, and a few hostile shapes (deep nesting, many points on one
line, an entity).
    track_seeds.py GPX_FOLDER CSV_FOLDER
"""
import os
import sys


def points(count, start_lat=35.5, step=0.0003, zone="Z"):
    out = []
    for i in range(count):
        time = "2024-07-20T04:%02d:%02d%s" % (i // 60 % 60, i % 60, zone)
        out.append('<trkpt lat="%.6f" lon="%.6f"><ele>%d</ele><time>%s</time></trkpt>'
                   % (start_lat + i * step, 139.7 - i * step, i, time))
    return "\n".join(out)


GPX = {
    "walk11.gpx": '<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<gpx version="1.1" creator="seed" xmlns="http://www.topografix.com/GPX/1/1">\n'
                  '<metadata><name>seed</name></metadata>\n'
                  '<trk><name>Harbour</name><trkseg>\n' + points(6) + '\n</trkseg><trkseg>\n'
                  + points(4, 35.6, zone="+09:00") + '\n</trkseg></trk>\n'
                  '<trk><trkseg>' + points(3, -89.9) + '</trkseg></trk>\n'
                  '<rte><name>Route</name><rtept lat="90" lon="180"/><rtept lat="-90" lon="-180"/></rte>\n'
                  '<wpt lat="1" lon="2"><name>w</name></wpt>\n</gpx>\n',
    "walk10.gpx": '<?xml version="1.0"?>\n<gpx version="1.0" creator="seed" '
                  'xmlns="http://www.topografix.com/GPX/1/0"><time>2024-07-20T04:00:00Z</time>'
                  '<trk><name>Ride &amp; back</name><trkseg>' + points(5, zone="") + '</trkseg></trk></gpx>\n',
    "bom.gpx": "\ufeff<gpx><trk><trkseg>" + points(2) + "</trkseg></trk></gpx>",
    "extensions.gpx": '<gpx xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v1"><trk><trkseg>'
                      '<trkpt lat="45.1" lon="14.2"><time>2024-07-20T04:00:00.123Z</time><extensions>'
                      '<gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr></gpxtpx:TrackPointExtension>'
                      '</extensions></trkpt></trkseg></trk></gpx>',
    "one-line.gpx": "<gpx><trk><trkseg>" + points(40).replace("\n", "") + "</trkseg></trk></gpx>",
    "deep.gpx": "<gpx><extensions>" + "<e>" * 80 + "</e>" * 80 + "</extensions></gpx>",
    "entity.gpx": '<!DOCTYPE gpx [<!ENTITY n "Name">]><gpx><trk><name>&n;&n;</name><trkseg>'
                  '<trkpt lat="1" lon="2"/></trkseg></trk></gpx>',
    "bad-time.gpx": '<gpx><trk><trkseg><trkpt lat="1" lon="2"><time>yesterday</time></trkpt>'
                    '</trkseg></trk></gpx>',
}

CSV = {
    "comma.csv": "time,lat,lon,ele\n" + "".join(
        "2024-07-20T04:%02d:00Z,%.5f,139.7,%d\n" % (i, 35.5 + i * 1e-4, i) for i in range(8)),
    "semicolon.csv": "Latitude;Longitude;Time\n45.0;14.0;2024-07-20 04:15:00\n45.01;14.0;\n",
    "tab.csv": "lng\tlat\ttimestamp\n139.7\t35.5\t2024-07-20T13:15:00+09:00\n",
    "quoted-bom.csv": '\ufeff"lat","lon"\n"90","180"\n"-90","-180"\r\n',
    "no-time.csv": "lat,lon\n\n1,2\n3,4\n",
}


def write(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)


write(sys.argv[1], GPX)
write(sys.argv[2], CSV)
