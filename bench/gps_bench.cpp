// A container's replay made from 100,000 GPS track points: the GPX read, the points projected, the
// stays merged, the tracks thinned to what a replay holds and the plain map drawn. Target: 1 s. And
// the check that the program can open it (read back, map prepared, frames built). Target: 0.5 s.
#include "gps/replay_opening_check.h"
#include "gps/track_file_reader.h"
#include "gps/track_replay.h"

#include <QDateTime>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Ten tracks of 10,000 points each, a point every second along a wandering line.
QByteArray largeGpx() {
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n";
    const QDateTime start(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc());
    for (int t = 0; t < 10; ++t) {
        gpx += "<trk><name>Track " + QByteArray::number(t) + "</name><trkseg>\n";
        for (int i = 0; i < 10000; ++i) {
            const double lat = 35.3 + 0.02 * t + 0.00002 * i;
            const double lon = 139.6 + 0.01 * std::sin(i / 700.0 + t);
            gpx += "<trkpt lat=\"" + QByteArray::number(lat, 'f', 7) + "\" lon=\"" +
                   QByteArray::number(lon, 'f', 7) + "\"><time>" +
                   start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
        }
        gpx += "</trkseg></trk>\n";
    }
    return gpx + "</gpx>\n";
}

void BM_ReplayFrom100kGpsPoints(benchmark::State& bench) {
    const QByteArray gpx = largeGpx();
    for (auto _ : bench) {
        std::vector<wl::GpsTrack> tracks;
        if (!wl::readTrackFile(gpx, QStringLiteral("bench"), tracks).ok()) {
            bench.SkipWithError("the GPX could not be read");
            return;
        }
        wl::TrackReplay replay;
        if (!wl::makeTrackReplay(tracks, wl::TrackReplayOptions{}, replay).ok()) {
            bench.SkipWithError("no replay");
            return;
        }
        bench.counters["nodes"] = double(replay.contents.nodes.size());
    }
    bench.counters["bytes"] = double(gpx.size());
}
BENCHMARK(BM_ReplayFrom100kGpsPoints)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_OpeningCheckOfAThinnedReplay(benchmark::State& bench) {
    std::vector<wl::GpsTrack> tracks;
    wl::TrackReplay replay;
    if (!wl::readTrackFile(largeGpx(), QStringLiteral("bench"), tracks).ok() ||
        !wl::makeTrackReplay(tracks, wl::TrackReplayOptions{}, replay).ok()) {
        bench.SkipWithError("no replay");
        return;
    }
    for (auto _ : bench)
        if (!wl::checkReplayOpens(replay, 10.0).ok()) {
            bench.SkipWithError("the replay would not open");
            return;
        }
    bench.counters["nodes"] = double(replay.contents.nodes.size());
}
BENCHMARK(BM_OpeningCheckOfAThinnedReplay)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
