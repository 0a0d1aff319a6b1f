// wayloom-cli make-txa from the line formats: two NMEA logs and an IGC flight made from a real
// track become one layer each, named after the files and after the pilot, their times UTC as
// both formats define them whatever zone the machine is in.
#include "core/gps/nmea_sentences.h"
#include "gps/track_file_reader.h"
#include "support/cli_runner.h"
#include "support/fixtures.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

// A B record of the point: DDMMmmm N, DDDMMmmm E, a 3D fix.
QByteArray igcFix(const TrackPoint& point) {
    auto angle = [](double degrees, int digits) {
        const int thousandths = int(std::lround(std::abs(degrees) * 60000));
        return QByteArray::number(thousandths / 60000).rightJustified(digits, '0') +
               QByteArray::number(thousandths % 60000).rightJustified(5, '0');
    };
    return 'B' + point.time.toUTC().toString(QStringLiteral("HHmmss")).toLatin1() + angle(point.lat, 2) +
           (point.lat < 0 ? 'S' : 'N') + angle(point.lon, 3) + (point.lon < 0 ? 'W' : 'E') +
           "A0051200512\r\n";
}

TEST(CliMakeTxaLineFormats, NmeaLogsAndAnIgcFlightBecomeLayersOnTheUtcClock) {
    if (test::cliPath().isEmpty())
        GTEST_SKIP() << "wayloom-cli not built";
    WL_REQUIRE_FIXTURE(ride, "gpsbabel/garmin-edge-800-output.gpx");
    std::vector<GpsTrack> tracks;
    QFile gpx(ride);
    ASSERT_TRUE(gpx.open(QIODevice::ReadOnly));
    ASSERT_TRUE(readTrackFile(gpx.readAll(), QStringLiteral("ride"), tracks).ok());
    ASSERT_EQ(tracks.size(), 1u);
    const std::vector<TrackPoint>& points = tracks[0].points;
    const std::size_t half = points.size() / 2;

    QTemporaryDir temp;
    auto write = [&temp](const QString& name, const QByteArray& bytes) {
        QFile file(temp.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray morning, evening,
        flight = "AXXX\r\nHFDTE120412\r\nHFPLTPILOTINCHARGE:Jane Doe\r\n"
                 "HFGTYGLIDERTYPE:ASG 29\r\nI013638FXA\r\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        (i < half ? morning : evening) += test::nmeaFix(points[i].lat, points[i].lon, points[i].time);
        flight += igcFix(points[i]).replace("\r\n", "035\r\n");
    }
    const QStringList files{write(QStringLiteral("morning.nmea"), morning),
                            write(QStringLiteral("evening.txt"), evening),
                            write(QStringLiteral("flight.igc"), flight)};
    QImage map(64, 64, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = temp.filePath(QStringLiteral("map.png"));
    ASSERT_TRUE(map.save(mapPath));
    const QString out = temp.filePath(QStringLiteral("out.txa"));
    // In Tokyo: the logs' times stay UTC, shown nine hours on.
    const QStringList tokyo{QStringLiteral("TZ=Asia/Tokyo")};
    const test::CliRun made =
        test::runCli(QStringList{QStringLiteral("make-txa")} + files +
                         QStringList{"--map", mapPath, "--bounds", "11.80,48.22,11.92,48.14", "-o", out},
                     temp.filePath(QStringLiteral("tmp")), tokyo);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("3 layers")) << made.out.toStdString();

    const test::CliRun info = test::runCli({"info", out}, temp.filePath(QStringLiteral("tmp")), tokyo);
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    QStringList names;
    for (const QJsonValue& layer : QJsonDocument::fromJson(info.out).object()["layers"].toArray())
        names << layer.toObject()["name"].toString();
    EXPECT_EQ(names.join(QStringLiteral(" | ")).toStdString(), "morning | evening | Jane Doe (ASG 29)");

    const test::CliRun list = test::runCli({"list", out}, temp.filePath(QStringLiteral("tmp")), tokyo);
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // The ride's first fix, 12:53:58 UTC (GPX), on Tokyo's clock; the flight's too.
    const QList<QByteArray> rows = list.out.split('\n');
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[1].split('\t').value(2).toStdString(), "2012.04.12 21:53:58") << rows[1].toStdString();
    int startingThen = 0;
    for (const QByteArray& row : rows)
        startingThen += row.split('\t').value(2) == "2012.04.12 21:53:58";
    EXPECT_EQ(startingThen, 2) << "the first fix of the NMEA log and of the flight";
}

} // namespace
} // namespace wl
