// A map from a tile server of the tests' own: the tiles stitched where their pixels belong, a
// landmark on its pixel of the replay's map, the attribution in the corner, a considerate client (two
// requests at most, its User-Agent, the cache honoured), and every failure refused with the tile's URL.
#include "gps/map_georeference.h"
#include "gps/track_replay_steps.h"
#include "imaging/picture_draw.h"
#include "support/tile_server.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/map_attribution.h"
#include "tiles/tile_map.h"
#include "tiles/tile_mosaic.h"

#include <QBuffer>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Around Tokyo station: 3 x 3 tiles at zoom 12.
const GeoBounds kExtent{139.70, 35.74, 139.84, 35.56};
constexpr int kZoom = 12;
constexpr double kLandmarkLat = 35.681236, kLandmarkLon = 139.767125;

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The centre of the pixels a landmark's magenta left on a map (blue well above any tile's).
QPointF landmarkOn(const QImage& map) {
    // Sums the coordinates of the magenta pixels and divides by their number, so blur at the
    // marker's edge, spread evenly, hardly moves the result. The sums are doubles to keep the
    // fraction.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const QRgb p = map.pixel(x, y);
            if (qBlue(p) > 200 && qGreen(p) < 100) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // Without any magenta the point lies off the picture, which makes the comparison with the
    // expected place fail instead of dividing by zero.
    return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

class TileMapFromServer : public ::testing::Test {
protected:
    TileFetchOptions options() const {
        TileFetchOptions o;
        // The folder belongs to the fixture, which gtest builds anew for each test, so no test
        // finds tiles cached by another.
        o.cacheFolder = temp_.filePath("cache");
        return o;
    }
    // An attribution is passed by default because none is known for the test server, and a map
    // without one is refused before any fetch.
    TileMapRequest request(const QString& attribution = QStringLiteral("© テスト地図")) {
        TileMapRequest r;
        EXPECT_TRUE(readTileSource(server_.urlTemplate(), r.source).ok());
        r.extent = kExtent;
        r.zoom = kZoom;
        r.attribution = attribution;
        return r;
    }
    Result make(TileMap& map, const TileFetchOptions& o) { return makeTileMap(request(), o, map); }
    // The URL of the n-th tile fetched (row by row from the north-west).
    QString nthTileUrl(int n) const {
        // With three columns, n = 4 gives column offset 4 % 3 = 1 and row offset 4 / 3 = 1: the
        // middle tile, 12/3638/1613.
        const TileView view = tileViewOf(kExtent, kZoom, 256);
        const int columns = view.lastColumn() - view.firstColumn() + 1;
        return server_.tileUrl(kZoom, view.firstColumn() + n % columns, view.firstRow() + n / columns);
    }
    QString nthTile(int n) const {
        const TileView view = tileViewOf(kExtent, kZoom, 256);
        const int columns = view.lastColumn() - view.firstColumn() + 1;
        // The zoom/column/row form by which the test server is told which tile to fail, hang,
        // redirect or replace, and in which it lists the tiles requested.
        return QStringLiteral("%1/%2/%3")
            .arg(kZoom)
            .arg(view.firstColumn() + n % columns)
            .arg(view.firstRow() + n / columns);
    }
    QTemporaryDir temp_;
    // Served by the event loop of the test's own thread. A fetch started on this thread runs a
    // local loop, which answers the requests as well; code that blocks the thread without a loop
    // would leave them unanswered.
    test::TileServer server_;
};

TEST_F(TileMapFromServer, TheViewNeedsNineTiles) {
    EXPECT_EQ(tileViewOf(kExtent, kZoom, 256).tileCount(), 9);
}

TEST_F(TileMapFromServer, StitchedTilesPutEveryPixelWhereItBelongs) {
    const TileView view = tileViewOf(kExtent, kZoom, 256);
    // The two lists run in parallel: the index that fetchTiles passes to the callback finds both
    // the tile's URL and its place.
    std::vector<QUrl> urls;
    std::vector<QPoint> places;
    for (int row = view.firstRow(); row <= view.lastRow(); ++row)
        for (int column = view.firstColumn(); column <= view.lastColumn(); ++column) {
            urls.emplace_back(server_.tileUrl(kZoom, column, row));
            places.emplace_back(column, row);
        }
    // Fetches into the mosaic directly instead of through makeTileMap, whose picture is a JPEG
    // with the attribution drawn on it and could not match the pattern exactly.
    TileMosaic mosaic(kExtent, kZoom, server_.urlTemplate());
    TileFetchOptions o = options();
    // The tile is placed by its index and not by its turn, since two requests may be in flight and
    // need not finish in order. What place() returns goes back to fetchTiles, so a tile that
    // cannot be placed ends the fetch.
    o.received = [&](std::size_t i, const QByteArray& bytes) {
        return mosaic.place(places[i].x(), places[i].y(), bytes, urls[i].toString());
    };
    ASSERT_TRUE(fetchTiles(urls, o).ok());
    const QImage& image = mosaic.image();
    ASSERT_EQ(image.size(), view.pixels.size());
    EXPECT_EQ(mosaic.view().pixels, view.pixels);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Turns a picture pixel into a pixel of the whole world, then into a tile and an
            // offset in it. For example, x = 931193 is pixel 121 of column 3637, as 3637 x 256 =
            // 931072.
            const int gx = view.pixels.left() + x, gy = view.pixels.top() + y;
            // Adds 1 for each pixel that differs, so a fault gives one failure with a count and
            // not one per pixel.
            wrong += image.pixel(x, y) !=
                     test::TileServer::tilePixel(kZoom, gx / 256, gy / 256, gx % 256, gy % 256);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TileMapFromServer, ALandmarkLiesOnItsPixelOfTheReplaysMap) {
    // Must come before the map is made, as the server paints the marker into the tiles it sends.
    server_.markLandmark(kLandmarkLat, kLandmarkLon, kZoom);
    TileMap map;
    const Result made = make(map, options());
    ASSERT_TRUE(made.ok()) << made.fullText().toStdString();
    EXPECT_EQ(map.zoom, kZoom);
    EXPECT_EQ(map.tiles, 9);
    const QImage image = QImage::fromData(map.picture);
    ASSERT_EQ(image.size(), map.size);
    // The picture is cut at whole pixels, so its bounds may reach a little past the extent asked
    // for but must not fall short of it on any side.
    EXPECT_LE(map.bounds.lonLeft, kExtent.lonLeft);
    EXPECT_GE(map.bounds.lonRight, kExtent.lonRight);
    EXPECT_GE(map.bounds.latTop, kExtent.latTop);
    EXPECT_LE(map.bounds.latBottom, kExtent.latBottom);
    // The expected place comes from the projection the replay uses, fed with the map's own bounds
    // and size. Agreement shows that a track drawn on this map falls where the tiles show it.
    MapPlan plan;
    plan.bounds = map.bounds;
    plan.size = map.size;
    TrackPoint landmark;
    landmark.lat = kLandmarkLat;
    landmark.lon = kLandmarkLon;
    const PlannedNode expected = projectPoint(landmark, plan);
    const QPointF found = landmarkOn(image);
    EXPECT_NEAR(found.x(), expected.x, 2.0);
    EXPECT_NEAR(found.y(), expected.y, 2.0);
}

TEST_F(TileMapFromServer, AMapAcrossTheAntimeridianTakesItsTilesFromBothEdgesOfTheWorld) {
    // The right edge is written as 180.05, not -179.95, so that it stays greater than the left. At
    // zoom 10 there are 1024 columns: 179.95 falls in column 1023, and 180.05 in column 1024,
    // which wraps to 0.
    const GeoBounds across{179.95, -16.70, 180.05, -16.80};
    // The landmark is given as -179.98, the same meridian as 180.02, so it lies in column 0, east
    // of the line.
    server_.markLandmark(-16.75, -179.98, 10);
    TileMapRequest r = request();
    r.extent = across;
    r.zoom = 10;
    TileMap map;
    const Result made = makeTileMap(r, options(), map);
    ASSERT_TRUE(made.ok()) << made.fullText().toStdString();
    QStringList columns;
    // The column is the middle part of zoom/column/row. Sorting as text still puts 0 before 1023.
    for (const QString& tile : server_.requestedTiles())
        columns << tile.section('/', 1, 1);
    columns.removeDuplicates();
    columns.sort();
    EXPECT_EQ(columns, QStringList({"0", "1023"}));
    EXPECT_NEAR(map.bounds.lonLeft, 179.95, 0.001);
    // The bounds stay unwrapped too. A pixel at zoom 10 is 360 / 262144 = 0.00137 degrees wide, so
    // the tolerance is less than one pixel.
    EXPECT_NEAR(map.bounds.lonRight, 180.05, 0.001);
    const QImage image = QImage::fromData(map.picture);
    MapPlan plan;
    plan.bounds = map.bounds;
    plan.size = map.size;
    TrackPoint landmark;
    landmark.lat = -16.75;
    landmark.lon = -179.98;
    // The point keeps its negative longitude, so projectPoint has to bring it into bounds that run
    // past 180.
    const PlannedNode expected = projectPoint(landmark, plan);
    const QPointF found = landmarkOn(image);
    EXPECT_NEAR(found.x(), expected.x, 2.0);
    EXPECT_NEAR(found.y(), expected.y, 2.0);
}

TEST_F(TileMapFromServer, TheAttributionIsDrawnLegiblyInTheBottomRightCorner) {
    const QRgb grey = qRgb(128, 128, 128);
    // Every tile in one middle grey: whatever is clearly darker or lighter in the picture must
    // come from the attribution.
    server_.setPlainColour(grey);
    const QString attribution = QStringLiteral("出典：国土地理院");
    const QFont font = makeFont(QString::fromLatin1(kDefaultFontFace), 9, false, 96);
    for (const QChar c : attribution)
        EXPECT_TRUE(QFontMetrics(font).inFont(c)) << "no glyph for U+" << std::hex << int(c.unicode());
    TileMap map;
    ASSERT_TRUE(makeTileMap(request(attribution), options(), map).ok());
    EXPECT_EQ(map.attribution, attribution);
    const QImage image = QImage::fromData(map.picture);
    // The box is worked out again from the picture's size and the text, and must touch the right
    // and bottom edges: its last column is width - 1 and its last row height - 1.
    const QRect box = mapAttributionRect(image.size(), attribution);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.right(), image.width() - 1);
    EXPECT_EQ(box.bottom(), image.height() - 1);
    EXPECT_GT(box.width(), 60);
    // The map is kept as JPEG: the 8 x 8 blocks the box's edge crosses ring a little.
    const QRect ringing = box.adjusted(-8, -8, 0, 0);
    int dark = 0, light = 0, elsewhere = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int value = qGray(image.pixel(x, y));
            if (box.contains(x, y)) {
                // The map's grey of 128 lies between the two limits, so it counts neither as
                // stroke nor as light ground.
                dark += value < 90;
                light += value > 200;
            } else if (!ringing.contains(x, y)) {
                elsewhere += std::abs(value - qGray(grey)) > 3;
            }
        }
    EXPECT_GT(dark, 40) << "the text's strokes";
    EXPECT_GT(light, box.width() * box.height() / 2) << "the light box behind them";
    EXPECT_EQ(elsewhere, 0) << "the map untouched outside the box";
}

TEST_F(TileMapFromServer, AtMostTwoRequestsAreInFlightAndEachNamesTheProgramAndItsVersion) {
    // The delay makes requests overlap. Without it one could be answered before the next is sent,
    // and the count in flight might not reach two.
    server_.setLatencyMs(5);
    TileMap map;
    ASSERT_TRUE(make(map, options()).ok());
    EXPECT_EQ(server_.requests(), 9);
    // Exactly two: the client keeps to its limit and also makes use of it.
    EXPECT_EQ(server_.mostInFlight(), 2);
    EXPECT_LE(server_.mostConnections(), 2);
    EXPECT_EQ(tileUserAgent(), QByteArray("Wayloom/" WAYLOOM_VERSION));
    for (const QByteArray& agent : server_.userAgents())
        EXPECT_EQ(agent, tileUserAgent());
}

// As the window makes it: on a worker thread of its own, whose local event loop the fetch runs in,
// while this thread's loop serves the tiles.
TEST_F(TileMapFromServer, AWorkerThreadFetchesInItsOwnEventLoop) {
    server_.markLandmark(kLandmarkLat, kLandmarkLon, kZoom);
    TileMap map;
    // Starts as a failure, so that a worker which never assigned a result could not pass for a
    // success.
    Result made = Result::quietFailure();
    // The request and options are made on this thread, so the worker shares only the result and
    // the map, which are read after it has ended.
    const TileMapRequest r = request();
    const TileFetchOptions o = options();
    std::unique_ptr<QThread> worker(QThread::create([&] { made = makeTileMap(r, o, map); }));
    QEventLoop loop;
    // Connected before the thread starts. The loop lives on this thread, so the signal reaches it
    // as a queued event and is not lost even if the worker ends before exec().
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // This loop has to run while the worker fetches, because it serves the tiles. Waiting for the
    // thread straight away would leave the requests unanswered.
    loop.exec();
    // finished is emitted just before the thread ends. The wait makes sure that it has, since
    // destroying a running QThread aborts the program.
    worker->wait();
    ASSERT_TRUE(made.ok()) << made.fullText().toStdString();
    EXPECT_EQ(server_.requests(), 9);
    EXPECT_EQ(server_.mostInFlight(), 2);
    EXPECT_EQ(map.tiles, 9);
}

// One caching rule and what the server should see when the same map is made a second time.
// Revalidations are counted among the requests, so 9 and 9 means that every request was a
// conditional one.
struct CacheCase {
    const char* cacheControl;
    bool expireInCache; // the cached tiles' expiry moved an hour back, as time would
    int requestsAgain, revalidationsAgain;
};

TEST_F(TileMapFromServer, ASecondMapIsServedFromTheCacheWhileFreshAndRevalidatedAfter) {
    const CacheCase cases[] = {
        {"max-age=3600", false, 0, 0},
        {"max-age=3600", true, 9, 9},
        {"no-cache", false, 9, 9},
    };
    for (const CacheCase& c : cases) {
        // A folder for each case: with a shared one the second case would find the first case's
        // tiles still fresh, and its first map would not ask for nine.
        QTemporaryDir cache;
        TileFetchOptions o = options();
        o.cacheFolder = cache.path();
        server_.setCacheControl(c.cacheControl);
        server_.resetCounts();
        TileMap first, second;
        ASSERT_TRUE(make(first, o).ok()) << c.cacheControl;
        EXPECT_EQ(server_.requests(), 9) << c.cacheControl;
        if (c.expireInCache) {
            // Opens the same folder the fetch used and moves the expiry back in the stored
            // entries, which saves waiting an hour.
            QNetworkDiskCache disk;
            disk.setCacheDirectory(cache.path());
            for (int n = 0; n < 9; ++n) {
                QNetworkCacheMetaData data = disk.metaData(QUrl(nthTileUrl(n)));
                // An entry is invalid when the cache holds nothing under that URL, so this also
                // shows that the first map stored each tile.
                ASSERT_TRUE(data.isValid()) << n;
                data.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(-3600));
                disk.updateMetaData(data);
            }
        }
        // Drops the first map's nine requests, so that the counts below belong to the second map
        // alone.
        server_.resetCounts();
        ASSERT_TRUE(make(second, o).ok()) << c.cacheControl;
        EXPECT_EQ(server_.requests(), c.requestsAgain) << c.cacheControl << c.expireInCache;
        EXPECT_EQ(server_.revalidations(), c.revalidationsAgain) << c.cacheControl << c.expireInCache;
        // Whether tiles come from the cache or are confirmed by the server, they must give the
        // same picture, byte for byte.
        EXPECT_EQ(second.picture, first.picture) << c.cacheControl;
    }
}

TEST_F(TileMapFromServer, WithoutACacheFolderEveryMapAsksTheServer) {
    TileFetchOptions o = options();
    o.cacheFolder.clear();
    TileMap map;
    ASSERT_TRUE(make(map, o).ok());
    ASSERT_TRUE(make(map, o).ok());
    EXPECT_EQ(server_.requests(), 18);
}

// The ways the chosen tile goes wrong. In the first four no tile is received, which is reported as
// a failed open; in the last three a body arrives that cannot be used, which is reported as a
// wrong format.
enum class Fault { Status500, Status404, Hang, RedirectToFtp, Undecodable, SmallTile, LargerTile };

struct FaultCase {
    Fault fault;
    int messageId;
};

TEST_F(TileMapFromServer, ATileThatFailsRefusesTheMapWithItsUrlAndWhy) {
    const FaultCase cases[] = {
        {Fault::Status500, msg::kOpenFailed},
        {Fault::Status404, msg::kOpenFailed},
        {Fault::Hang, msg::kOpenFailed},
        {Fault::RedirectToFtp, msg::kOpenFailed},
        {Fault::Undecodable, msg::kWrongFileFormat},
        {Fault::SmallTile, msg::kWrongFileFormat},
        {Fault::LargerTile, msg::kWrongFileFormat},
    };
    for (const FaultCase& c : cases) {
        // A server for each case, so the fault set for one does not linger into the next.
        test::TileServer server;
        // The middle tile, not the first: others are fetched before it, so the refusal has to come
        // with the work already under way.
        const QString tile = nthTile(4);
        const QString url =
            server.tileUrl(kZoom, tile.section('/', 1, 1).toInt(), tile.section('/', 2, 2).toInt());
        QString why;
        switch (c.fault) {
        case Fault::Status500:
            server.failTile(tile, 500);
            why = stringText(strings::kTileHttpFailed).arg(url, "500", "Failed on purpose");
            break;
        case Fault::Status404:
            server.failTile(tile, 404);
            why = stringText(strings::kTileHttpFailed).arg(url, "404", "Failed on purpose");
            break;
        case Fault::Hang:
            server.hangTile(tile);
            // The 0.2 seconds are the transfer timeout of 200 ms set below, and the two must be
            // changed together.
            why = stringText(strings::kTileTimedOut).arg(url, "0.2");
            break;
        case Fault::RedirectToFtp:
            server.redirectTile(tile, "ftp://127.0.0.1/tile.png");
            // Here the message names the address redirected to, not the tile's own URL.
            why = stringText(strings::kTileRedirectRefused).arg("ftp://127.0.0.1/tile.png");
            break;
        case Fault::Undecodable:
            server.replaceTile(tile, "<html>quota exceeded</html>");
            why = stringText(strings::kTileUndecodable).arg(url);
            break;
        case Fault::SmallTile:
            // A sound PNG, but 100 pixels square, which is no size a tile may have.
            server.replaceTile(tile, png(test::TileServer::tileImage(kZoom, 0, 0, 100)));
            why = stringText(strings::kTileSizeUnusable).arg(url, "100", "100");
            break;
        case Fault::LargerTile:
            server.replaceTile(tile, png(test::TileServer::tileImage(kZoom, 0, 0, 512)));
            // Names the odd tile's size first, then the size of those before it. This relies on a
            // 256-pixel tile being placed earlier, as tile 4 allows.
            why = stringText(strings::kTileSizesDiffer).arg(url, "512 × 512", "256 × 256");
            break;
        }
        TileMapRequest r = request();
        // request() points at the fixture's server, so the source is read again for this case's
        // own.
        ASSERT_TRUE(readTileSource(server.urlTemplate(), r.source).ok());
        TileFetchOptions o;
        o.cacheFolder.clear();
        // Ends the hanging case quickly, but it applies to the healthy tiles too, so they have to
        // arrive within it.
        o.transferTimeoutMs = 200;
        TileMap map;
        const Result made = makeTileMap(r, o, map);
        ASSERT_FALSE(made.ok()) << int(c.fault);
        EXPECT_EQ(made.messageId(), c.messageId) << int(c.fault);
        EXPECT_EQ(made.detail(), why + "\n") << int(c.fault) << made.detail().toStdString();
        // A refusal leaves no half-made picture behind, even though earlier tiles had come in.
        EXPECT_TRUE(map.picture.isEmpty());
    }
}

TEST_F(TileMapFromServer, ARedirectToAnotherWebAddressIsFollowed) {
    server_.redirectTile(nthTile(0), nthTileUrl(1).toLatin1());
    TileFetchOptions o = options();
    // With a cache, the second request for tile 1 could be met from the folder and the server
    // would not count it.
    o.cacheFolder.clear();
    TileMap map;
    const Result made = make(map, o);
    // Tile 0 took tile 1's pixels: the map is made, and the server answered tile 1 twice. (Qt may
    // drop a request it sent on the redirecting connection before it is answered: answers count.)
    ASSERT_TRUE(made.ok()) << made.fullText().toStdString();
    // Ten answers: the redirect for tile 0, tile 1 twice, and one for each of the other seven.
    EXPECT_EQ(server_.requestedTiles().size(), 10) << server_.requestedTiles().join(' ').toStdString();
    EXPECT_EQ(server_.requestedTiles().count(nthTile(1)), 2);
}

TEST_F(TileMapFromServer, MoreTilesThanTheBudgetAreRefusedBeforeAnyIsFetched) {
    TileMapRequest r = request();
    // Zoom 17 lies within the source's 0 to 22, so the number of tiles is what refuses the map.
    r.zoom = 17; // 0.14° x 0.18° at zoom 17: 52 x 82 tiles
    TileMap map;
    const Result made = makeTileMap(r, options(), map);
    ASSERT_FALSE(made.ok());
    const qint64 needed = tileViewOf(kExtent, 17, 256).tileCount();
    EXPECT_EQ(needed, 52 * 82);
    EXPECT_EQ(made.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(made.detail(),
              stringText(strings::kTileBudgetExceeded).arg(needed).arg(17).arg(kTileBudget) + "\n");
    // No request at all: the count is checked from the extent and zoom before the fetch begins.
    EXPECT_EQ(server_.requests(), 0);
}

TEST_F(TileMapFromServer, AnUnknownAttributionIsAskedForBeforeAnyTileIsFetched) {
    TileMap map;
    const Result made = makeTileMap(request(QString()), options(), map);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.messageId(), msg::kWrongFileFormat);
    // The message names the template, so the user can tell which source needs an attribution.
    EXPECT_EQ(made.detail(), stringText(strings::kTileAttributionUnknown).arg(server_.urlTemplate()) + "\n");
    EXPECT_EQ(server_.requests(), 0);
}

TEST_F(TileMapFromServer, AZoomOutsideTheSourcesZoomsAndPolarExtentsAreRefused) {
    TileMapRequest r = request();
    // One past 22, the greatest zoom of a URL template, which the message gives together with the
    // least, 0.
    r.zoom = 23;
    TileMap map;
    Result made = makeTileMap(r, options(), map);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.detail(), stringText(strings::kTileZoomOutOfRange).arg(23).arg(0).arg(22) + "\n");
    // Starts again from the good request, or the zoom of 23 would still be the reason for the
    // refusal.
    r = request();
    // The top edge, 86 degrees, lies beyond the 85.05 where Web Mercator's square ends. At zoom 12
    // this box would also need over 50,000 tiles, more than the budget, so the latitude must be
    // checked first.
    r.extent = GeoBounds{10, 86, 20, 80};
    made = makeTileMap(r, options(), map);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.detail(), stringText(strings::kTileBeyondMercator).arg("86.0000") + "\n");
    EXPECT_EQ(server_.requests(), 0);
}

TEST_F(TileMapFromServer, ProgressCountsTilesAndACancelAbortsWhatIsInFlight) {
    std::vector<std::pair<qint64, qint64>> reports;
    TileFetchOptions o = options();
    o.progress = [&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    };
    TileMap map;
    ASSERT_TRUE(make(map, o).ok());
    ASSERT_FALSE(reports.empty());
    // The total is the same in every report, so a progress bar can rely on it from the start.
    for (const auto& [done, total] : reports)
        EXPECT_EQ(total, 9);
    EXPECT_EQ(reports.back().first, 9);

    // A cancel once three tiles are in: no more are asked for.
    test::TileServer server;
    TileMapRequest r = request();
    ASSERT_TRUE(readTileSource(server.urlTemplate(), r.source).ok());
    // Says stop once three tiles are done. By then at most two more can have been sent, which
    // gives the limit of 3 + 2 = 5 requests.
    o.progress = [](qint64 done, qint64) { return done < 3; };
    Result made = makeTileMap(r, o, map);
    EXPECT_FALSE(made.ok());
    // A cancel is no error to show: the result has failed, but it carries no message.
    EXPECT_EQ(made.messageId(), 0);
    EXPECT_LE(server.requests(), 5);

    // A cancel while a tile hangs ends the wait for it (its transfer would wait a minute).
    test::TileServer hanging;
    hanging.hangTile(nthTile(0));
    ASSERT_TRUE(readTileSource(hanging.urlTemplate(), r.source).ok());
    int asked = 0;
    o.transferTimeoutMs = 60000;
    // Answers yes four times and no at the fifth call. A count of exactly 5 shows that progress is
    // not asked again after the refusal.
    o.progress = [&asked](qint64, qint64) { return ++asked < 5; };
    made = makeTileMap(r, o, map);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.messageId(), 0);
    EXPECT_EQ(asked, 5);
}

} // namespace
} // namespace wl
