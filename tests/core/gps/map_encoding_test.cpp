// The linear map's picture encoded as the container keeps it: JPEG the import decodes back to the
// same size, its colours kept (full-resolution chroma: a thin coloured line stays its colour).
#include "gps/map_georeference.h"
#include "imaging/picture_decoder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace wl {
namespace {

int largestDifference(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(MapEncoding, GivesJpegTheImportDecodesToTheSamePixels) {
    QImage map(96, 64, QImage::Format_RGB32);
    map.fill(qRgb(226, 236, 242));
    QPainter painter(&map);
    painter.fillRect(0, 0, 48, 32, qRgb(200, 30, 30));
    painter.fillRect(48, 32, 48, 32, qRgb(30, 60, 200));
    painter.fillRect(0, 50, 96, 1, qRgb(220, 20, 20)); // a one-pixel red road
    painter.end();
    QByteArray bytes;
    ASSERT_TRUE(encodeMapPicture(map, bytes).ok());
    EXPECT_EQ(readPictureHeader(bytes).format, QByteArray("jpeg"));
    qint64 pixelsLeft = 1000000;
    const BoundedPicture decoded = decodeBoundedPicture(bytes, QSize(96, 64), pixelsLeft);
    ASSERT_EQ(decoded.problem, PictureProblem::None);
    const QImage& back = decoded.picture.image();
    ASSERT_EQ(back.size(), QSize(96, 64));
    struct Probe {
        int x, y;
    };
    for (const Probe p : {Probe{20, 15}, Probe{70, 45}, Probe{70, 10}, Probe{20, 40}, Probe{40, 50}})
        EXPECT_LE(largestDifference(back.pixel(p.x, p.y), map.pixel(p.x, p.y)), 12) << p.x << ", " << p.y;
}

TEST(MapEncoding, TakesPicturesOfAnyFormat) {
    QImage map(20, 10, QImage::Format_ARGB32);
    map.fill(qRgba(10, 200, 10, 255));
    QByteArray bytes;
    ASSERT_TRUE(encodeMapPicture(map, bytes).ok());
    qint64 pixelsLeft = 1000;
    const BoundedPicture decoded = decodeBoundedPicture(bytes, QSize(20, 10), pixelsLeft);
    ASSERT_EQ(decoded.problem, PictureProblem::None);
    EXPECT_LE(largestDifference(decoded.picture.image().pixel(10, 5), qRgb(10, 200, 10)), 3);
}

} // namespace
} // namespace wl
