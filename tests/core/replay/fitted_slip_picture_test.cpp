// A slip's picture fitted into a dialog's area: its own size when it fits, else scaled down with its
// proportions, centred, the key colour left out and the outline one pixel outside the picture.
#include "model/replay_state.h"
#include "replay/fitted_slip_picture.h"
#include "support/test_images.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace wl {
namespace {

constexpr QRgb kSurface = qRgb(1, 2, 3);

// One picture slip of w x h (its rectangle), whose picture is the four quadrants of the test images.
struct PictureSlip {
    ReplayState state;
    explicit PictureSlip(int w, int h, const QImage& picture = test::quadrants(40, 20)) {
        EXPECT_TRUE(allocateStore(state).ok());
        state.slipCount = 1;
        SlipRecord& slip = state.slips[0];
        slip = SlipRecord{};
        slip.rect[0] = 100;
        slip.rect[1] = 200;
        slip.rect[2] = 100 + w;
        slip.rect[3] = 200 + h;
        slip.hasPicture = 1;
        slip.pictureTransparentColor = kNoColour;
        state.slipPictures[0] = Picture::fromImage(picture);
    }
    // The picture drawn into box on a surface of size, which starts as kSurface.
    QImage draw(const QRect& box, std::optional<Colour> outline = std::nullopt, QSize size = {200, 100},
                int slip = 0) {
        QImage surface(size, QImage::Format_RGB32);
        surface.fill(kSurface);
        QPainter painter(&surface);
        drawn = drawFittedSlipPicture(painter, state, slip, box, outline);
        return surface;
    }
    QRect drawn;
};

TEST(FittedSlipPicture, ASlipSmallerThanTheAreaIsShownAtItsOwnSizeCentred) {
    // The 40 x 20 picture of an 80 x 40 slip is shown at 80 x 40, whatever its own size.
    PictureSlip slip(80, 40);
    const QImage surface = slip.draw(QRect(0, 0, 200, 100));
    EXPECT_EQ(slip.drawn, QRect(60, 30, 80, 40));
    EXPECT_EQ(surface.pixel(60, 30), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(139, 30), qRgb(0, 255, 0));
    EXPECT_EQ(surface.pixel(60, 69), qRgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(139, 69), qRgb(255, 255, 0));
    EXPECT_EQ(surface.pixel(59, 30), kSurface);
    EXPECT_EQ(surface.pixel(140, 69), kSurface);
}

TEST(FittedSlipPicture, ASlipLargerThanTheAreaIsScaledDownKeepingItsProportions) {
    PictureSlip slip(80, 40);
    const QImage surface = slip.draw(QRect(10, 10, 40, 40));
    EXPECT_EQ(slip.drawn, QRect(10, 20, 40, 20));
    EXPECT_EQ(surface.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(49, 39), qRgb(255, 255, 0));
    EXPECT_EQ(surface.pixel(30, 19), kSurface);
    EXPECT_EQ(surface.pixel(30, 40), kSurface);
}

TEST(FittedSlipPicture, TheTransparentColourLeavesTheSurfaceShowing) {
    PictureSlip slip(40, 20);
    slip.state.slips[0].pictureTransparentColor = 0x00FF00; // green, stored as 0x00BBGGRR
    const QImage surface = slip.draw(QRect(0, 0, 200, 100));
    ASSERT_EQ(slip.drawn, QRect(80, 40, 40, 20));
    EXPECT_EQ(surface.pixel(85, 45), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(115, 45), kSurface); // the green quadrant
    EXPECT_EQ(surface.pixel(115, 55), qRgb(255, 255, 0));
    // Scaled down, pixel for pixel: no green is blended into its neighbours.
    const QImage shrunk = slip.draw(QRect(0, 0, 20, 20), std::nullopt, {20, 20});
    ASSERT_EQ(slip.drawn, QRect(0, 5, 20, 10));
    const QList<QRgb> allowed{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), kSurface};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_TRUE(allowed.contains(shrunk.pixel(x, y))) << x << "," << y;
}

TEST(FittedSlipPicture, TheOutlineRunsOnePixelOutsideThePicture) {
    PictureSlip slip(40, 20);
    const Colour frame = 0x0080FF; // orange: red 255, green 128
    const QImage surface = slip.draw(QRect(0, 0, 200, 100), frame);
    ASSERT_EQ(slip.drawn, QRect(80, 40, 40, 20));
    const QRgb orange = qRgb(255, 128, 0);
    for (const QPoint p : {QPoint(79, 39), QPoint(120, 39), QPoint(79, 60), QPoint(120, 60), QPoint(100, 39),
                           QPoint(100, 60), QPoint(79, 50), QPoint(120, 50)})
        EXPECT_EQ(surface.pixel(p), orange) << p.x() << "," << p.y();
    EXPECT_EQ(surface.pixel(80, 40), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(119, 59), qRgb(255, 255, 0));
    EXPECT_EQ(surface.pixel(78, 38), kSurface);
    EXPECT_EQ(surface.pixel(121, 61), kSurface);
    // Without an outline the surface around the picture is left alone.
    EXPECT_EQ(slip.draw(QRect(0, 0, 200, 100)).pixel(79, 39), kSurface);
}

TEST(FittedSlipPicture, NothingIsDrawnWithoutAPictureToShow) {
    const struct {
        const char* what;
        int slip;
        Picture picture;
        int w, h;
    } cases[] = {{"no picture", 0, Picture(), 40, 20},
                 {"bytes that do not decode", 0, Picture(QByteArray("not a picture"), QImage()), 40, 20},
                 {"index before the slips", -1, Picture::fromImage(test::quadrants(4, 4)), 40, 20},
                 {"index past the slips", 1, Picture::fromImage(test::quadrants(4, 4)), 40, 20},
                 {"rectangle inside out", 0, Picture::fromImage(test::quadrants(4, 4)), -40, 20},
                 {"rectangle without height", 0, Picture::fromImage(test::quadrants(4, 4)), 40, 0}};
    for (const auto& c : cases) {
        PictureSlip slip(c.w, c.h);
        slip.state.slipPictures[0] = c.picture;
        const QImage surface = slip.draw(QRect(0, 0, 200, 100), 0x0000FF, {200, 100}, c.slip);
        EXPECT_TRUE(slip.drawn.isEmpty()) << c.what;
        bool untouched = true;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                untouched = untouched && surface.pixel(x, y) == kSurface;
        EXPECT_TRUE(untouched) << c.what;
    }
}

TEST(FittedSlipPicture, TheWidestStoredRectangleIsScaledIntoTheArea) {
    PictureSlip slip(40, 20);
    SlipRecord& record = slip.state.slips[0];
    record.rect[0] = record.rect[1] = std::numeric_limits<int32_t>::min();
    record.rect[2] = record.rect[3] = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(slipPictureSize(record),
              QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    slip.draw(QRect(0, 0, 200, 100));
    EXPECT_FALSE(slip.drawn.isEmpty());
    EXPECT_TRUE(QRect(0, 0, 200, 100).contains(slip.drawn));
}

} // namespace
} // namespace wl
