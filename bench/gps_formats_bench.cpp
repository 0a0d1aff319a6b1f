// 100,000 points of each of the formats TCX, KML (a gx:Track, and a LineString under a TimeSpan),
// KMZ and GeoJSON read from a file and made into a replay and its container, as make-txa makes it.
// Goal: at most 1 s each.
//     build/bin/wayloom_bench --benchmark_filter=BM_ContainerFrom100k
#include "gps/track_container.h"
#include "support/zip_builder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>

namespace {

// Every track file below holds this many fixes. Fix i lies i seconds after the first, so the last
// index is kPoints - 1 and a walk spans 99,999 seconds.
constexpr int kPoints = 100000;

// The values are kept as finished text, so every format writes the same digits and only the markup
// around them differs.
struct Fix {
    QByteArray lat, lon, time;
};

// A wandering walk of a few metres a second, one fix a second.
Fix fix(int i) {
    // Static, so the zone and start time are set up once and not for each of the 100,000 calls.
    static const QDateTime start(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc());
    const double lat = 35.4 + 0.08 * std::sin(i / 9000.0);
    const double lon = 139.7 + 0.1 * std::cos(i / 7000.0) + 0.002 * std::sin(i / 50.0);
    // Fix 0 gives "35.4000000", "139.8000000" and "2024-07-20T04:15:00Z"; fix 99,999 is timed
    // 2024-07-21T08:01:39Z, so the walk crosses midnight.
    return {QByteArray::number(lat, 'f', 7), QByteArray::number(lon, 'f', 7),
            start.addSecs(i).toString(Qt::ISODate).toLatin1()};
}

QByteArray tcx() {
    QByteArray out = "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase "
                     "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"><Activities>"
                     "<Activity Sport=\"Running\"><Id>2024-07-20T04:15:00Z</Id><Lap><Track>\n";
    for (int i = 0; i < kPoints; ++i) {
        const Fix f = fix(i);
        // Altitude and heart rate are the same on every point. They add elements to be parsed
        // without changing the walk.
        out += "<Trackpoint><Time>" + f.time + "</Time><Position><LatitudeDegrees>" + f.lat +
               "</LatitudeDegrees><LongitudeDegrees>" + f.lon +
               "</LongitudeDegrees></Position><AltitudeMeters>12.5</AltitudeMeters><HeartRateBpm><Value>130</"
               "Value>"
               "</HeartRateBpm></Trackpoint>\n";
    }
    return out + "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n";
}

QByteArray kmlTrack() {
    // A gx:Track pairs its n-th when with its n-th gx:coord. Both lists grow in the same loop
    // turn, so their counts and order stay equal when they are joined below.
    QByteArray whens, coords;
    for (int i = 0; i < kPoints; ++i) {
        const Fix f = fix(i);
        whens += "<when>" + f.time + "</when>\n";
        // KML puts longitude before latitude, and gx:coord separates the values with spaces where
        // a coordinates element uses commas.
        coords += "<gx:coord>" + f.lon + ' ' + f.lat + " 12.5</gx:coord>\n";
    }
    return "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><Placemark><name>walk</"
           "name><gx:Track>\n" +
           whens + coords + "</gx:Track></Placemark></Document></kml>\n";
}

// A LineString has no time per point, only the begin and end around it. Taking the end from the
// last fix leaves 99,999 seconds for 99,999 steps, one second each if spread evenly.
QByteArray kmlLine() {
    QByteArray out = "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark>"
                     "<name>walk</name><TimeSpan><begin>" +
                     fix(0).time + "</begin><end>" + fix(kPoints - 1).time +
                     "</end></TimeSpan><LineString><coordinates>\n";
    for (int i = 0; i < kPoints; ++i) {
        const Fix f = fix(i);
        // No space may follow the commas, because white space separates one point from the next in
        // a coordinates element.
        out += f.lon + ',' + f.lat + ",12.5\n";
    }
    return out + "</coordinates></LineString></Placemark></kml>\n";
}

// The times stand in a coordTimes property apart from the geometry and match the coordinates by
// index, so both arrays must get one entry per fix.
QByteArray geoJson() {
    QByteArray coordinates, times;
    for (int i = 0; i < kPoints; ++i) {
        const Fix f = fix(i);
        // The comma goes before every entry but the first, as JSON allows none at the end. The
        // brackets around the right-hand part are needed: without them the '[' would be added to a
        // char pointer as a number instead of being joined as text.
        coordinates += (i ? "," : "") + ('[' + f.lon + ',' + f.lat + ",12.5]");
        times += (i ? ",\"" : "\"") + f.time + '"';
    }
    return "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":"
           "\"walk\","
           "\"coordTimes\":[" +
           times + "]},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[" + coordinates + "]}}]}\n";
}

// A short write counts as a failure too. The file is closed on return, before anything reads it.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the track file once, outside the timed loop, then times only makeTrackContainer on it.
// The writer is passed in as a function so that KMZ can be zipped while the others are written as
// plain bytes. Input and output share a temporary folder that is removed on return.
void containerFrom(benchmark::State& bench, const QString& name,
                   const std::function<bool(const QString&)>& write) {
    QTemporaryDir folder;
    wl::TrackContainerRequest request;
    request.trackFiles = {folder.filePath(name)};
    // Every pass uses this same output path, so passes after the first find the container of the
    // previous one there.
    request.output = folder.filePath(QStringLiteral("out.txa"));
    if (!write(request.trackFiles.first())) {
        bench.SkipWithError("the track file could not be written");
        return;
    }
    for (auto _ : bench) {
        wl::TrackContainerMade made;
        const wl::Result result = wl::makeTrackContainer(request, made);
        if (!result.ok()) {
            bench.SkipWithError(result.fullText().toStdString().c_str());
            // The loop has to be left after SkipWithError, and returning also leaves out the
            // counters below.
            return;
        }
        // Set inside the loop because made lives for one pass only; the value of the last pass is
        // the one reported.
        bench.counters["nodes"] = made.nodes;
    }
    bench.counters["points"] = kPoints;
    bench.counters["file_mb"] = double(QFileInfo(request.trackFiles.first()).size()) / (1024.0 * 1024.0);
}

void BM_ContainerFrom100kTcxPoints(benchmark::State& bench) {
    containerFrom(bench, QStringLiteral("walk.tcx"),
                  [](const QString& path) { return writeFile(path, tcx()); });
}
void BM_ContainerFrom100kKmlTrackPoints(benchmark::State& bench) {
    containerFrom(bench, QStringLiteral("walk.kml"),
                  [](const QString& path) { return writeFile(path, kmlTrack()); });
}
void BM_ContainerFrom100kKmlLinePoints(benchmark::State& bench) {
    containerFrom(bench, QStringLiteral("walk.kml"),
                  [](const QString& path) { return writeFile(path, kmlLine()); });
}
// Packs the same KML as the gx:Track benchmark, so the difference between the two times shows
// roughly what the zip costs. Here file_mb is the packed size.
void BM_ContainerFrom100kKmzPoints(benchmark::State& bench) {
    containerFrom(bench, QStringLiteral("walk.kmz"), [](const QString& path) {
        return wl::test::writeZip(path, {{"doc.kml", kmlTrack()}});
    });
}
void BM_ContainerFrom100kGeoJsonPoints(benchmark::State& bench) {
    containerFrom(bench, QStringLiteral("walk.geojson"),
                  [](const QString& path) { return writeFile(path, geoJson()); });
}
// Each benchmark repeats until it has gathered at least two seconds of measured time, so the
// number of passes depends on the machine.
BENCHMARK(BM_ContainerFrom100kTcxPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContainerFrom100kKmlTrackPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContainerFrom100kKmlLinePoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContainerFrom100kKmzPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContainerFrom100kGeoJsonPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
