// The style dialog of a picture slip: the picture fitted into the middle of the preview, with an
// outline only while the frame has a width, and the box drawn around it once the picture has been
// painted and the dialog's short timer has run.
#include "../underbar/manual_tick_timer.h"
#include "support/test_images.h"
#include "ui/tools/sub_dialog.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

constexpr QRgb kBack = qRgb(0xEE, 0xCC, 0x00);
constexpr QRgb kFrame = qRgb(0x00, 0x40, 0x80);

struct PictureSlipDialog {
    wl::test::ManualTickTimers timers;
    wl::ReplayState state;
    std::unique_ptr<CSubDlg> dialog;
    explicit PictureSlipDialog(int frameWidth) {
        EXPECT_TRUE(wl::allocateStore(state).ok());
        state.slipCount = 1;
        wl::SlipRecord& slip = state.slips[0];
        slip = wl::SlipRecord{};
        slip.rect[2] = 60;
        slip.rect[3] = 30;
        slip.hasPicture = 1;
        slip.pictureTransparentColor = wl::kNoColour;
        state.slipPictures[0] = wl::Picture::fromImage(wl::test::quadrants(60, 30));
        CSubDlg::Members m;
        m.slipIndex = 0;
        m.hasPicture = 1;
        m.style = wl::defaultLabelStyle();
        m.style.backColor = 0x00CCEE;
        m.style.frameColor = 0x804000;
        m.style.frameWidth = static_cast<uint16_t>(frameWidth);
        dialog = std::make_unique<CSubDlg>(state, m);
    }
    void show() {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QImage painted() { return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Pixels of the box's fill colour in the rendered preview.
    int boxPixels() const {
        const QImage& preview = dialog->preview();
        int n = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                n += preview.pixel(x, y) == kBack;
        return n;
    }
};

TEST(SubDialogPicture, TheBoxAppearsAroundThePictureOnceTheTimerHasRun) {
    PictureSlipDialog d(2);
    d.show();
    ASSERT_NE(d.timers.last, nullptr);
    EXPECT_EQ(d.timers.last->interval(), 5);
    EXPECT_EQ(d.boxPixels(), 0);

    // The picture at the slip's size in the middle of the picture area, with the outline.
    QImage image = d.painted();
    const QRect area = d.dialog->pictureArea();
    EXPECT_TRUE(d.dialog->previewArea().contains(area));
    const QRect picture = d.dialog->pictureRect();
    EXPECT_EQ(picture,
              QRect(area.left() + (area.width() - 60) / 2, area.top() + (area.height() - 30) / 2, 60, 30));
    EXPECT_EQ(image.pixel(picture.topLeft()), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(picture.bottomRight()), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(picture.topLeft() - QPoint(1, 1)), kFrame);
    EXPECT_EQ(d.boxPixels(), 0); // not before the timer

    EXPECT_TRUE(d.timers.last->fire());
    EXPECT_FALSE(d.timers.last->isActive()); // it fires once
    const QPoint inPreview = picture.center() - d.dialog->previewArea().topLeft();
    EXPECT_EQ(d.dialog->preview().pixel(inPreview), kBack);
    EXPECT_GT(d.boxPixels(), 0);
    // On screen the picture covers the box; its frame shows around it.
    image = d.painted();
    EXPECT_EQ(image.pixel(picture.topLeft()), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(picture.topLeft() - QPoint(1, 1)), kFrame);
}

TEST(SubDialogPicture, WithoutAFrameWidthThePictureHasNoOutline) {
    PictureSlipDialog d(0);
    d.show();
    d.timers.last->fire();
    const QImage image = d.painted();
    const QRect picture = d.dialog->pictureRect();
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_NE(image.pixel(picture.topLeft() - QPoint(1, 1)), kFrame);
    EXPECT_EQ(image.pixel(picture.topLeft()), qRgb(255, 0, 0));
}

TEST(SubDialogPicture, APaintAfterTheTimerStillBringsTheBox) {
    // The timer ran before anything was painted: the first paint renders the preview once more.
    PictureSlipDialog d(1);
    d.timers.last->fire();
    d.show();
    d.painted();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.dialog->pictureRect().isEmpty());
    EXPECT_GT(d.boxPixels(), 0);
}

} // namespace
