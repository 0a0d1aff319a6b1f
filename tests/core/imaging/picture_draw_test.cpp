/*
 * Checks how a picture reaches a surface or an image file: the rectangle it is fitted into, the
 * drawing, the font for text and the encoding. The fitting cases form a table in which each row
 * runs as a test of its own. The drawing and encoding tests start from quadrants(), whose
 * differently coloured corners show whether a result was cut or scaled. Files go into a temporary
 * folder made by each test that needs one.
 */
#include "imaging/picture_draw.h"

#include "imaging/picture_io.h"
#include "support/test_images.h"
#include "text/message_ids.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wl;
using test::quadrants;

namespace {

struct FitCase {
    // GoogleTest appends this to the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    int w, h;
    QRect box;
    QRect expected;
};

class FitRectCases : public ::testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(FitRectCases, PlacesTheImageInTheBox) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fitRect(c.w, c.h, c.box), c.expected);
}

// In the truncating row, 300x7 goes into 100x9: the height is 7 * 100 / 300 = 2.33, cut to 2, and
// the top offset (9 - 2) / 2 = 3.5, cut to 3, so y = 20 + 3 = 23. An image without area becomes an
// empty rectangle at the middle of the box, even though its height of 50 exceeds the box.
INSTANTIATE_TEST_SUITE_P(
    PictureDraw, FitRectCases,
    ::testing::Values(FitCase{"SmallerIsCentred", 100, 50, {0, 0, 200, 200}, {50, 75, 100, 50}},
                      FitCase{"WideIsScaledToWidth", 400, 100, {0, 0, 200, 200}, {0, 75, 200, 50}},
                      FitCase{"TallIsScaledToHeight", 100, 400, {0, 0, 200, 200}, {75, 0, 50, 200}},
                      FitCase{"EqualWidthIsScaled", 200, 100, {0, 0, 200, 200}, {0, 50, 200, 100}},
                      FitCase{"TruncatesSizesAndOffsets", 300, 7, {10, 20, 100, 9}, {10, 23, 100, 2}},
                      FitCase{"BoxOffsetIsKept", 10, 10, {30, 40, 21, 21}, {35, 45, 10, 10}},
                      FitCase{"ImageWithoutArea", 0, 50, {0, 0, 20, 20}, {10, 10, 0, 0}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(PictureDraw, RenderPictureCutsALargerPictureAndLeavesTheRestOfTheSurface) {
    const Picture picture = Picture::fromImage(quadrants(20, 20));
    QImage surface(30, 10, QImage::Format_ARGB32);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    EXPECT_TRUE(renderPicture(picture, painter, 30, 10));
    EXPECT_FALSE(renderPicture(Picture(), painter, 30, 10));
    painter.end();
    // Row 9 is still in the upper half of the 20-pixel picture, so red and green mean it was cut
    // at the surface's edge; scaled to 10 rows, it would show the lower quadrants here. Column 20
    // is the first past the picture and keeps the black fill.
    EXPECT_EQ(surface.pixel(0, 9), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(19, 9), qRgb(0, 255, 0));
    EXPECT_EQ(surface.pixel(20, 5), qRgb(0, 0, 0));
}

TEST(PictureDraw, MakeFontNamesTheFaceAndSizesInPixels) {
    const QFont plain = makeFont(QString(), 8, false, 96);
    EXPECT_EQ(plain.family(), QStringLiteral("Meiryo UI"));
    EXPECT_EQ(plain.pixelSize(), 11); // 8 pt at 96 dpi = 10.67 px, rounded
    EXPECT_EQ(plain.weight(), QFont::Normal);

    const QFont bold = makeFont(QStringLiteral("ＭＳ ゴシック"), 36, true, 120);
    EXPECT_EQ(bold.family(), QStringLiteral("ＭＳ ゴシック"));
    // 36 pt at 120 dpi is 36 * 120 / 72 = 60 px exactly.
    EXPECT_EQ(bold.pixelSize(), 60);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    // A Japanese face is among the fallbacks, so kana never draw as boxes.
    EXPECT_GT(bold.families().size(), 1);

    // A face that is not installed resolves to an installed Japanese face; an installed one is used.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty()) {
        EXPECT_TRUE(japanese.contains(QFontInfo(plain).family())) << QFontInfo(plain).family().toStdString();
    }
    if (QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))) {
        EXPECT_EQ(QFontInfo(makeFont(QStringLiteral("IPAPGothic"), 10, false, 96)).family(),
                  QStringLiteral("IPAPGothic"));
    }

    // The face is cut to 31 bytes without splitting a double-byte character.
    const QFont longFace = makeFont(QString(20, QChar(0x3042)), 10, false, 96);
    // U+3042 takes two bytes in CP932: 15 of them fill 30 bytes, and a 16th would need 32.
    EXPECT_EQ(longFace.family(), QString(15, QChar(0x3042)));
}

TEST(PictureDraw, EncodeImageFileWritesAJpegThatReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("capture.jpeg"));
    ASSERT_TRUE(encodeImageFile(quadrants(40, 40), 80, 60, QStringLiteral("JPEG"), path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    const Picture back = pictureFromEncodedBytes(bytes);
    ASSERT_TRUE(back.hasImage());
    EXPECT_EQ(back.image().size(), QSize(80, 60));
    // Both samples lie well inside their quadrants, which meet near (40, 30) once 40x40 is
    // stretched to 80x60, and the limits leave a margin because JPEG is lossy.
    const QColor topLeft = back.image().pixelColor(10, 10);
    const QColor bottomRight = back.image().pixelColor(70, 50);
    EXPECT_GT(topLeft.red(), 240);
    EXPECT_LT(topLeft.green(), 15);
    EXPECT_GT(bottomRight.red(), 240);
    EXPECT_GT(bottomRight.green(), 240);
    EXPECT_LT(bottomRight.blue(), 15);
}

TEST(PictureDraw, EncodeImageFileReportsWhatItCannotDo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unknown = dir.filePath(QStringLiteral("a.xyz"));
    const Result noEncoder = encodeImageFile(quadrants(4, 4), 4, 4, QStringLiteral("xyz"), unknown);
    EXPECT_EQ(noEncoder.messageId(), msg::kMemoryFailed);
    EXPECT_FALSE(QFile::exists(unknown));

    const QString unwritable = dir.filePath(QStringLiteral("missing/folder/a.jpeg"));
    const Result notWritten = encodeImageFile(quadrants(4, 4), 4, 4, QStringLiteral("jpeg"), unwritable);
    EXPECT_EQ(notWritten.messageId(), msg::kSaveFailed);
    EXPECT_EQ(notWritten.detail(), QStringLiteral("保存先のフォルダ %1 がありません\n")
                                       .arg(dir.filePath(QStringLiteral("missing/folder"))));
    EXPECT_EQ(notWritten.icon(), MessageIcon::Error);
}
