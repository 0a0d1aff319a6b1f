/*
 * Reads GPX in one forward pass: the root gpx element, then its trk and rte children, each
 * gathered into a GpsTrack of its own. The nested readers return false to unwind, while the reason
 * stays in the shared xml_, whose failure() gives the final result. Each level must consume its
 * element to the end before its caller asks for the next one, so elements that are not wanted are
 * skipped explicitly.
 */
#include "gps/bounded_xml.h"
#include "gps/track_batch.h"
#include "gps/track_file_reader.h"
#include "gps/track_text.h"
#include "text/string_table.h"

namespace wl {
namespace {

// The GPX reader over one stream of bounded XML.
class GpxReader {
public:
    GpxReader(QIODevice& device, const QString& fallbackName, TrackReading& reading)
        : xml_(device, reading), fallbackName_(fallbackName) {}

    Result read(std::vector<GpsTrack>& found);

private:
    bool readTrackOrRoute(bool route, GpsTrack& track);
    bool readPoint(GpsTrack& track);

    BoundedXmlReader xml_;
    QString fallbackName_;
};

// One <trkpt>/<rtept>: its position, then the <time> among its children.
bool GpxReader::readPoint(GpsTrack& track) {
    const QString at = xml_.line();
    const QXmlStreamAttributes attributes = xml_.attributes();
    const QString lat = attributes.value(QLatin1String("lat")).toString();
    const QString lon = attributes.value(QLatin1String("lon")).toString();
    TrackPoint point;
    if (!readTrackPosition(lat, lon, point)) {
        xml_.refuse(
            stringText(strings::kGpsBadCoordinates).arg(at, shownTrackValue(lat), shownTrackValue(lon)));
        return false;
    }
    // The point is charged to the reading's budget before its children are read, so a spent budget
    // ends the reading here.
    if (!xml_.takePoint(at))
        return false;
    while (xml_.nextStartElement()) {
        if (!xml_.isNamed("time")) {
            xml_.skipElement();
            continue;
        }
        const QString at = xml_.line();
        const QString written = xml_.elementText(kMaxTrackTimeChars + 1);
        point.time = parseTrackTime(written);
        // An empty time element leaves the point without a time; only text that is there and does
        // not parse refuses the file.
        if (!point.time.isValid() && !written.trimmed().isEmpty()) {
            xml_.refuse(stringText(strings::kGpsBadTime).arg(at, shownTrackValue(written)));
            return false;
        }
    }
    track.points.push_back(point);
    return xml_.ok();
}

bool GpxReader::readTrackOrRoute(bool route, GpsTrack& track) {
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("name")) {
            track.name = xml_.elementText(kMaxTrackNameChars).simplified();
        } else if (route && xml_.isNamed("rtept")) {
            if (!readPoint(track))
                return false;
        } else if (!route && xml_.isNamed("trkseg")) {
            // Segments are joined with no mark between them: two trkseg of 2 and 3 points give one
            // track of 5.
            while (xml_.nextStartElement()) {
                if (!xml_.isNamed("trkpt"))
                    xml_.skipElement();
                else if (!readPoint(track))
                    return false;
            }
        } else {
            xml_.skipElement();
        }
    }
    return xml_.ok();
}

Result GpxReader::read(std::vector<GpsTrack>& found) {
    // External entities are never fetched and Qt bounds the expansion of internal ones.
    if (!xml_.nextStartElement() || !xml_.isNamed("gpx")) {
        // A failure of the XML itself goes first; only XML read without one but with another root
        // is refused as not GPX.
        const Result failed = xml_.failure();
        return failed.ok() ? refusedTrackFile(stringText(strings::kGpsNotGpx)) : failed;
    }
    int unnamed = 0;
    while (xml_.nextStartElement()) {
        const bool track = xml_.isNamed("trk");
        const bool route = xml_.isNamed("rte");
        if (!track && !route) {
            xml_.skipElement();
            continue;
        }
        GpsTrack current;
        // The reason is already held by xml_, so leaving the loop is enough; the unfinished track
        // is dropped.
        if (!readTrackOrRoute(route, current))
            break;
        keepTrack(std::move(current), fallbackName_, unnamed, found);
    }
    return xml_.failure();
}

} // namespace

Result readGpxTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    return readTracksWhole(tracks, reading, [&](std::vector<GpsTrack>& found) {
        return GpxReader(device, fallbackName, reading).read(found);
    });
}

} // namespace wl
