/*
 * Tells the format from the device's content and hands the same device to the matching reader,
 * whose result goes back unchanged. The overload for bytes wraps them in a buffer and takes the
 * same path.
 */
#include "gps/track_file_reader.h"

#include "gps/fit_reader.h"
#include "gps/geojson_reader.h"
#include "gps/igc_reader.h"
#include "gps/kml_reader.h"
#include "gps/kmz_reader.h"
#include "gps/nmea_reader.h"
#include "gps/tcx_reader.h"
#include "gps/track_format.h"

#include <QBuffer>

namespace wl {

Result readTrackFile(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    switch (trackFormatOf(device)) {
    case TrackFormat::Gpx:
        return readGpxTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Fit:
        return readFitTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Igc:
        return readIgcTrack(device, fallbackName, tracks, reading);
    case TrackFormat::Nmea:
        return readNmeaTrack(device, fallbackName, tracks, reading);
    case TrackFormat::Tcx:
        return readTcxTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Kml:
        return readKmlTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Kmz:
        return readKmzTracks(device, fallbackName, tracks, reading);
    case TrackFormat::GeoJson:
        return readGeoJsonTracks(device, fallbackName, tracks, reading);
    // Leaves the switch for the return below it, so that every path through the function ends in a
    // reader.
    case TrackFormat::Csv:
        break;
    }
    return readCsvTrack(device, fallbackName, tracks, reading);
}

Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    QBuffer buffer;
    // Has to precede open(), as QBuffer ignores setData once it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Starts with the full kMaxTrackPoints, no goOn and UTC for CSV times without a zone; its
    // warnings end with the call.
    TrackReading reading;
    return readTrackFile(buffer, fallbackName, tracks, reading);
}

} // namespace wl
