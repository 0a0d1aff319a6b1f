#include "gps/track_file_reader.h"

#include "gps/geojson_reader.h"
#include "gps/kml_reader.h"
#include "gps/kmz_reader.h"
#include "gps/tcx_reader.h"
#include "gps/track_format.h"

#include <QBuffer>

namespace wl {

Result readTrackFile(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    switch (trackFormatOf(device)) {
    case TrackFormat::Gpx:
        return readGpxTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Tcx:
        return readTcxTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Kml:
        return readKmlTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Kmz:
        return readKmzTracks(device, fallbackName, tracks, reading);
    case TrackFormat::GeoJson:
        return readGeoJsonTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Csv:
        return readCsvTrack(device, fallbackName, tracks, reading);
    default:
        // Formats with no reader of their own are refused as the CSV reader would refuse them.
        return readCsvTrack(device, fallbackName, tracks, reading);
    }
}

Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TrackReading reading;
    return readTrackFile(buffer, fallbackName, tracks, reading);
}

} // namespace wl
