// Turning a picture with a fill colour: the rotation test of the icon editor turns the first frame
// over its transparent colour, which must stay background.
#include "imaging/image_rotation.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(ImageRotation, TheFillColourStaysBackgroundAndAQuarterTurnPutsTheTopOnTheRight) {
    // 20 x 10: top half red, bottom half green, one pixel of the fill colour (magenta) in the red.
    const QRgb fill = qRgb(255, 0, 255);
    QImage source(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.setPixel(x, y, y < 5 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    source.setPixel(10, 2, fill);
    const QImage turned = rotateImage(source, 0, 20, 10, -M_PI / 2, fill);
    ASSERT_EQ(turned.size(), QSize(10, 20)) << "W = |s h| + |c w|";
    EXPECT_EQ(turned.pixel(8, 12), qRgb(255, 0, 0)) << "the top is on the right";
    EXPECT_EQ(turned.pixel(1, 12), qRgb(0, 255, 0));
    EXPECT_EQ(turned.pixel(8, 10), fill) << "the source's fill-coloured pixel lands here and is not copied";
    // Nothing but red, green and the fill; the fill pixel of the source was not copied as a colour.
    int filled = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) {
            const QRgb p = turned.pixel(x, y);
            ASSERT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0) || p == fill) << x << "," << y;
            filled += p == fill;
        }
    EXPECT_GE(filled, 1);
    // At 45 degrees the corners of the larger target are fill.
    const QImage diagonal = rotateImage(source, 0, 20, 10, M_PI / 4, fill);
    EXPECT_EQ(diagonal.size(), QSize(21, 21));
    EXPECT_EQ(diagonal.pixel(0, 0), fill);
    EXPECT_EQ(diagonal.pixel(20, 20), fill);
}

} // namespace
} // namespace wl
