// A replay made from a FIT activity of 100,000 one-second records (over a day of riding), as make-txa
// and "GPS から作成" make it: the file read, the replay made and the container written. Goal: at most
// 1 s. The same file converted through gpsbabel (--format garmin_fit) for comparison, and the readers
// alone (our FIT reader, gpsbabel's conversion read by the GPX reader).
//     build/bin/wayloom_bench --benchmark_filter=Fit
#include "gps/gpsbabel_conversion.h"
#include "gps/track_container.h"
#include "process/child_program.h"
#include "support/fit_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kRecords = 100000;

// Records with their full time each, as Garmin devices write them (gpsbabel 1.8.0 adds a compressed
// header's offset to the last full time instead of rolling it over, so compressed times would not
// compare).
bool writeRideFit(const QString& path) {
    wl::test::FitWriter fit;
    fit.defineRecords(0);
    const quint32 start = wl::test::fitSeconds(QDateTime(QDate(2024, 7, 20), QTime(4, 15), Qt::UTC));
    for (int i = 0; i < kRecords; ++i) {
        const double lat = 35.4 + 0.08 * std::sin(i / 9000.0);
        const double lon = 139.7 + 0.1 * std::cos(i / 7000.0) + 0.002 * std::sin(i / 50.0);
        const qint32 y = wl::test::semicircles(lat), x = wl::test::semicircles(lon);
        fit.record(start + quint32(i), y, x);
    }
    fit.defineSessions(2).session(start, start + kRecords - 1, 2, 2);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(fit.bytes()) > 0;
}

struct RideFile {
    QTemporaryDir folder;
    QString fit = folder.filePath(QStringLiteral("ride.fit"));
    bool written = writeRideFit(fit);
};

void makeContainer(benchmark::State& bench, const QString& format) {
    RideFile ride;
    if (!ride.written) {
        bench.SkipWithError("the FIT file could not be written");
        return;
    }
    if (!format.isEmpty() && wl::findProgram(QStringLiteral("gpsbabel")).isEmpty()) {
        bench.SkipWithError("gpsbabel is not installed");
        return;
    }
    wl::TrackContainerRequest request;
    request.trackFiles = {ride.fit};
    request.format = format;
    request.output = ride.folder.filePath(QStringLiteral("ride.txa"));
    for (auto _ : bench) {
        wl::TrackContainerMade made;
        const wl::Result result = wl::makeTrackContainer(request, made);
        if (!result.ok()) {
            bench.SkipWithError(result.fullText().toStdString().c_str());
            return;
        }
        bench.counters["nodes"] = made.nodes;
    }
    bench.counters["points"] = kRecords;
    bench.counters["file_mb"] = double(QFileInfo(ride.fit).size()) / (1024.0 * 1024.0);
}

void BM_ContainerFromFit(benchmark::State& bench) {
    makeContainer(bench, {});
}
BENCHMARK(BM_ContainerFromFit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ContainerFromFitThroughGpsbabel(benchmark::State& bench) {
    makeContainer(bench, QStringLiteral("garmin_fit"));
}
BENCHMARK(BM_ContainerFromFitThroughGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The readings alone, without the replay.
void readFit(benchmark::State& bench, bool throughGpsbabel) {
    RideFile ride;
    if (!ride.written || (throughGpsbabel && wl::findProgram(QStringLiteral("gpsbabel")).isEmpty())) {
        bench.SkipWithError("no FIT file, or gpsbabel is not installed");
        return;
    }
    for (auto _ : bench) {
        std::vector<wl::GpsTrack> tracks;
        wl::TrackReading reading;
        wl::Result read = wl::Result::success();
        if (throughGpsbabel) {
            read = wl::readTracksThroughGpsbabel(ride.fit, QStringLiteral("garmin_fit"),
                                                 QStringLiteral("ride"), tracks, reading);
        } else {
            QFile file(ride.fit);
            file.open(QIODevice::ReadOnly);
            read = wl::readTrackFile(file, QStringLiteral("ride"), tracks, reading);
        }
        if (!read.ok() || tracks.size() != 1 || tracks[0].points.size() != std::size_t(kRecords)) {
            bench.SkipWithError("the FIT file did not give every point");
            return;
        }
    }
    bench.counters["points"] = kRecords;
}

void BM_ReadFit(benchmark::State& bench) {
    readFit(bench, false);
}
BENCHMARK(BM_ReadFit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadFitThroughGpsbabel(benchmark::State& bench) {
    readFit(bench, true);
}
BENCHMARK(BM_ReadFitThroughGpsbabel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
