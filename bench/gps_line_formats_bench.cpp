// A replay made from 100,000 GPS points in each line format: ten files of 10,000 one-second fixes
// (IGC flights, NMEA logs with a GGA, an RMC and a GSV each second, unicsv files as gpsbabel writes
// them with the date and time apart, read in Tokyo's zone), read as make-txa reads them and made
// into a replay (projected, stays merged, thinned, the plain map drawn). Target: 1 s each.
#include "core/gps/nmea_sentences.h"
#include "gps/track_file_reader.h"
#include "gps/track_replay.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kFiles = 10;
constexpr int kPointsPerFile = 10000;

// The values travel as benchmark arguments and are cast back in the benchmark, so their order must
// match the argument name "igc_nmea_csv" at the registration.
enum Format { Igc, Nmea, Csv };

struct Fix {
    double lat, lon;
    QDateTime time;
};

// All files start at the same moment and run side by side, 0.02 degrees of latitude apart. The
// last fix is at 07:01:39 UTC, so no file crosses midnight; the IGC header gives the date just
// once and relies on this.
Fix fixOf(int file, int i) {
    static const QDateTime start(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc());
    return {35.3 + 0.02 * file + 0.00002 * i, 139.6 + 0.01 * std::sin(i / 700.0 + file), start.addSecs(i)};
}

// Writes whole degrees, then minutes in thousandths as five digits: 35.3 with two digits becomes
// 2118000, then "35" and "18000", meaning 35 degrees 18.000 minutes. Rounding before the split
// carries a full 60 minutes into the degrees. The sign is dropped; the caller adds the hemisphere
// letter.
QByteArray igcAngle(double degrees, int digits) {
    const int thousandths = int(std::lround(std::abs(degrees) * 60000));
    return QByteArray::number(thousandths / 60000).rightJustified(digits, '0') +
           QByteArray::number(thousandths % 60000).rightJustified(5, '0');
}

QByteArray fileOf(Format format, int file) {
    QByteArray bytes = format == Igc   ? "AXXX\r\nHFDTE200724\r\nHFPLTPILOT:Bench\r\nI013638FXA\r\n"
                       : format == Csv ? "No,Latitude,Longitude,Altitude,Date,Time\r\n"
                                       : "";
    // Built once, as it is the same every second. It holds satellites and no position, so it gives
    // the reader more lines but no more points.
    const QByteArray gsv =
        wl::test::nmeaSentence("GPGSV,1,1,04,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
    for (int i = 0; i < kPointsPerFile; ++i) {
        const Fix fix = fixOf(file, i);
        if (format == Igc)
            bytes += 'B' + fix.time.toString(QStringLiteral("HHmmss")).toLatin1() + igcAngle(fix.lat, 2) +
                     'N' + igcAngle(fix.lon, 3) + "EA0051200512035\r\n";
        else if (format == Nmea)
            bytes += wl::test::nmeaFix(fix.lat, fix.lon, fix.time) + gsv;
        else
            bytes += QByteArray::number(i + 1) + ',' + QByteArray::number(fix.lat, 'f', 6) + ',' +
                     QByteArray::number(fix.lon, 'f', 6) + ",12.5," +
                     fix.time.toTimeZone(QTimeZone("Asia/Tokyo"))
                         .toString(QStringLiteral("yyyy/MM/dd,HH:mm:ss"))
                         .toLatin1() +
                     "\r\n";
    }
    return bytes;
}

// The files are built in memory before the loop, so neither generating them nor the disk is timed.
void BM_ReplayFrom100kLineFormatPoints(benchmark::State& bench) {
    const Format format = Format(bench.range(0));
    std::vector<QByteArray> files;
    double bytes = 0;
    for (int f = 0; f < kFiles; ++f) {
        files.push_back(fileOf(format, f));
        bytes += double(files.back().size());
    }
    for (auto _ : bench) {
        std::vector<wl::GpsTrack> tracks;
        // One reading and one track list serve all ten files of a pass, so pointsLeft counts down
        // across them. Both start afresh with the next pass.
        wl::TrackReading reading;
        reading.inputZone = QTimeZone("Asia/Tokyo");
        for (const QByteArray& file : files) {
            QBuffer buffer;
            // The data must be set before opening, as QBuffer ignores setData while open.
            buffer.setData(file);
            buffer.open(QIODevice::ReadOnly);
            if (!wl::readTrackFile(buffer, QStringLiteral("bench"), tracks, reading).ok()) {
                bench.SkipWithError("a file could not be read");
                return;
            }
        }
        wl::TrackReplay replay;
        if (!wl::makeTrackReplay(tracks, wl::TrackReplayOptions{}, replay).ok()) {
            bench.SkipWithError("no replay");
            return;
        }
        // What the ten files used up of the point allowance: 100,000 if every fix was taken.
        bench.counters["points"] = double(wl::kMaxTrackPoints - reading.pointsLeft);
        bench.counters["nodes"] = double(replay.contents.nodes.size());
    }
    bench.counters["mb"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReplayFrom100kLineFormatPoints)
    ->ArgName("igc_nmea_csv")
    ->Arg(Igc)
    ->Arg(Nmea)
    ->Arg(Csv)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace
