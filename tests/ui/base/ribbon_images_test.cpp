// The ribbon's pictures: an unavailable command shows its picture grey and faint.
#include "ui/base/ribbon_images.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

TEST(RibbonImages, AnUnavailableCommandShowsItsPictureGreyAndFaint) {
    const QIcon icon = ribbonIcon(RibbonImage::Question);
    const QImage shown = icon.pixmap(32, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage unavailable =
        icon.pixmap(32, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    // Both pictures are read at the same coordinates below, so their sizes must match first.
    ASSERT_EQ(shown.size(), unavailable.size());
    // Counts the coloured pixels of the normal picture. If it were grey already, the grey checks
    // on the disabled one would prove nothing.
    int coloured = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = unavailable.pixel(x, y);
            if (qRed(a) != qGreen(a) || qGreen(a) != qBlue(a))
                ++coloured;
            EXPECT_EQ(qRed(b), qGreen(b)) << x << "," << y;
            EXPECT_EQ(qGreen(b), qBlue(b)) << x << "," << y;
            // The disabled alpha may reach two fifths of the normal one plus 1 for rounding: 255
            // allows 103, and a transparent pixel allows 1.
            EXPECT_LE(qAlpha(b), qAlpha(a) * 2 / 5 + 1) << x << "," << y;
        }
    }
    EXPECT_GT(coloured, 0) << "the shown picture has colour to lose";
}

} // namespace
} // namespace wl::ui
