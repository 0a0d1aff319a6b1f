// A container made from tracks over a tile map, as the command line and the dialog make it: the map's
// edges and picture from the tiles, the progress counting them, and a tile that fails leaving nothing
// written.
#include "gps/track_container.h"
#include "support/tile_server.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

class TrackTileMap : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(temp_.filePath("walk.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("time,lat,lon\n");
        const QDateTime start(QDate(2024, 7, 20), QTime(4, 0), QTimeZone::utc());
        for (int i = 0; i < 50; ++i)
            file.write(start.addSecs(60 * i).toString(Qt::ISODate).toLatin1() + ',' +
                       QByteArray::number(35.66 + i * 0.0008, 'f', 5) + ',' +
                       QByteArray::number(139.74 + i * 0.0012, 'f', 5) + '\n');
        request_.trackFiles = {file.fileName()};
        request_.output = temp_.filePath("walk.txa");
        request_.tiles = server_.urlTemplate();
        request_.attribution = QStringLiteral("© テスト");
    }
    QTemporaryDir temp_;
    test::TileServer server_;
    TrackContainerRequest request_;
};

TEST_F(TrackTileMap, TheTilesBecomeTheMapOfTheContainerAndTheProgressCountsThem) {
    std::vector<std::pair<qint64, qint64>> reports;
    TrackContainerMade made;
    const Result result = makeTrackContainer(request_, made, [&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    EXPECT_EQ(made.layers, 1);
    // 0.07° x 0.05° (with the margins): zoom 15 makes the longer side about 2000 pixels (1604 x 1412 of 8 x 7
    // tiles).
    EXPECT_EQ(server_.requests(), 56);
    EXPECT_TRUE(server_.requestedTiles().front().startsWith("15/"))
        << server_.requestedTiles().front().toStdString();
    EXPECT_EQ(made.mapSize, QSize(1608, 1409)); // the warp of those pixels onto degrees
    EXPECT_TRUE(QFile::exists(request_.output));
    EXPECT_NE(std::find(reports.begin(), reports.end(), std::make_pair(qint64(56), qint64(56))),
              reports.end());
}

TEST_F(TrackTileMap, ATileThatFailsLeavesNothingWritten) {
    request_.tileZoom = 0;
    server_.failTile("0/0/0", 503);
    TrackContainerMade made;
    const Result result = makeTrackContainer(request_, made);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), msg::kOpenFailed);
    EXPECT_EQ(result.detail(),
              stringText(strings::kTileHttpFailed).arg(server_.tileUrl(0, 0, 0), "503", "Failed on purpose") +
                  "\n");
    EXPECT_FALSE(QFile::exists(request_.output));
}

TEST_F(TrackTileMap, ACancelWhileTheTilesArriveLeavesNothingWritten) {
    TrackContainerMade made;
    int tileReports = 0;
    const Result result = makeTrackContainer(request_, made, [&](qint64, qint64 total) {
        // The tiles' reports count 56 in all; the file's count its bytes.
        return total != 56 || ++tileReports < 10;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), 0);
    EXPECT_LT(server_.requests(), 56);
    EXPECT_FALSE(QFile::exists(request_.output));
}

} // namespace
} // namespace wl
