// Containers made over a map picture without bounds: placed by the picture's own georeference. A
// landmark drawn where PROJ puts it in a Web Mercator world-file PNG or a UTM GeoTIFF, and a track
// starting on it, meet on the replay's map within 2 pixels; a picture already linear in degrees is
// kept byte for byte; a picture without georeference is refused naming it, with nothing written.
#include "gps/track_container.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "support/georeferenced_maps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace wl {
namespace {

// Tokyo Tower.
constexpr double kLandmarkLat = 35.658581;
constexpr double kLandmarkLon = 139.745433;

class GeoreferencedContainer : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A walk east from the landmark, a point every 10 s.
    QString track() {
        QByteArray csv = "time,lat,lon\n";
        const QDateTime start(QDate(2024, 7, 20), QTime(4, 0), QTimeZone::utc());
        for (int i = 0; i < 20; ++i)
            csv += start.addSecs(10 * i).toString(Qt::ISODate).toLatin1() + ',' +
                   QByteArray::number(kLandmarkLat, 'f', 6) + ',' +
                   QByteArray::number(kLandmarkLon + 0.0002 * i, 'f', 6) + '\n';
        return write(QStringLiteral("walk.csv"), csv);
    }
    Result make(const QString& mapFile, TrackContainerMade& made) {
        TrackContainerRequest request;
        request.trackFiles = {track()};
        request.mapFile = mapFile;
        request.output = output();
        return makeTrackContainer(request, made);
    }
    QString output() const { return temp_.filePath(QStringLiteral("out.txa")); }

    // The container read back: the first node (the landmark) against the red dot of its background.
    void expectLandmarkOnItsDot(const TrackContainerMade& made) {
        auto state = std::make_unique<ReplayState>();
        ASSERT_TRUE(loadContainer(output(), *state).ok());
        ASSERT_TRUE(state->backgroundPicture.hasImage());
        const QImage& map = state->backgroundPicture.image();
        EXPECT_EQ(map.size(), made.mapSize);
        EXPECT_EQ(QSize(state->map.mapWidth, state->map.mapHeight), made.mapSize);
        const QPointF dot = test::redCentroid(map) + QPointF(0.5, 0.5); // pixel centres at half pixels
        ASSERT_GT(state->nodeCount, 0);
        const NodeRecord& first = state->nodes[0];
        EXPECT_LE(std::abs(first.x - dot.x()), 2.0) << first.x << " " << dot.x();
        EXPECT_LE(std::abs(first.y - dot.y()), 2.0) << first.y << " " << dot.y();
    }

    QTemporaryDir temp_;
};

TEST_F(GeoreferencedContainer, PutsAWebMercatorWorldFileLandmarkOnItsPixel) {
    const auto map = test::landmarkMap(QStringLiteral("EPSG:3857"), QSize(640, 480), 8.0, kLandmarkLon,
                                       kLandmarkLat, QPointF(150.3, 260.7));
    const QString path = temp_.filePath(QStringLiteral("tokyo.png"));
    ASSERT_TRUE(map.image.save(path));
    write(QStringLiteral("tokyo.pgw"), test::worldFileText(map.worldFile));
    write(QStringLiteral("tokyo.prj"), test::crsWkt(QStringLiteral("EPSG:3857"), true).toUtf8());
    TrackContainerMade made;
    const Result r = make(path, made);
    ASSERT_TRUE(r.ok()) << r.detail().toStdString();
    EXPECT_EQ(made.layers, 1);
    expectLandmarkOnItsDot(made);
}

TEST_F(GeoreferencedContainer, PutsAUtmGeoTiffLandmarkOnItsPixel) {
    const auto map = test::landmarkMap(QStringLiteral("EPSG:32654"), QSize(500, 400), 10.0, kLandmarkLon,
                                       kLandmarkLat, QPointF(120.2, 190.6));
    const QString path = temp_.filePath(QStringLiteral("sheet.tif"));
    test::GeoTiffKeys keys;
    keys.projectedEpsg = 32654;
    ASSERT_TRUE(test::writeGeoTiff(path, map.image, map.worldFile, keys));
    TrackContainerMade made;
    const Result r = make(path, made);
    ASSERT_TRUE(r.ok()) << r.detail().toStdString();
    expectLandmarkOnItsDot(made);
}

TEST_F(GeoreferencedContainer, KeepsTheBytesOfAPictureLinearInDegrees) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 90));
    const QString path = temp_.filePath(QStringLiteral("degrees.png"));
    ASSERT_TRUE(image.save(path));
    write(QStringLiteral("degrees.pgw"), test::worldFileText({0.0001, 0, 0, -0.0001, 139.73005, 35.67995}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    TrackContainerMade made;
    ASSERT_TRUE(make(path, made).ok());
    EXPECT_EQ(made.mapSize, QSize(400, 300));
    auto state = std::make_unique<ReplayState>();
    ASSERT_TRUE(loadContainer(output(), *state).ok());
    EXPECT_EQ(state->backgroundPicture.bytes(), bytes);
    EXPECT_FLOAT_EQ(state->map.lonLeft, 139.73f);
    EXPECT_FLOAT_EQ(state->map.lonRight, 139.77f);
    EXPECT_FLOAT_EQ(state->map.latTop, 35.68f);
    EXPECT_FLOAT_EQ(state->map.latBottom, 35.65f);
}

TEST_F(GeoreferencedContainer, RefusesAPictureWithoutGeoreferenceNamingIt) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = temp_.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(image.save(path));
    TrackContainerMade made;
    const Result r = make(path, made);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(r.detail(),
              path + QLatin1Char('\n') +
                  stringText(strings::kGeorefMissing)
                      .arg(QStringLiteral("plain.pgw, plain.PGW, plain.pngw, plain.PNGW, plain.wld, "
                                          "plain.WLD")) +
                  QLatin1Char('\n'));
    EXPECT_FALSE(QFileInfo::exists(output()));
}

// The warp reports through the progress callback once for every band of 16 rows of the linear map,
// and a cancel there leaves nothing written.
TEST_F(GeoreferencedContainer, TheWarpCanBeCancelledThroughTheProgress) {
    const auto map = test::landmarkMap(QStringLiteral("EPSG:3857"), QSize(320, 240), 16.0, kLandmarkLon,
                                       kLandmarkLat, QPointF(60, 120));
    const QString path = temp_.filePath(QStringLiteral("tokyo.png"));
    ASSERT_TRUE(map.image.save(path));
    write(QStringLiteral("tokyo.pgw"), test::worldFileText(map.worldFile));
    write(QStringLiteral("tokyo.prj"), "EPSG:3857");
    TrackContainerRequest request;
    request.trackFiles = {track()};
    request.mapFile = path;
    request.output = output();
    int calls = 0;
    TrackContainerMade made;
    ASSERT_TRUE(makeTrackContainer(request, made, [&calls](qint64, qint64) { return ++calls > 0; }).ok());
    const int bands = (made.mapSize.height() - 1 + 15) / 16;
    // The same request with bounds: no warp, and as many calls fewer as there are bands.
    TrackContainerRequest bounded = request;
    bounded.bounds = GeoBounds{139.7, 35.7, 139.8, 35.6};
    bounded.output = temp_.filePath(QStringLiteral("bounded.txa"));
    int boundedCalls = 0;
    ASSERT_TRUE(makeTrackContainer(bounded, made, [&](qint64, qint64) { return ++boundedCalls > 0; }).ok());
    EXPECT_EQ(calls - boundedCalls, bands);
    ASSERT_TRUE(QFile::remove(output()));
    // Cancelled at the warp's first band: the calls before it are the bounded request's but its last.
    const int firstBand = boundedCalls; // 1-based index of the first call of the warp
    int call = 0;
    const Result cancelled =
        makeTrackContainer(request, made, [&](qint64, qint64) { return ++call != firstBand; });
    EXPECT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.messageId(), 0);
    EXPECT_EQ(call, firstBand);
    EXPECT_FALSE(QFileInfo::exists(output()));
}

TEST_F(GeoreferencedContainer, TakesTheProjectionOfAGeoTiffWithoutKeysFromItsPrj) {
    const auto map = test::landmarkMap(QStringLiteral("EPSG:32654"), QSize(200, 160), 10.0, kLandmarkLon,
                                       kLandmarkLat, QPointF(50.5, 70.25));
    const QString path = temp_.filePath(QStringLiteral("nokeys.tif"));
    test::GeoTiffKeys keys;
    keys.noKeys = true;
    ASSERT_TRUE(test::writeGeoTiff(path, map.image, map.worldFile, keys));
    write(QStringLiteral("nokeys.prj"), test::crsWkt(QStringLiteral("EPSG:32654"), true).toUtf8());
    TrackContainerMade made;
    const Result r = make(path, made);
    ASSERT_TRUE(r.ok()) << r.detail().toStdString();
    expectLandmarkOnItsDot(made);
}

TEST_F(GeoreferencedContainer, GivenBoundsWinOverTheGeoreference) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = temp_.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(image.save(path));
    write(QStringLiteral("plain.pgw"), "not a world file\n");
    TrackContainerRequest request;
    request.trackFiles = {track()};
    request.mapFile = path;
    request.bounds = GeoBounds{139.74, 35.67, 139.76, 35.65};
    request.output = output();
    TrackContainerMade made;
    ASSERT_TRUE(makeTrackContainer(request, made).ok());
    EXPECT_EQ(made.mapSize, QSize(40, 30));
}

} // namespace
} // namespace wl
