// A time-series container made from 1,000,000 GPS track points as "GPS から作成" and make-txa make
// it: a GPX file on disk (ten tracks of 100,000 one-second fixes, times with a zone offset as
// loggers in Japan write them) read as a stream, the replay made and the container written.
// Target: at most 200 MB resident for the whole process at its peak. Run it alone, so that the
// process's peak is this benchmark's own:
//     build/bin/wayloom_bench --benchmark_filter=BM_ContainerFromMillionGpsPoints
// peak_mb is the process's peak resident size (getrusage), growth_mb the largest rise of the resident
// size over where it stood before the make, sampled every millisecond.
#include "gps/track_container.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kTracks = 10;
constexpr int kPointsPerTrack = 100000;

// Written a track point at a time: the file never stands whole in memory.
bool writeMillionPointGpx(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
    const QDateTime start(QDate(2024, 7, 20), QTime(13, 15), QTimeZone(9 * 3600));
    for (int t = 0; t < kTracks; ++t) {
        file.write("<trk><name>Track " + QByteArray::number(t) + "</name><trkseg>\n");
        for (int i = 0; i < kPointsPerTrack; ++i) {
            // A wandering walk of a few metres a second over about 20 km.
            const double lat = 35.4 + 0.08 * std::sin(i / 9000.0 + t);
            const double lon = 139.7 + 0.1 * std::cos(i / 7000.0 + 2 * t) + 0.002 * std::sin(i / 50.0);
            file.write("<trkpt lat=\"" + QByteArray::number(lat, 'f', 7) + "\" lon=\"" +
                       QByteArray::number(lon, 'f', 7) + "\"><ele>12.5</ele><time>" +
                       start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n");
        }
        file.write("</trkseg></trk>\n");
    }
    file.write("</gpx>\n");
    return file.error() == QFileDevice::NoError;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The highest resident size while it lives, sampled every millisecond.
class ResidentPeak {
public:
    ResidentPeak() : before_(residentMegabytes()), peak_(before_) {
        sampler_ = std::thread([this] {
            while (!stop_) {
                const double now = residentMegabytes();
                if (now > peak_)
                    peak_ = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ResidentPeak() { stop(); }
    double stop() {
        stop_ = true;
        if (sampler_.joinable())
            sampler_.join();
        return peak_ - before_;
    }

private:
    double before_;
    std::atomic<double> peak_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

void BM_ContainerFromMillionGpsPoints(benchmark::State& bench) {
    QTemporaryDir folder;
    wl::TrackContainerRequest request;
    request.trackFiles = {folder.filePath(QStringLiteral("million.gpx"))};
    request.output = folder.filePath(QStringLiteral("million.txa"));
    if (!writeMillionPointGpx(request.trackFiles.first())) {
        bench.SkipWithError("the GPX could not be written");
        return;
    }
    double growth = 0;
    for (auto _ : bench) {
        ResidentPeak peak;
        wl::TrackContainerMade made;
        const wl::Result result = wl::makeTrackContainer(request, made);
        growth = std::max(growth, peak.stop());
        if (!result.ok()) {
            bench.SkipWithError(result.fullText().toStdString().c_str());
            return;
        }
        bench.counters["nodes"] = made.nodes;
    }
    bench.counters["points"] = kTracks * kPointsPerTrack;
    bench.counters["file_mb"] = double(QFileInfo(request.trackFiles.first()).size()) / (1024.0 * 1024.0);
    bench.counters["growth_mb"] = growth;
    bench.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_ContainerFromMillionGpsPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
