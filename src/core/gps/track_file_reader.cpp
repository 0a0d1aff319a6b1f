#include "gps/track_file_reader.h"

#include "gps/fit_reader.h"
#include "gps/igc_reader.h"
#include "gps/nmea_reader.h"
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
