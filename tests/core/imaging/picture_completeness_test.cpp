// The byte checks that tell a cut picture: what they skip (an EXIF thumbnail's own markers, fill
// bytes, data after the end) and where each format's end lies.
#include "imaging/picture_completeness.h"

#include "support/picture_bytes.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

QByteArray jpegOf(int w, int h) {
    return test::encodedPicture(test::gradientImage(w, h), "jpeg");
}

// A JPEG carrying a whole smaller JPEG (start, scan, end) inside an APP1 segment, as photographs carry
// their thumbnail: the thumbnail's end marker must not pass for the picture's own.
QByteArray withThumbnail(const QByteArray& picture, const QByteArray& thumbnail) {
    const QByteArray payload = QByteArray("Exif\0\0", 6) + thumbnail;
    const int length = int(payload.size()) + 2;
    const QByteArray segment =
        QByteArray("\xFF\xE1", 2) + char((length >> 8) & 0xFF) + char(length & 0xFF) + payload;
    return picture.left(2) + segment + picture.mid(2);
}

TEST(PictureCompleteness, AJpegIsWholeOnlyWithItsOwnEndAfterItsScan) {
    const QByteArray picture = jpegOf(64, 48);
    ASSERT_TRUE(picture.endsWith("\xFF\xD9"));
    EXPECT_FALSE(jpegEndsEarly(picture));
    EXPECT_TRUE(jpegEndsEarly(picture.chopped(1)));
    EXPECT_TRUE(jpegEndsEarly(picture.chopped(2)));
    EXPECT_FALSE(jpegEndsEarly(picture + "trailing bytes")) << "data after the end is not a cut";

    const QByteArray photo = withThumbnail(picture, jpegOf(8, 8));
    EXPECT_FALSE(jpegEndsEarly(photo));
    for (const qsizetype cut :
         {photo.size() - 2, photo.size() - 200, qsizetype(photo.lastIndexOf("\xFF\xDA")) + 20})
        EXPECT_TRUE(jpegEndsEarly(photo.left(cut))) << cut << " of " << photo.size();

    // Fill bytes before a marker are skipped; a segment whose length runs past the end is a cut.
    QByteArray filled = picture;
    filled.insert(2, QByteArray(5, '\xFF'));
    EXPECT_FALSE(jpegEndsEarly(filled));
    EXPECT_TRUE(jpegEndsEarly(picture.left(20)));
}

TEST(PictureCompleteness, APngIsWholeWhenItsChunksReachIend) {
    const QByteArray png = test::encodedPicture(test::gradientImage(20, 10), "png");
    EXPECT_FALSE(pngEndsEarly(png));
    EXPECT_FALSE(pngEndsEarly(png + "after the end"));
    for (const qsizetype cut : {png.size() - 1, png.size() - 12, qsizetype(33), qsizetype(8), qsizetype(3)})
        EXPECT_TRUE(pngEndsEarly(png.left(cut))) << cut;
}

TEST(PictureCompleteness, ABmpIsWholeWhenEveryRowFitsAfterItsPixelOffset) {
    // 10 x 4 pixels of 24 bits: rows of 32 bytes (30 padded to four), after 54 bytes of headers.
    const QByteArray bmp = test::encodedPicture(test::gradientImage(10, 4), "bmp");
    ASSERT_EQ(bmp.size(), 54 + 4 * 32);
    EXPECT_FALSE(bmpEndsEarly(bmp));
    EXPECT_TRUE(bmpEndsEarly(bmp.chopped(1)));
    EXPECT_TRUE(bmpEndsEarly(bmp.left(40)));
    // An offset pointing past the rows' start pushes the end out with it.
    QByteArray moved = bmp;
    moved[10] = char(54 + 8);
    EXPECT_TRUE(bmpEndsEarly(moved));
    EXPECT_FALSE(bmpEndsEarly(moved + QByteArray(8, '\0')));
    // A header claiming the largest rows there can be, over and over: a cut, not an overflow.
    QByteArray enormous = bmp;
    for (const int at : {18, 22})
        enormous.replace(at, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    enormous[28] = 32;
    EXPECT_TRUE(bmpEndsEarly(enormous));
    enormous.replace(22, 4, QByteArray("\x00\x00\x00\x80", 4)); // the most negative height
    EXPECT_TRUE(bmpEndsEarly(enormous));
    // Run-length rows say nothing of their length: not judged here.
    QByteArray runLength = bmp.left(54);
    runLength[30] = 1;
    EXPECT_FALSE(bmpEndsEarly(runLength));
}

TEST(PictureCompleteness, OnlyTheFourFormatsAreJudged) {
    const QByteArray png = test::encodedPicture(test::gradientImage(20, 10), "png");
    EXPECT_TRUE(pictureEndsEarly(png.chopped(1), "png"));
    EXPECT_FALSE(pictureEndsEarly(png.chopped(1), "tiff"));
    EXPECT_TRUE(pictureEndsEarly(jpegOf(8, 8).chopped(1), "jpeg"));
    EXPECT_TRUE(pictureEndsEarly(QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00,", 14), "gif"));
}

} // namespace
} // namespace wl
