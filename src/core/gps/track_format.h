#pragma once
// The formats a track file is read in, told by the file's first bytes rather than its name: people
// rename files, and devices write ".txt" or no extension at all.
#include <QByteArray>

class QIODevice;

namespace wl {

enum class TrackFormat {
    Gpx,     // XML whose root is <gpx> (and any other XML: the GPX reader names what it found)
    Tcx,     // XML whose root is <TrainingCenterDatabase>
    Kml,     // XML whose root is <kml>
    Kmz,     // a zip archive (holding a KML)
    GeoJson, // JSON
    Fit,     // the binary activity format: ".FIT" at byte 8 of its header
    Igc,     // an A record first and an HFDTE date record
    Nmea,    // sentences starting with '$'
    Csv,     // anything else: a header naming the columns
};

// How many bytes from the start tell the format.
constexpr int kTrackFormatHeadBytes = 4096;

// The format of a file starting with head (up to kTrackFormatHeadBytes of it).
TrackFormat trackFormatOf(const QByteArray& head);

// The same for a device, peeked, not read: the reader then starts at the beginning.
TrackFormat trackFormatOf(QIODevice& device);

} // namespace wl
