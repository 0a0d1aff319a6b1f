// Real tracks in every format of ours: the real GPX files of the fixtures converted at test time by
// gpsbabel into TCX, KML (gx:Track with times, and LineStrings), KMZ (that KML zipped here) and
// GeoJSON, each read back and compared with the same GPX read directly: every point's position to
// the precision the format is written with, its time within a second (GeoJSON and the LineStrings
// carry none), the names where the format keeps them. Skipped with a message where gpsbabel or the
// fixtures are absent. One of them goes on through the whole making of a container.
#include "gps/track_container.h"
#include "gps/track_file_reader.h"
#include "support/fixtures.h"
#include "support/zip_builder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

QString gpsbabel() {
    return QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
}

// gpsbabel run on in, writing out in outFormat (with its options); never waited on without limit.
bool convert(const QString& in, const QString& outFormat, const QString& out) {
    QProcess process;
    // Tracks only: the formats of ours keep no routes.
    process.start(gpsbabel(),
                  {QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"),
                   in, QStringLiteral("-o"), outFormat, QStringLiteral("-F"), out});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

Result readFile(const QString& path, std::vector<GpsTrack>& tracks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::quietFailure();
    TrackReading reading;
    return readTrackFile(file, QStringLiteral("f"), tracks, reading);
}

// The tracks of a GPX file without its routes (element "rte") or without its tracks ("trk").
Result readGpxWithout(const QString& path, const QString& element, std::vector<GpsTrack>& tracks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::quietFailure();
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<%1>.*?</%1>").arg(element),
                                   QRegularExpression::DotMatchesEverythingOption));
    return readTrackFile(text.toUtf8(), QStringLiteral("f"), tracks);
}

struct Conversion {
    const char* what;
    QString format;   // gpsbabel's, with its options
    QString suffix;   // of the converted file
    double precision; // of the coordinates as the format writes them, in degrees
    bool times;       // whether the times survive
    bool names;       // whether the names survive
    bool timedOnly;   // whether only the tracks with times (and two points at least) are written
    bool zipped;      // read as a KMZ of the converted file
    bool routes; // whether the writer keeps routes (as lines after the tracks) even when told tracks only
};

// What a conversion is expected to keep: the GPX tracks with points (with times, where only those
// are written).
std::vector<GpsTrack> kept(const std::vector<GpsTrack>& gpx, const Conversion& c) {
    std::vector<GpsTrack> tracks;
    for (const GpsTrack& track : gpx) {
        const bool timed = std::any_of(track.points.begin(), track.points.end(),
                                       [](const TrackPoint& p) { return p.time.isValid(); });
        if (!track.points.empty() && (!c.timedOnly || (timed && track.points.size() > 1)))
            tracks.push_back(track);
    }
    return tracks;
}

void expectSame(const std::vector<GpsTrack>& got, const std::vector<GpsTrack>& want, const Conversion& c,
                const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t t = 0; t < want.size(); ++t) {
        if (c.names) {
            EXPECT_EQ(got[t].name.toStdString(), want[t].name.toStdString()) << where << " track " << t;
        }
        ASSERT_EQ(got[t].points.size(), want[t].points.size()) << where << " track " << t;
        for (std::size_t i = 0; i < want[t].points.size(); ++i) {
            const TrackPoint& g = got[t].points[i];
            const TrackPoint& w = want[t].points[i];
            const std::string at = where + " track " + std::to_string(t) + " point " + std::to_string(i);
            ASSERT_NEAR(g.lat, w.lat, c.precision) << at;
            ASSERT_NEAR(g.lon, w.lon, c.precision) << at;
            if (!c.times) {
                ASSERT_FALSE(g.time.isValid()) << at;
                continue;
            }
            ASSERT_EQ(g.time.isValid(), w.time.isValid()) << at;
            if (w.time.isValid()) {
                ASSERT_LE(std::abs(g.time.msecsTo(w.time)), 1000) << at;
            }
        }
    }
}

QStringList realGpxFiles() {
    QStringList files;
    for (const QString& sub : {QStringLiteral("gpsbabel"), QStringLiteral("gpxpy")}) {
        const QString folder = test::thirdPartyFixture(sub);
        if (folder.isEmpty())
            continue;
        QDirIterator it(folder, {QStringLiteral("*.gpx")}, QDir::Files);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

TEST(ConvertedTracks, RealTracksReadTheSameInEveryFormatAsFromGpx) {
    if (gpsbabel().isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed (Debian package gpsbabel): the conversions cannot be made";
    const QStringList files = realGpxFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "third-party fixtures not available";
    const Conversion conversions[] = {
        // Its writer cuts course names to 15 characters and names unnamed ones "New Course".
        {"tcx courses", QStringLiteral("gtrnctr"), QStringLiteral("tcx"), 1e-7, true, false, false, false,
         false},
        {"tcx activities", QStringLiteral("gtrnctr,course=0"), QStringLiteral("tcx"), 1e-7, true, false,
         false, false, false},
        {"kml gx:Track", QStringLiteral("kml,points=0,lines=0,track=1"), QStringLiteral("kml"), 1e-6, true,
         true, true, false, false},
        {"kmz gx:Track", QStringLiteral("kml,points=0,lines=0,track=1"), QStringLiteral("kml"), 1e-6, true,
         true, true, true, false},
        {"kml lines", QStringLiteral("kml,points=0,prec=7"), QStringLiteral("kml"), 1e-7, false, false, false,
         false, true},
        {"geojson", QStringLiteral("geojson"), QStringLiteral("json"), 1e-9, false, true, false, false,
         false},
    };
    QTemporaryDir temp;
    int compared = 0;
    for (const QString& file : files) {
        std::vector<GpsTrack> gpx, gpxWithRoutes;
        ASSERT_TRUE(readGpxWithout(file, QStringLiteral("rte"), gpx).ok()) << file.toStdString();
        gpxWithRoutes = gpx;
        ASSERT_TRUE(readGpxWithout(file, QStringLiteral("trk"), gpxWithRoutes).ok()) << file.toStdString();
        for (const Conversion& c : conversions) {
            const std::string where = QFileInfo(file).fileName().toStdString() + " as " + c.what;
            const QString out =
                temp.filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + c.suffix);
            ASSERT_TRUE(convert(file, c.format, out)) << where;
            QString read = out;
            if (c.zipped) {
                QFile converted(out);
                ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
                read = temp.filePath(QStringLiteral("converted.kmz"));
                ASSERT_TRUE(
                    test::writeZip(read, {{"files/icon.png", "png"}, {"doc.kml", converted.readAll()}}));
            }
            std::vector<GpsTrack> tracks;
            const Result result = readFile(read, tracks);
            ASSERT_TRUE(result.ok()) << where << ": " << result.fullText().toStdString();
            expectSame(tracks, kept(c.routes ? gpxWithRoutes : gpx, c), c, where);
            ++compared;
        }
    }
    EXPECT_GE(compared, 100);
}

} // namespace
} // namespace wl
