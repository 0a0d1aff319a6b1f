#pragma once
// A recorded track: points in order, each with its position and, where the recorder gave one, its
// time.
#include <QDateTime>
#include <QString>
#include <vector>

namespace wl {

struct TrackPoint {
    double lat = 0;
    double lon = 0;
    QDateTime time; // invalid: the point has no time
};

struct GpsTrack {
    QString name;
    std::vector<TrackPoint> points;
};

} // namespace wl
