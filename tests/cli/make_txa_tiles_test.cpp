// wayloom-cli make-txa --tiles: a container over a map from an MBTiles file, the tile options'
// usage errors, and a file lacking a tile refused by name with nothing written.
#include "support/cli_runner.h"
#include "support/mbtiles_maker.h"
#include "support/tile_server.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// Zoom 12 around Tokyo station: columns 3637..3639, rows 1612..1614.
std::vector<test::MbTilesEntry> bayTiles(bool all) {
    std::vector<test::MbTilesEntry> tiles;
    for (int y = 1612; y <= 1614; ++y)
        for (int x = 3637; x <= 3639; ++x) {
            // Leaves eight of the nine tiles. The missing one is needed by the fixture's track:
            // its first point, 35.67 N 139.75 E, lies at about column 3638.04, row 1613.07 at zoom
            // 12.
            if (!all && x == 3638 && y == 1613)
                continue;
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // A buffer has no file name to take the image format from, so PNG is named.
            test::TileServer::tileImage(12, x, y, 256).save(&buffer, "PNG");
            tiles.push_back({12, x, y, bytes});
        }
    return tiles;
}

// SetUp leaves a CSV track at track_, mbtiles() builds a tile source beside it, and run() starts
// the program on both. The track and the tiles have to be changed together, because the tests rely
// on the tiles covering the track with its margins, and on the gap in the holed file lying under
// it.
class CliMakeTxaTiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        QFile file(temp_.filePath("walk.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("time,lat,lon\n");
        const QDateTime start(QDate(2024, 7, 20), QTime(4, 0), QTimeZone::utc());
        // Twenty points a minute apart, from 35.670, 139.750 to 35.689, 139.788. The map's edges
        // are later compared with these numbers.
        for (int i = 0; i < 20; ++i)
            file.write(start.addSecs(60 * i).toString(Qt::ISODate).toLatin1() + ',' +
                       QByteArray::number(35.67 + i * 0.001, 'f', 5) + ',' +
                       QByteArray::number(139.75 + i * 0.002, 'f', 5) + '\n');
        track_ = file.fileName();
        out_ = temp_.filePath("walk.txa");
    }
    // The file name depends only on all, so two calls with the same value in one test share a
    // path. The metadata is left to the caller, since attribution and zoom limits are what the
    // tests vary.
    QString mbtiles(bool all, const QList<QPair<QString, QString>>& metadata) {
        const QString path = temp_.filePath(all ? "bay.mbtiles" : "holed.mbtiles");
        EXPECT_TRUE(test::writeMbTiles(path, metadata, bayTiles(all)));
        return path;
    }
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }
    QTemporaryDir temp_;
    QString track_, out_;
};

TEST_F(CliMakeTxaTiles, AnMbTilesFileBecomesTheMapWithItsAttribution) {
    // Zooms 10 to 12 are declared but only zoom 12 tiles are stored, so the map can be filled only
    // at the greatest zoom.
    const QString file = mbtiles(
        true, {{"format", "png"}, {"attribution", "出典：テスト"}, {"minzoom", "10"}, {"maxzoom", "12"}});
    const CliRun made = run({"make-txa", track_, "--tiles", file, "-o", out_});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("1 layers")) << made.out.toStdString();
    const CliRun info = run({"info", out_});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonObject map = QJsonDocument::fromJson(info.out).object()["map"].toObject();
    EXPECT_EQ(map["hasBackground"].toInt(), 1);
    EXPECT_GT(map["backgroundDataSize"].toInt(), 0);
    // With 256-pixel tiles, 0.058 / 360 * 4096 * 256 is about 169 pixels; zoom 11 would give about
    // 84 and fail.
    EXPECT_GT(map["mapWidth"].toInt(), 100); // 0.058° at zoom 12, the file's greatest
    // The comparisons are strict: the map must reach past the outermost points on all four sides,
    // not just touch them.
    EXPECT_LT(map["lonLeft"].toDouble(), 139.75);
    EXPECT_GT(map["lonRight"].toDouble(), 139.788);
    EXPECT_GT(map["latTop"].toDouble(), 35.689);
    EXPECT_LT(map["latBottom"].toDouble(), 35.67);
}

TEST_F(CliMakeTxaTiles, TileOptionsOutOfRangeOrAloneAreUsageErrors) {
    const QString file =
        mbtiles(true, {{"format", "png"}, {"attribution", "A"}, {"minzoom", "10"}, {"maxzoom", "12"}});
    // The rows using this address expect a complaint about the zoom value, so no server has to
    // answer.
    const QString url = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    struct Case {
        QStringList arguments;
        const char* why;
    };
    // Two limits are told apart: 23 and -1 break the general range of 0 to 22, while 9 is within
    // it but below the file's minzoom of 10. The last two rows give a tile option without a
    // source.
    const Case cases[] = {
        {{"--tiles", url, "--tile-zoom", "23"}, "--tile-zoom must be a zoom from 0 to 22: 23"},
        {{"--tiles", url, "--tile-zoom", "-1"}, "--tile-zoom must be a zoom from 0 to 22: -1"},
        {{"--tiles", url, "--tile-zoom", "twelve"}, "--tile-zoom must be a zoom from 0 to 22: twelve"},
        {{"--tiles", file, "--tile-zoom", "9"}, "--tile-zoom 9 is outside the zooms of "},
        {{"--tile-zoom", "12"}, "--tile-zoom needs --tiles"},
        {{"--attribution", "A"}, "--attribution needs --tiles"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(QStringList{"make-txa", track_, "-o", out_} + c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.why)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out_));
    }
}

TEST_F(CliMakeTxaTiles, AFileLackingATileIsRefusedByNameAndNothingIsWritten) {
    // The attribution is given and 12 is the only zoom declared, which leaves the absent tile as
    // the reason for refusal.
    const QString file =
        mbtiles(false, {{"format", "png"}, {"attribution", "A"}, {"minzoom", "12"}, {"maxzoom", "12"}});
    const CliRun r = run({"make-txa", track_, "--tiles", file, "-o", out_});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(file.toUtf8())) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out_));
}

TEST_F(CliMakeTxaTiles, ATileSourceWithoutAKnownAttributionAsksForOne) {
    // No zoom limits are declared either. The second run uses the same file and succeeds, which
    // shows that the attribution alone was lacking.
    const QString file = mbtiles(true, {{"format", "png"}});
    const CliRun r = run({"make-txa", track_, "--tiles", file, "-o", out_});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--attribution")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out_));
    const CliRun given = run({"make-txa", track_, "--tiles", file, "--attribution", "© 自作", "-o", out_});
    EXPECT_EQ(given.exitCode, 0) << given.err.toStdString();
}

TEST_F(CliMakeTxaTiles, OnATerminalTheTracksBytesAndThenTheTilesAreCountedEachOnALine) {
    if (!test::canRunOnTerminal())
        GTEST_SKIP() << "script (util-linux) is needed for a pseudo-terminal";
    const QString file =
        mbtiles(true, {{"format", "png"}, {"attribution", "A"}, {"minzoom", "12"}, {"maxzoom", "12"}});
    test::CliLaunch onTerminal;
    onTerminal.onTerminal = true;
    const CliRun shown =
        test::runCliAs(onTerminal, {"make-txa", track_, "--tiles", file, "-o", out_}, temp_.filePath("tmp"));
    // On a pseudo-terminal both streams arrive together, so messages and progress are both looked
    // for in out.
    ASSERT_EQ(shown.exitCode, 0) << shown.out.toStdString();
    const qint64 bytes = QFileInfo(track_).size();
    // The single arg() fills both %1 places: 13 bytes of header and 20 rows of 40 make 813 / 813.
    // The line begins with a return to overwrite earlier counts, and \033[K clears what is left of
    // a longer one.
    const QByteArray trackLine =
        QStringLiteral("\r読み込んだトラックのバイト: %1 / %1（100%）\033[K\r\n").arg(bytes).toUtf8();
    // 0.058° x 0.029° with the margins at zoom 12: 2 x 2 tiles.
    const QByteArray tileLine = QStringLiteral("\r取得したタイル: 4 / 4（100%）\033[K\r\n").toUtf8();
    const qsizetype track = shown.out.indexOf(trackLine), tiles = shown.out.indexOf(tileLine);
    EXPECT_GE(track, 0) << shown.out.toStdString();
    // This also fails if the tile line is missing, since indexOf then gives -1.
    EXPECT_GT(tiles, track) << shown.out.toStdString();
    // The sequence occurs where one finished progress line is followed by the start of another, so
    // two lines give exactly one.
    EXPECT_EQ(shown.out.count("\r\n\r"), 1) << "no third line after the tiles: " << shown.out.toStdString();
}

} // namespace
} // namespace wl
