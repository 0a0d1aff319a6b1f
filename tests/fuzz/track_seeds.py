#!/usr/bin/env python3
"""Writes seeds for the track readers' fuzz targets into GPX_FOLDER and CSV_FOLDER: small GPX 1.0 and
1.1 files (tracks of several segments, a route, names, zones, extensions, a byte-order mark), CSV in
each separator with and without times, quoted cells over lines, CR ends and gpsbabel's unicsv, IGC
flights (both date forms, extensions, midnight) and NMEA logs (talkers, void fixes, checksums), and
a few hostile shapes (deep nesting, many points on one line, an entity).
    track_seeds.py GPX_FOLDER CSV_FOLDER [IGC_FOLDER NMEA_FOLDER]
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
    "rfc4180.csv": 'name,lat,lon,time\r\n"a, ""b""\r\nc",35.5,139.7,2024-07-20 04:15:00\r\n',
    "cr.csv": "lat,lon,time\r1,2,2024-07-20T04:15:00Z\r3,4,\r",
    "unicsv.csv": "No,Latitude,Longitude,Altitude,Speed,Date,Time\r\n"
                  "1,48.189526,11.858895,512.8,6.82,2012/04/12,12:53:58\r\n"
                  "2,48.189724,11.859019,512.8,5.58,2012/04/12,12:54:02.379\r\n3,1,2,,,,\r\n",
}


def nmea(body):
    checksum = 0
    for c in body:
        checksum ^= ord(c)
    return "$%s*%02X\r\n" % (body, checksum)


IGC = {
    "flight.igc": "AXCT7d3c0\r\nHFDTE150722\r\nHFPLTPILOTINCHARGE:Jane Doe\r\nHFGTYGLIDERTYPE:ASG 29\r\n"
                  "I023638FXA3940SIU\r\nB1101355206343N00006198WA005870055803509\r\n"
                  "B2359595206350S17959999EV-001200561035\r\nB0000009000000N18000000WA0000100002\r\n"
                  "LXXXnote\r\nGABCDEF\r\n",
    "date2016.igc": "AXXX\nHFDTEDATE:311299,01\nB2359590100000N00100000EA0000000000\n"
                    "B0000000100000N00100000EA0000000000\n",
}

NMEA = {
    "log.nmea": nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")
                + nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")
                + nmea("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39")
                + nmea("GNRMC,123520.50,A,4807.038,S,01131.000,W,,,230394,,,A")
                + nmea("GPRMC,,V,,,,,,,,,,N") + "$GPRMC,123521,A,4807.038,N,01131.000,E,,,230394,,*00\r\n",
    "midnight.nmea": nmea("GPRMC,235959,A,4807.038,N,01131.000,E,,,311299,,")
                     + nmea("GPGGA,000000.5,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,,"),
}


def write(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)


write(sys.argv[1], GPX)
write(sys.argv[2], CSV)
if len(sys.argv) > 4:
    write(sys.argv[3], IGC)
    write(sys.argv[4], NMEA)
