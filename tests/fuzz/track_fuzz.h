#pragma once
// What the track readers' targets share: the input read as a stream by one reader, and the reader's
// promises checked: a refused file adds no track, and every point kept is on the globe.
#include "fuzz_support.h"
#include "gps/track_file_reader.h"

#include <QBuffer>
#include <cstdlib>

namespace wl::fuzz {

template <typename Reader> int fuzzTrackReader(const uint8_t* data, size_t size, Reader read) {
    QByteArray bytes = inputBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const bool ok = read(buffer, QStringLiteral("fuzz"), tracks, reading).ok();
    if (!ok && !tracks.empty())
        std::abort();
    for (const GpsTrack& track : tracks)
        for (const TrackPoint& p : track.points)
            if (!(p.lat >= -90 && p.lat <= 90 && p.lon >= -180 && p.lon <= 180))
                std::abort();
    return 0;
}

} // namespace wl::fuzz
