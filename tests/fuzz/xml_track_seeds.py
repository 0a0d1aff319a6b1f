#!/usr/bin/env python3
"""Writes seeds for the TCX, KML, KMZ and GeoJSON readers' fuzz targets into four folders: small
files of every shape the readers take (activities of several laps, courses, gx:Track and
gx:MultiTrack, LineStrings under a TimeSpan, MultiGeometry, nested folders, line features with
times) and a few hostile ones (deep nesting, counts that do not match, a KMZ bomb).
    xml_track_seeds.py TCX_FOLDER KML_FOLDER KMZ_FOLDER GEOJSON_FOLDER
"""
import io
import json
import os
import sys
import zipfile


def when(i):
    return "2024-07-20T04:%02d:%02dZ" % (i // 60 % 60, i % 60)


def trackpoints(count, lat=35.5):
    return "".join("<Trackpoint><Time>%s</Time><Position><LatitudeDegrees>%.6f</LatitudeDegrees>"
                   "<LongitudeDegrees>%.6f</LongitudeDegrees></Position><HeartRateBpm><Value>120</Value>"
                   "</HeartRateBpm></Trackpoint>\n" % (when(i), lat + i * 3e-4, 139.7 - i * 3e-4)
                   for i in range(count))


TCX_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n<TrainingCenterDatabase '
            'xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">\n')
TCX = {
    "activity.tcx": TCX_HEAD + '<Activities><Activity Sport="Biking"><Id>2024-07-20T04:00:00Z</Id><Lap><Track>'
                    + trackpoints(5) + '</Track><Track>' + trackpoints(3, 35.6)
                    + '<Trackpoint><Time>2024-07-20T05:00:00Z</Time></Trackpoint></Track></Lap><Lap><Track>'
                    + trackpoints(2, 35.7) + '</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n',
    "course.tcx": TCX_HEAD + '<Courses><Course><Name>Lake</Name><Lap/><Track>' + trackpoints(4)
                  + '</Track></Course></Courses></TrainingCenterDatabase>\n',
    "multisport.tcx": TCX_HEAD + '<Activities><MultiSportSession><FirstSport><Activity Sport="Running"><Lap><Track>'
                      + trackpoints(2) + '</Track></Lap></Activity></FirstSport></MultiSportSession></Activities>'
                      '</TrainingCenterDatabase>\n',
    "deep.tcx": TCX_HEAD + "<a>" * 80 + "</a>" * 80 + "</TrainingCenterDatabase>\n",
}


def coords(count, separator=" "):
    return separator.join("%.6f,%.6f,%d" % (139.7 + i * 3e-4, 35.5 + i * 3e-4, i) for i in range(count))


KML_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="http://www.opengis.net/kml/2.2" '
            'xmlns:gx="http://www.google.com/kml/ext/2.2">\n')
GX_TRACK = ("<gx:Track>" + "".join("<when>%s</when>" % when(i) for i in range(5))
            + "".join("<gx:coord>%.6f %.6f 3</gx:coord>" % (139.7 + i * 3e-4, 35.5) for i in range(5)) + "</gx:Track>")
KML = {
    "track.kml": KML_HEAD + "<Document><Folder><Placemark><name>walk</name>" + GX_TRACK
                 + "</Placemark></Folder></Document></kml>\n",
    "multitrack.kml": KML_HEAD + "<Placemark><gx:MultiTrack>" + GX_TRACK + GX_TRACK
                      + "</gx:MultiTrack></Placemark></kml>\n",
    "lines.kml": KML_HEAD + "<Document><Placemark><name>span</name><TimeSpan><begin>%s</begin><end>%s</end>"
                 "</TimeSpan><LineString><coordinates>\n%s\n</coordinates></LineString></Placemark>"
                 "<Placemark><TimeStamp><when>%s</when></TimeStamp><MultiGeometry><LineString><coordinates>%s"
                 "</coordinates></LineString><Point><coordinates>1,2</coordinates></Point></MultiGeometry>"
                 "</Placemark></Document></kml>\n" % (when(0), when(9), coords(6, "\n"), when(1), coords(3)),
    "mismatch.kml": KML_HEAD + "<Placemark><gx:Track><when>%s</when></gx:Track></Placemark></kml>\n" % when(0),
    "deep.kml": KML_HEAD + "<Folder>" * 80 + "</Folder>" * 80 + "</kml>\n",
}


def kmz(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            archive.writestr(name, data)
    return out.getvalue()


KMZ = {
    "doc.kmz": kmz([("files/icon.png", b"png"), ("doc.kml", KML["track.kml"].encode())]),
    "first.kmz": kmz([("a/lines.kml", KML["lines.kml"].encode())]),
    "none.kmz": kmz([("readme.txt", b"no kml")]),
    "bomb.kmz": kmz([("doc.kml", b" " * (4 << 20))]),
}


def feature(name, geometry, times=None):
    properties = {"name": name}
    if times is not None:
        properties["coordTimes"] = times
    return {"type": "Feature", "properties": properties, "geometry": geometry}


LINE = [[139.7 + i * 3e-4, 35.5, i] for i in range(5)]
GEOJSON = {
    "collection.geojson": {"type": "FeatureCollection", "features": [
        feature("walk", {"type": "LineString", "coordinates": LINE}, [when(i) for i in range(5)]),
        feature("two", {"type": "MultiLineString", "coordinates": [LINE[:2], LINE[2:]]},
                [[when(0), when(1)], [when(2), when(3), when(4)]]),
        feature("pin", {"type": "Point", "coordinates": [1, 2]})]},
    "bare.geojson": {"type": "LineString", "coordinates": LINE},
    "mismatch.geojson": feature("x", {"type": "LineString", "coordinates": LINE}, [when(0)]),
}


def write(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        if isinstance(data, dict):
            data = json.dumps(data)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


write(sys.argv[1], TCX)
write(sys.argv[2], KML)
write(sys.argv[3], KMZ)
write(sys.argv[4], GEOJSON)
