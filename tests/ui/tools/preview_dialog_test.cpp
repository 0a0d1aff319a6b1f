// The slip picture preview: the picture at the slip's own size in the middle of the window, never
// enlarged, scaled down with its proportions when the window is smaller, its key colour left out, an
// outline in the slip's frame colour, and an empty window for a slip without a picture.
#include "support/test_images.h"
#include "ui/tools/preview_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// Builds a one-slip ReplayState by hand, opens a CPreviewDlg on it and compares both the rectangle
// the dialog reports and the pixels it paints. PreviewSlip supplies the state and shown() resizes
// the dialog and grabs its image. The tests call shown() before lastPictureRect(), because the
// picture's place depends on the window size. The test picture has red, green, blue and yellow
// quadrants, so a corner pixel tells both where the picture lies and which way round it is.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
// The slip's stored 0xC08040 read as 0x00BBGGRR: red 0x40, green 0x80, blue 0xC0.
constexpr QRgb kFrame = qRgb(0x40, 0x80, 0xC0);

// One 80 x 40 picture slip whose picture is 40 x 20 quadrants: it is shown at the slip's size.
struct PreviewSlip {
    wl::ReplayState state;
    PreviewSlip() {
        // Has to run before slips[0] and slipPictures[0] are written. EXPECT is used because the
        // ASSERT macros return from their function, which a constructor does not allow.
        EXPECT_TRUE(wl::allocateStore(state).ok());
        state.slipCount = 1;
        wl::SlipRecord& slip = state.slips[0];
        slip = wl::SlipRecord{};
        // The four values are left, top, right and bottom: 580 - 500 gives the width 80 and 340 -
        // 300 the height 40.
        slip.rect[0] = 500;
        slip.rect[1] = 300;
        slip.rect[2] = 580;
        slip.rect[3] = 340;
        slip.hasPicture = 1;
        // Without a key colour all four quadrants are painted; the key colour test replaces this
        // value before it opens its dialog.
        slip.pictureTransparentColor = wl::kNoColour;
        slip.style.frameColor = 0xC08040; // stored as 0x00BBGGRR
        state.slipPictures[0] = wl::Picture::fromImage(wl::test::quadrants(40, 20));
    }
};

// The dialog at size, as painted.
QImage shown(CPreviewDlg& dialog, QSize size) {
    dialog.resize(size);
    QImage image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The expected rectangles are worked out from the requested size, so a minimum size that
    // overrode it has to show up here and not as a wrong picture place.
    EXPECT_EQ(dialog.size(), size);
    return image;
}

TEST(PreviewDialog, ASmallerSlipIsShownAtItsSizeInTheMiddleAndNeverEnlarged) {
    PreviewSlip slip;
    CPreviewDlg dialog(slip.state, 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プレビュー"));
    for (const QSize size : {QSize(300, 200), QSize(600, 400)}) {
        const QImage image = shown(dialog, size);
        // In the 300 x 200 window this gives (110, 80), and in the 600 x 400 window (260, 180);
        // the picture stays 80 x 40 in both.
        const QRect expected((size.width() - 80) / 2, (size.height() - 40) / 2, 80, 40);
        EXPECT_EQ(dialog.lastPictureRect(), expected);
        // The picture area follows the client area.
        EXPECT_EQ(dialog.pictureArea(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(dialog.pictureControl()->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(image.pixel(expected.topLeft()), kRed);
        EXPECT_EQ(image.pixel(expected.topRight()), kGreen);
        EXPECT_EQ(image.pixel(expected.bottomLeft()), kBlue);
        EXPECT_EQ(image.pixel(expected.bottomRight()), kYellow);
    }
    EXPECT_EQ(dialog.pictureControl()->objectName(), QStringLiteral("1026"));
    EXPECT_EQ(dialog.pictureControl()->accessibleName(), QStringLiteral("付箋のイメージ"));
    EXPECT_EQ(dialog.pictureControl()->accessibleDescription(),
              QStringLiteral("幅 80 × 高さ 40 ピクセルで表示しています"));
}

TEST(PreviewDialog, AWindowSmallerThanTheSlipScalesThePictureDownKeepingItsProportions) {
    PreviewSlip slip;
    CPreviewDlg dialog(slip.state, 0);
    const struct {
        QSize window;
        QRect picture;
    } cases[] = {{{60, 60}, {0, 15, 60, 30}}, {{40, 100}, {0, 40, 40, 20}}, {{200, 20}, {80, 0, 40, 20}}};
    // The smaller of the two ratios decides. A 60 x 60 window allows 60/80, so the picture is 60 x
    // 30 with 15 rows above it; 200 x 20 allows 20/40, so it is 40 x 20 with 80 columns to its
    // left.
    for (const auto& c : cases) {
        const QImage image = shown(dialog, c.window);
        EXPECT_EQ(dialog.lastPictureRect(), c.picture) << c.window.width() << " x " << c.window.height();
        EXPECT_EQ(image.pixel(c.picture.topLeft()), kRed);
        EXPECT_EQ(image.pixel(c.picture.bottomRight()), kYellow);
    }
}

TEST(PreviewDialog, TheKeyColourLeavesTheWindowShowingAndTheOutlineTakesTheFrameColour) {
    PreviewSlip slip;
    // Pure green has the same value in either byte order, so it needs no swapping here.
    slip.state.slips[0].pictureTransparentColor = 0x00FF00; // the green quadrant
    CPreviewDlg dialog(slip.state, 0);
    const QImage image = shown(dialog, QSize(300, 200));
    const QRect picture = dialog.lastPictureRect();
    ASSERT_EQ(picture, QRect(110, 80, 80, 40));
    // The picture starts at (110, 80), so this pixel shows the bare window background.
    const QRgb window = image.pixel(20, 20);
    EXPECT_EQ(image.pixel(picture.topLeft()), kRed);
    // Five pixels in from the corner is well inside the green quadrant and clear of the outline.
    EXPECT_EQ(image.pixel(picture.topRight() + QPoint(-5, 5)), window);
    EXPECT_EQ(image.pixel(picture.bottomRight()), kYellow);
    // The outline runs just outside the picture rectangle, so it is probed one pixel out at two
    // corners and at the middle of two edges. Two pixels out is background again.
    for (const QPoint p :
         {picture.topLeft() - QPoint(1, 1), picture.bottomRight() + QPoint(1, 1),
          QPoint(picture.center().x(), picture.top() - 1), QPoint(picture.left() - 1, picture.center().y())})
        EXPECT_EQ(image.pixel(p), kFrame) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(picture.topLeft() - QPoint(2, 2)), window);
}

TEST(PreviewDialog, ASlipWithoutAPictureShowsAnEmptyWindow) {
    const struct {
        const char* what;
        int slip;
        wl::Picture picture;
    } cases[] = {{"no picture", 0, wl::Picture()},
                 {"bytes that do not decode", 0, wl::Picture(QByteArray("GIF89a?"), QImage())},
                 {"no such slip", 1, wl::Picture::fromImage(wl::test::quadrants(40, 20))},
                 {"no slip at all", -1, wl::Picture::fromImage(wl::test::quadrants(40, 20))}};
    for (const auto& c : cases) {
        // hasPicture stays 1 in every case, so the flag alone must not make the dialog draw. In
        // the last two cases slot 0 even holds a good picture, and the index 1 or -1 is what
        // leaves the window empty.
        PreviewSlip slip;
        slip.state.slipPictures[0] = c.picture;
        CPreviewDlg dialog(slip.state, c.slip);
        const QImage image = shown(dialog, QSize(300, 200));
        EXPECT_TRUE(dialog.lastPictureRect().isEmpty()) << c.what;
        const QRgb window = image.pixel(20, 20);
        bool empty = true;
        // A centred 80 x 40 picture would cover x 110 to 189 and y 80 to 119. The scan reaches 20
        // pixels further on each side, so a stray outline would be caught too.
        for (int y = 60; y < 140; ++y)
            for (int x = 90; x < 210; ++x)
                empty = empty && image.pixel(x, y) == window;
        EXPECT_TRUE(empty) << c.what;
        EXPECT_EQ(dialog.pictureControl()->accessibleDescription(),
                  QStringLiteral("この付箋にはイメージがありません"))
            << c.what;
    }
}

} // namespace
