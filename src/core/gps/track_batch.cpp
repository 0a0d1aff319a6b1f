/*
 * Gathers a reader's tracks in a list apart from the caller's, so that a refusal has just the
 * point budget to put back.
 */
#include "gps/track_batch.h"

namespace wl {

Result readTracksWhole(std::vector<GpsTrack>& tracks, TrackReading& reading, const TrackBatchReading& read) {
    std::vector<GpsTrack> found;
    const qint64 pointsLeft = reading.pointsLeft;
    const Result result = read(found);
    if (!result.ok()) {
        reading.pointsLeft = pointsLeft;
        return result;
    }
    tracks.insert(tracks.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return result;
}

void keepTrack(GpsTrack track, const QString& fallbackName, int& unnamed, std::vector<GpsTrack>& found) {
    // The number is taken before the empty check: unnamed tracks of 5, 0 and 8 points leave "name
    // 1" and "name 3".
    if (track.name.isEmpty())
        track.name = QStringLiteral("%1 %2").arg(fallbackName, QString::number(++unnamed));
    if (track.points.empty())
        return;
    track.points.shrink_to_fit();
    found.push_back(std::move(track));
}

} // namespace wl
