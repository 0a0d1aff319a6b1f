// A map from an MBTiles file the test makes: its rows read from the south, a landmark on its pixel,
// the attribution of its metadata, and a tile it lacks refused with its place.
#include "gps/track_replay_steps.h"
#include "support/mbtiles_maker.h"
#include "support/tile_server.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/mbtiles_file.h"
#include "tiles/tile_map.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Left longitude, top latitude, right longitude, bottom latitude. At zoom 12 the box spans columns
// 3637 to 3639 and rows 1612 to 1614, hence the nine tiles expected below.
const GeoBounds kExtent{139.70, 35.74, 139.84, 35.56};
constexpr int kZoom = 12;
constexpr double kLandmarkLat = 35.681236, kLandmarkLon = 139.767125;

// PNG is lossless, so a tile read back can be compared with the pattern pixel for pixel.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The tiles of kExtent in the test server's pattern, the landmark's pixel marked in magenta.
std::vector<test::MbTilesEntry> extentTiles(bool leaveOneOut = false) {
    const TileView view = tileViewOf(kExtent, kZoom, 256);
    const double world = std::ldexp(256.0, kZoom);
    // Web Mercator in pixels of the whole world, which is 256 x 2^12 = 1048576 wide at this zoom.
    // The longitude gives 319.767125 / 360 x 1048576, cut to 931389: column 3638, pixel 61.
    const int gx = int((kLandmarkLon + 180) / 360 * world);
    const int gy = int((1 - std::asinh(std::tan(kLandmarkLat * M_PI / 180)) / M_PI) / 2 * world);
    std::vector<test::MbTilesEntry> tiles;
    for (int y = view.firstRow(); y <= view.lastRow(); ++y)
        for (int x = view.firstColumn(); x <= view.lastColumn(); ++x) {
            // Drops the south-east corner tile, the one the refusal has to name.
            if (leaveOneOut && x == view.lastColumn() && y == view.lastRow())
                continue;
            QImage image = test::TileServer::tileImage(kZoom, x, y, 256);
            if (gx / 256 == x && gy / 256 == y)
                for (int j = -2; j <= 2; ++j)
                    for (int i = -2; i <= 2; ++i)
                        image.setPixel(gx % 256 + i, gy % 256 + j, qRgb(255, 0, 255));
            tiles.push_back({kZoom, x, y, png(image)});
        }
    return tiles;
}

class TileMapFromMbTiles : public ::testing::Test {
protected:
    QString make(const QList<QPair<QString, QString>>& metadata, bool leaveOneOut = false) {
        const QString path = temp_.filePath("bay.mbtiles");
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a method with a
        // result cannot do.
        EXPECT_TRUE(test::writeMbTiles(path, metadata, extentTiles(leaveOneOut)));
        return path;
    }
    TileMapRequest request(const QString& path) {
        // The zoom is left at its default, and makeTileMap then picks one. A test that needs a
        // certain zoom sets it afterwards.
        TileMapRequest r;
        EXPECT_TRUE(readTileSource(path, r.source).ok());
        r.extent = kExtent;
        return r;
    }
    QTemporaryDir temp_;
};

TEST_F(TileMapFromMbTiles, RowsAreReadFromTheSouth) {
    const QString path = make({{"format", "png"}});
    MbTilesFile file;
    ASSERT_TRUE(file.open(path).ok());
    const TileView view = tileViewOf(kExtent, kZoom, 256);
    QByteArray bytes;
    // The row asked for counts from the north, while MBTiles stores rows from the south: row 1612
    // at zoom 12 is stored as 4095 - 1612 = 2483.
    ASSERT_TRUE(file.readTile(kZoom, view.firstColumn(), view.firstRow(), bytes).ok());
    const QImage tile = QImage::fromData(bytes);
    ASSERT_EQ(tile.size(), QSize(256, 256));
    EXPECT_EQ(tile.pixel(10, 20),
              test::TileServer::tilePixel(kZoom, view.firstColumn(), view.firstRow(), 10, 20));
    // A row the file does not hold: no bytes, no failure.
    ASSERT_TRUE(file.readTile(kZoom, view.firstColumn(), view.lastRow() + 1, bytes).ok());
    // The buffer still held the previous tile before this call, so an empty one shows that
    // readTile clears it.
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(TileMapFromMbTiles, ALandmarkLiesOnItsPixelAndTheMetadatasAttributionIsDrawn) {
    const QString attribution = QStringLiteral("出典：テスト測量 © Example");
    const QString path =
        make({{"format", "png"}, {"attribution", attribution}, {"minzoom", "10"}, {"maxzoom", "12"}});
    TileMapRequest r = request(path);
    std::vector<std::pair<qint64, qint64>> reports;
    TileFetchOptions o;
    o.cacheFolder.clear();
    // Returning true lets the work go on. The first report must come before any tile is in, as 0
    // of 9.
    o.progress = [&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    };
    TileMap map;
    const Result made = makeTileMap(r, o, map);
    ASSERT_TRUE(made.ok()) << made.fullText().toStdString();
    // The zoom chosen for 0.14° x 0.18° (2000 pixels would be zoom 13) is the file's greatest.
    EXPECT_EQ(map.zoom, 12);
    EXPECT_EQ(map.tiles, 9);
    EXPECT_EQ(map.attribution, attribution);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(qint64(0), qint64(9)));
    EXPECT_EQ(reports.back(), std::make_pair(qint64(9), qint64(9)));

    const QImage image = QImage::fromData(map.picture);
    ASSERT_EQ(image.size(), map.size);
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qBlue(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100) {
                sx += x;
                sy += y;
                ++n;
            }
    // Guards the divisions below: without a magenta pixel there is no centre to compare.
    ASSERT_GT(n, 0);
    MapPlan plan;
    // The plan takes the bounds the map reports, not kExtent, because the picture's edges belong
    // to those bounds.
    plan.bounds = map.bounds;
    plan.size = map.size;
    TrackPoint landmark;
    landmark.lat = kLandmarkLat;
    landmark.lon = kLandmarkLon;
    const PlannedNode expected = projectPoint(landmark, plan);
    EXPECT_NEAR(sx / n, expected.x, 2.0);
    EXPECT_NEAR(sy / n, expected.y, 2.0);
}

TEST_F(TileMapFromMbTiles, ATileTheFileLacksRefusesTheMapWithItsPlace) {
    const QString path = make({{"format", "png"}, {"attribution", "A"}}, true);
    TileMapRequest r = request(path);
    // Set here because this file's metadata names no zooms and the missing tile is known by its
    // place at this zoom.
    r.zoom = kZoom;
    TileMap map;
    const Result made = makeTileMap(r, {}, map);
    ASSERT_FALSE(made.ok());
    const TileView view = tileViewOf(kExtent, kZoom, 256);
    EXPECT_EQ(made.messageId(), msg::kWrongFileFormat);
    // The path stands on the first line, then the zoom, column and row of the missing tile, with
    // the row counted from the north as in the request.
    EXPECT_EQ(made.detail(),
              path + "\n" +
                  stringText(strings::kTileMissing).arg(kZoom).arg(view.lastColumn()).arg(view.lastRow()) +
                  "\n");
}

TEST_F(TileMapFromMbTiles, AZoomTheFileDoesNotHoldIsRefused) {
    // The attribution is given so that its absence cannot be the reason for the refusal. The
    // message then names the zoom asked for, 11, and the file's least and greatest, both 12.
    const QString path =
        make({{"format", "png"}, {"attribution", "A"}, {"minzoom", "12"}, {"maxzoom", "12"}});
    TileMapRequest r = request(path);
    r.zoom = 11;
    TileMap map;
    const Result made = makeTileMap(r, {}, map);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.detail(), stringText(strings::kTileZoomOutOfRange).arg(11).arg(12).arg(12) + "\n");
}

} // namespace
} // namespace wl
