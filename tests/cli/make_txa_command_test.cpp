// wayloom-cli make-txa: GPS tracks to a container the program reads, its usage errors, and a
// malformed track refused with the file named and nothing written.
#include "support/cli_runner.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wl {
namespace {

using test::CliRun;

class CliMakeTxa : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
    }
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir temp_;
};

TEST_F(CliMakeTxa, RealTracksOverAGivenMapBecomeAContainerTheProgramReads) {
    WL_REQUIRE_FIXTURE(walk, "gpxpy/cerknicko-jezero.gpx");
    QImage map(1200, 1000, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = temp_.filePath("lake.png");
    ASSERT_TRUE(map.save(mapPath));
    const QString out = temp_.filePath("walk.txa");
    const CliRun made =
        run({"make-txa", walk, "--map", mapPath, "--bounds", "14.30,45.80,14.42,45.70", "-o", out});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("7 layers")) << made.out.toStdString();

    const CliRun info = run({"info", out});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonObject model = QJsonDocument::fromJson(info.out).object();
    EXPECT_EQ(model["map"].toObject()["mapWidth"].toInt(), 1200);
    EXPECT_NEAR(model["map"].toObject()["lonLeft"].toDouble(), 14.30, 1e-5);
    EXPECT_EQ(model["layers"].toArray().size(), 7);
    const CliRun list = run({"list", out});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("2010.08.05")) << "times of the walk's day";
}

TEST_F(CliMakeTxa, UsageErrorsAndRefusedTracksWriteNothing) {
    const QString track =
        write("t.csv", "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 04:25:00,35.51,139.7\n");
    const QString out = temp_.filePath("out.txa");
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"make-txa", "-o", out}, 2},                                             // no track
        {{"make-txa", track}, 2},                                                 // no output
        {{"make-txa", track, "-o", temp_.filePath("out.wlm")}, 2},                // not a container name
        {{"make-txa", track, "--map", track, "-o", out}, 2},                      // a map without bounds
        {{"make-txa", track, "--bounds", "139.8,35.6,139.6,35.4", "-o", out}, 2}, // left of right
        {{"make-txa", track, "--stay", "-1", "-o", out}, 2},
        {{"make-txa", write("bad.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\""), "-o", out}, 1},
        {{"make-txa", temp_.filePath("missing.gpx"), "-o", out}, 1},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n"
                                          << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.arguments.join(' ').toStdString();
    }
    const CliRun bad = run({"make-txa", temp_.filePath("bad.gpx"), "-o", out});
    EXPECT_TRUE(bad.err.contains("bad.gpx")) << bad.err.toStdString();

    // Without a map: a plain one is drawn over the track's extent.
    const CliRun plain = run({"make-txa", track, "-o", out});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains("map 2000 x")) << plain.out.toStdString();
}

// Devices that never end, a FIFO that would hold the open for ever and a folder, as a track or as
// the map: each is refused at once by name, and nothing is written. Every run has a bounded wait, so
// a FIFO that is opened fails the test instead of hanging it.
TEST_F(CliMakeTxa, SpecialFilesAndFoldersAreRefusedAtOnceByName) {
    const QString track = write("t.csv", "lat,lon\n35.5,139.7\n35.51,139.7\n");
    const QString fifo = temp_.filePath("pipe.gpx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = temp_.filePath("folder.gpx");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = temp_.filePath("out.txa");
    for (const QString& special :
         {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo, folder}) {
        for (const bool asMap : {false, true}) {
            const QStringList arguments =
                asMap ? QStringList{"make-txa", track, "--map", special, "--bounds", "139.6,35.6,139.8,35.4",
                                    "-o",       out}
                      : QStringList{"make-txa", special, "-o", out};
            const CliRun r = test::runCli(arguments, temp_.filePath("tmp"), {}, 10000);
            const std::string what = arguments.join(' ').toStdString();
            EXPECT_EQ(r.exitCode, 1) << what << (r.exitCode < 0 ? ": still running after 10 s" : "");
            EXPECT_EQ(
                r.err.toStdString(),
                (special + QStringLiteral("\n通常のファイルではありません（フォルダや特殊なファイルです）\n"
                                          "ファイルのオープンに失敗しました\n"))
                    .toStdString())
                << what;
            EXPECT_FALSE(QFile::exists(out)) << what;
        }
    }
}

} // namespace
} // namespace wl
