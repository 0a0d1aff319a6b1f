// wayloom-cli make-txa's time options and map sources: the zone of the replay's clock named on the
// command line (whatever zone the run is in), tracks started together, tracks of one name told apart
// by their files, and the usage errors of these options, which write nothing.
#include "support/cli_runner.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// A GPX track of three points, 10 and 25 minutes apart, from start (an ISO time with its zone).
QByteArray rideGpx(const char* name, const QDateTime& start) {
    QByteArray points;
    const double lats[] = {35.50, 35.52, 35.54};
    const int seconds[] = {0, 600, 1500};
    for (int i = 0; i < 3; ++i)
        points += "<trkpt lat=\"" + QByteArray::number(lats[i], 'f', 2) + "\" lon=\"139.70\"><time>" +
                  start.addSecs(seconds[i]).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><name>" + QByteArray(name) +
           "</name><trkseg>\n" + points + "</trkseg></trk></gpx>\n";
}

const QDateTime kStart(QDate(2024, 7, 20), QTime(4, 15, 0), QTimeZone::utc());

class CliMakeTxaOptions : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        // A small map given: drawing a plain one would be most of each run.
        QImage map(64, 64, QImage::Format_RGB32);
        map.fill(Qt::white);
        mapPath_ = temp_.filePath("map.png");
        ASSERT_TRUE(map.save(mapPath_));
    }
    CliRun run(QStringList arguments, const QStringList& environment = {}) {
        return test::runCli(arguments, temp_.filePath("tmp"), environment);
    }
    // make-txa over the small map, with arguments after the tracks.
    CliRun make(const QStringList& tracks, const QStringList& options, const QStringList& environment = {}) {
        return run(QStringList{"make-txa"} + tracks +
                       QStringList{"--map", mapPath_, "--bounds", "139.6,35.6,139.8,35.4", "-o", output()} +
                       options,
                   environment);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString output() const { return temp_.filePath("out.txa"); }
    // The list's rows after the header: layer name, arrival and departure as shown.
    QStringList rows(const QStringList& environment) {
        const CliRun list = run({"list", output()}, environment);
        EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
        QStringList shown;
        for (const QByteArray& row : list.out.split('\n').mid(1)) {
            const QList<QByteArray> cells = row.split('\t');
            if (cells.size() >= 4)
                shown << QString::fromUtf8(cells[1] + " " + cells[2] + " " + cells[3]);
        }
        return shown;
    }
    QJsonArray layers() {
        const CliRun info = run({"info", output()});
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        return QJsonDocument::fromJson(info.out).object()["layers"].toArray();
    }
    QTemporaryDir temp_;
    QString mapPath_;
};

// --time-zone names the clock whatever zone the run is in.
TEST_F(CliMakeTxaOptions, TheReplayShowsTheClockOfTheZoneNamed) {
    const QString track = write("t.gpx", rideGpx("a", kStart));
    const struct {
        const char* runZone;
        const char* option;
        const char* firstArrival;
    } cases[] = {
        {"UTC", "Asia/Tokyo", "2024.07.20 13:15:00"},
        {"Asia/Tokyo", "America/New_York", "2024.07.20 00:15:00"},
        {"Asia/Tokyo", "UTC", "2024.07.20 04:15:00"},
        {"Asia/Tokyo", nullptr, "2024.07.20 13:15:00"}, // none: the run's own zone
        {"UTC", nullptr, "2024.07.20 04:15:00"},
    };
    for (const auto& c : cases) {
        const QStringList zone{QStringLiteral("TZ=") + QString::fromLatin1(c.runZone)};
        const QStringList option =
            c.option ? QStringList{"--time-zone", QString::fromLatin1(c.option)} : QStringList{};
        const CliRun made = make({track}, option, zone);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        // The list reads the stored wall clock as it is, in any zone.
        EXPECT_EQ(rows(zone).value(0), QStringLiteral("a ") + c.firstArrival + " " + c.firstArrival)
            << c.runZone << " " << (c.option ? c.option : "-");
    }
}

// Two rides of one route a week apart, both named "Morning Ride" by the device: the layers carry the
// files' names, and with --align-starts both start at the first ride's start.
TEST_F(CliMakeTxaOptions, RidesOfDifferentDaysAreToldApartAndStartTogether) {
    const QStringList tracks{write("ride-1.gpx", rideGpx("Morning Ride", kStart)),
                             write("ride-2.gpx", rideGpx("Morning Ride", kStart.addDays(7).addSecs(95)))};
    const QStringList utc{QStringLiteral("TZ=UTC")};
    const double first = 45493.0 + (4 * 3600 + 15 * 60) / 86400.0; // 2024-07-20 04:15 as an OLE date
    const double weekLater = 45500.0 + (4 * 3600 + 16 * 60 + 35) / 86400.0;
    for (const bool align : {false, true}) {
        const CliRun made = make(tracks, align ? QStringList{"--align-starts", "--time-zone", "UTC"}
                                               : QStringList{"--time-zone", "UTC"});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        EXPECT_TRUE(made.err.isEmpty()) << "no warnings: " << made.err.toStdString();
        const QJsonArray shown = layers();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].toObject()["name"].toString(), QStringLiteral("ride-1: Morning Ride"));
        EXPECT_EQ(shown[1].toObject()["name"].toString(), QStringLiteral("ride-2: Morning Ride"));
        EXPECT_DOUBLE_EQ(shown[0].toObject()["baseTime"].toDouble(), first) << align;
        EXPECT_DOUBLE_EQ(shown[1].toObject()["baseTime"].toDouble(), align ? first : weekLater) << align;
    }
    const QStringList aligned = rows(utc);
    ASSERT_EQ(aligned.size(), 6);
    EXPECT_EQ(aligned[3], QStringLiteral("ride-2: Morning Ride 2024.07.20 04:15:00 2024.07.20 04:15:00"));
    EXPECT_EQ(aligned[5], QStringLiteral("ride-2: Morning Ride 2024.07.20 04:40:00 2024.07.20 04:40:00"));
}

TEST_F(CliMakeTxaOptions, UsageErrorsOfTheseOptionsNameWhatIsWrongAndWriteNothing) {
    const QString track = write("t.gpx", rideGpx("a", kStart));
    const struct {
        QStringList options;
        const char* named; // what the error says
    } cases[] = {
        {{"--time-zone", "Mars/Olympus_Mons"}, "--time-zone must name a time zone"},
        {{"--time-zone", "Mars/Olympus_Mons"}, "Mars/Olympus_Mons"},
        {{"--time-zone", ""}, "--time-zone must name a time zone"},
        {{"--time-zone"}, "Missing value after '--time-zone'"},
        {{"--align-starts=yes"}, "align-starts"},
    };
    for (const auto& c : cases) {
        QFile::remove(output());
        const CliRun r = make({track}, c.options);
        EXPECT_EQ(r.exitCode, 2) << c.options.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(output())) << c.options.join(' ').toStdString();
    }
}

// --map needs no --bounds: the picture's own georeference places it, and a picture without one is
// refused by name (exit status 1), writing nothing.
TEST_F(CliMakeTxaOptions, AMapWithoutBoundsIsPlacedByItsOwnGeoreference) {
    const QString track = write("t.gpx", rideGpx("a", kStart));
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString bare = temp_.filePath("bare.png");
    ASSERT_TRUE(picture.save(bare));
    const CliRun refused = run({"make-txa", track, "--map", bare, "-o", output()});
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(bare.toUtf8())) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(output()));

    const QString placed = temp_.filePath("placed.png");
    ASSERT_TRUE(picture.save(placed));
    write("placed.pgw", "0.001\n0\n0\n-0.001\n139.6005\n35.5995\n"); // 139.6..139.8, 35.6..35.4
    const CliRun made = run({"make-txa", track, "--map", placed, "-o", output()});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const CliRun info = run({"info", output()});
    const QJsonObject map = QJsonDocument::fromJson(info.out).object()["map"].toObject();
    EXPECT_EQ(map["mapWidth"].toInt(), 200);
    EXPECT_EQ(map["mapHeight"].toInt(), 200);
    EXPECT_NEAR(map["lonLeft"].toDouble(), 139.6, 1e-5);
    EXPECT_NEAR(map["latTop"].toDouble(), 35.6, 1e-5);
    EXPECT_NEAR(map["lonRight"].toDouble(), 139.8, 1e-5);
    EXPECT_NEAR(map["latBottom"].toDouble(), 35.4, 1e-5);
}

TEST_F(CliMakeTxaOptions, AMapAndTilesExcludeEachOther) {
    const QString track = write("t.gpx", rideGpx("a", kStart));
    const CliRun r = make({track}, {"--tiles", "http://127.0.0.1:9/{z}/{x}/{y}.png"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(output()));
    if (!run({"make-txa", "--help"}).out.contains("--tiles <"))
        GTEST_SKIP() << "this build has no --tiles option yet: only the exit status is checked";
    EXPECT_TRUE(r.err.contains("--map and --tiles exclude each other")) << r.err.toStdString();
}

} // namespace
} // namespace wl
