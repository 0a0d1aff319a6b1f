// The map image: the background drawn at map size on white, and the decoded background itself when
// it already has the map's size and is opaque (one copy of a large map, not two).
#include "replay/map_image.h"

#include "model/replay_state.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace wl {
namespace {

QImage patterned(QSize size, QImage::Format format, bool halfTransparent = false) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgba(x * 7 & 0xFF, y * 13 & 0xFF, (x + y) & 0xFF, halfTransparent && x % 2 ? 0 : 255));
    return image;
}

// The map image as drawing the background over white gives it.
QImage drawnOverWhite(const QImage& background, QSize size) {
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    if (!background.isNull()) {
        QPainter p(&expected);
        p.drawImage(QRect(QPoint(0, 0), size), background);
    }
    return expected;
}

TEST(MapImage, SharesAnOpaqueBackgroundOfTheMapSizeAndDrawsEveryOtherOne) {
    struct Case {
        const char* name;
        QImage background;
        bool shared;
    };
    const QSize map(64, 48);
    const Case cases[] = {
        {"opaque, map size", patterned(map, QImage::Format_RGB32), true},
        {"opaque, other size", patterned(QSize(32, 24), QImage::Format_RGB32), false},
        {"with alpha, map size", patterned(map, QImage::Format_ARGB32, true), false},
        {"grey, map size", patterned(map, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8),
         false},
        {"none", QImage(), false},
    };
    for (const Case& c : cases) {
        ReplayState state;
        state.map.mapWidth = map.width();
        state.map.mapHeight = map.height();
        if (!c.background.isNull())
            state.backgroundPicture = Picture::fromImage(c.background);
        MapImage image;
        ASSERT_TRUE(image.prepare(state)) << c.name;
        ASSERT_EQ(image.image().size(), map) << c.name;
        EXPECT_EQ(image.image().convertToFormat(QImage::Format_RGB32), drawnOverWhite(c.background, map))
            << c.name;
        EXPECT_EQ(image.image().constBits() == state.backgroundPicture.image().constBits(), c.shared)
            << c.name;
    }
}

} // namespace
} // namespace wl
