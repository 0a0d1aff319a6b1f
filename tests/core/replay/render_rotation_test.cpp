// Turning icon pictures: sizes, the fixed-point mapping and white as background.
#include "replay/icon_rotation.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace wl {
namespace {

TEST(RenderRotation, TurnedSizeOfTheFortyByTwentyPicture) {
    // Direction 15 turns by -1.5 rad: |40 cos| + |20 sin| = 2.83 + 19.95 -> 23; 39.9 + 1.41 -> 41.
    EXPECT_EQ(turnedSize(40, 20, -1.5), QSize(23, 41));
    // At angle 0 the cosine is 1 and the sine 0, so both sides keep their length exactly.
    EXPECT_EQ(turnedSize(40, 20, 0.0), QSize(40, 20));
    // Just short of a half turn: 39.97 + 0.83 = 40.80 -> 41 and 1.66 + 19.98 = 21.65 -> 22.
    EXPECT_EQ(turnedSize(40, 20, -3.1), QSize(41, 22));
    // The pixels are left unset, so only the size of the result may be looked at.
    const QImage turned = rotateIcon(QImage(40, 20, QImage::Format_ARGB32), 0, 40, 20, -1.5);
    EXPECT_EQ(turned.size(), QSize(23, 41));
}

TEST(RenderRotation, DirectionZeroCopiesThePictureAndFrameOffsetSelectsIt) {
    QImage icon(60, 20, QImage::Format_ARGB32);
    // A fixed seed gives the same noise in every run, and with noise a shift by a single pixel
    // shows up.
    std::mt19937 random(7);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y, 0xFF000000 | (random() & 0xFFFFFF));
    // The picture holds two frames of 30 x 20; source column 30 is where the second begins.
    const QImage turned = rotateIcon(icon, 30, 30, 20, 0.0);
    ASSERT_EQ(turned.size(), QSize(30, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(turned.pixel(x, y) & 0xFFFFFF, icon.pixel(30 + x, y) & 0xFFFFFF) << x << "," << y;
}

TEST(RenderRotation, PictureDrawnUpwardsPointsAlongTheHeading) {
    // Upper half red, lower half blue: the red end is the nose.
    QImage icon(20, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            icon.setPixel(x, y, y < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    struct Case {
        int direction;
        QPoint noseProbe; // relative to the turned picture's centre
    };
    // Directions are tenths of a radian clockwise from up: 15 is about 86 degrees (nose to the
    // right), 31 about 178 (down), 47 about 269 (left). A probe 12 pixels out stays inside a half
    // that is 20 deep.
    for (const Case c : {Case{15, {12, 0}}, Case{31, {0, 12}}, Case{47, {-12, 0}}, Case{0, {0, -12}}}) {
        const QImage turned = rotateIcon(icon, 0, 20, 40, -c.direction / 10.0);
        const QPoint centre(turned.width() / 2, turned.height() / 2);
        EXPECT_EQ(turned.pixel(centre + c.noseProbe), qRgb(255, 0, 0)) << "direction " << c.direction;
        EXPECT_EQ(turned.pixel(centre - c.noseProbe), qRgb(0, 0, 255)) << "direction " << c.direction;
    }
}

// The mapping written out per pixel, without the incremental steps.
QImage referenceRotation(const QImage& icon, int sourceX, int a, int b, double theta) {
    const double co = std::cos(theta), sn = std::sin(theta);
    const int w = static_cast<int>(std::fabs(a * co) + std::fabs(b * sn) + 0.5);
    const int h = static_cast<int>(std::fabs(a * sn) + std::fabs(b * co) + 0.5);
    // Ten fraction bits, cut towards zero: at -1.5 rad the factors are 72 (from 72.4) and -1021
    // (from -1021.8). Rounding them instead would pick other source pixels.
    const int kc = static_cast<int>(co * 1024), ks = static_cast<int>(sn * 1024);
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(qRgb(255, 255, 255));
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const int dx = j - w / 2, dy = i - h / 2;
            // The shift rounds down for negative sums too: -12252 >> 10 is -12, where a division
            // by 1024 would give -11.
            const int sx = ((kc * dx - ks * dy) >> 10) + a / 2;
            const int sy = ((ks * dx + kc * dy) >> 10) + b / 2;
            if (sx < 0 || sx >= a || sy < 0 || sy >= b)
                continue;
            const QRgb c = icon.pixel(sourceX + sx, sy) & 0xFFFFFF;
            if (c != 0xFFFFFF)
                out.setPixel(j, i, 0xFF000000 | c);
        }
    return out;
}

TEST(RenderRotation, EveryHeadingMatchesThePerPixelMapping) {
    // The second of two frames is turned, and its odd sides make the halves inexact (33 / 2 = 16,
    // 17 / 2 = 8), so rounding at the centre is tested as well.
    QImage icon(2 * 33, 17, QImage::Format_ARGB32);
    std::mt19937 random(11);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y,
                          (random() % 4 == 0) ? qRgb(255, 255, 255) : 0xFF000000 | (random() & 0xFFFFFF));
    // 62 tenths are 6.2 rad, the last whole tenth below a full turn of 6.283.
    for (int direction = 0; direction <= 62; ++direction) {
        const double theta = -direction / 10.0;
        const QImage expected = referenceRotation(icon, 33, 33, 17, theta);
        const QImage turned = rotateIcon(icon, 33, 33, 17, theta);
        // The sizes must agree first, since the loops read both pictures at the same coordinates.
        ASSERT_EQ(turned.size(), expected.size()) << direction;
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x)
                ASSERT_EQ(turned.pixel(x, y), expected.pixel(x, y))
                    << "direction " << direction << " at " << x << "," << y;
    }
}

TEST(RenderRotation, WhiteStaysBackgroundAndNothingIsReadOutsideThePicture) {
    QImage white(10, 10, QImage::Format_ARGB32);
    white.fill(qRgb(255, 255, 255));
    white.setPixel(5, 5, qRgb(0, 0, 0));
    const QImage turned = rotateIcon(white, 0, 10, 10, -0.7);
    int dark = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            dark += turned.pixel(x, y) != qRgb(255, 255, 255);
    // Each target pixel looks up one source pixel, so the single black one may be hit twice.
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 2);
    // With a width of 0 there is no source column to read; whatever size comes back, each pixel in
    // it has to be white.
    const QImage noWidth = rotateIcon(white, 0, 0, 10, -0.7);
    for (int y = 0; y < noWidth.height(); ++y)
        for (int x = 0; x < noWidth.width(); ++x)
            ASSERT_EQ(noWidth.pixel(x, y), qRgb(255, 255, 255));
    // A frame reaching past the image reads white there instead of outside memory.
    const QImage past = rotateIcon(white, 8, 10, 10, 0.0);
    // The frame covers columns 8 to 17 of a picture 10 wide: this pixel comes from column 8, the
    // next one would come from column 17.
    EXPECT_EQ(past.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(past.pixel(9, 9), qRgb(255, 255, 255));
}

} // namespace
} // namespace wl
