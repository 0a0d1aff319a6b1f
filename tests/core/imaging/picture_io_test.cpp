/*
 * Checks that pictures read from a stream or from a byte array keep their encoded bytes next to
 * the decoded image, and that saving writes those bytes back. Decoding and keeping are separate
 * outcomes: bytes that cannot be decoded still make a picture, only one without an image. A
 * picture made from pixels has no encoded bytes to return, so saving it produces a BMP. The size
 * reported for saving is compared with the bytes really written, and a count that cannot be
 * satisfied gives a null picture.
 */
#include "imaging/picture_io.h"

#include "support/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace wl;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// needs content has to check for it.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FixtureCase {
    const char* name;
    const char* path;
    QSize size;
};

class PictureIoFixture : public ::testing::TestWithParam<FixtureCase> {};

} // namespace

// Two pictures back to back in one stream: each keeps exactly its own bytes, decodes, and writes them
// back unchanged, so a document saved later carries the very same files.
TEST_P(PictureIoFixture, KeepsBytesDecodesAndWritesThemBack) {
    // The macro also declares path, which the next line reads.
    WL_REQUIRE_FIXTURE(path, GetParam().path);
    const QByteArray bytes = fileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());

    QBuffer stream;
    // The tail shows that the second read stops at its count: a decoder reading ahead in the
    // stream would swallow part of it, and the first read would disturb the second.
    stream.setData(bytes + bytes + QByteArray("tail"));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    const Picture first = pictureFromBytes(stream, bytes.size());
    const Picture second = pictureFromBytes(stream, bytes.size());
    EXPECT_EQ(stream.readAll(), QByteArray("tail"));

    for (const Picture* picture : {&first, &second}) {
        ASSERT_TRUE(picture->hasImage());
        EXPECT_EQ(picture->bytes(), bytes);
        EXPECT_EQ(pictureSizeInPixels(*picture), GetParam().size);
        // Whatever the file stores, be it a palette, 1 bit, grey or 16 bits a channel, the decoded
        // image ends up in one of these two 32-bit formats.
        EXPECT_TRUE(picture->image().format() == QImage::Format_RGB32 ||
                    picture->image().format() == QImage::Format_ARGB32);
    }
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_TRUE(writePictureBytes(first, out));
    EXPECT_EQ(out.data(), bytes);
    // The size must be known without writing, and here it equals the length of the original file.
    EXPECT_EQ(pictureSavedSize(first), bytes.size());
}

// The sizes are the pixel dimensions each file decodes to. The formats and depths vary on purpose,
// because keeping the bytes must not depend on which decoder handles them.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureIoFixture,
    ::testing::Values(FixtureCase{"PngPalette", "pngsuite/basn3p08.png", {32, 32}},
                      FixtureCase{"PngRgbaInterlaced", "pngsuite/basi6a08.png", {32, 32}},
                      FixtureCase{"PngGrey16", "pngsuite/basn0g16.png", {32, 32}},
                      FixtureCase{"Bmp8BitPalette", "bmpsuite/g/pal8.bmp", {127, 64}},
                      FixtureCase{"Bmp1Bit", "bmpsuite/g/pal1.bmp", {127, 64}},
                      FixtureCase{"Bmp32BitAlpha", "bmpsuite/q/rgba32-1.bmp", {127, 64}},
                      FixtureCase{"JpegProgressive", "image-rs/jpeg/progressive-test.jpg", {32, 23}},
                      FixtureCase{"GifTransparent", "pillow/gif/transparent.gif", {200, 150}},
                      FixtureCase{"TiffLzw", "pillow/tiff/hopper_lzw.tif", {128, 128}},
                      FixtureCase{"Tiff16BitRgba", "pillow/tiff/tiff_16bit_RGBa.tiff", {100, 40}}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

TEST(PictureIo, PaletteBmpBecomesPaintableWithTheReferenceColours) {
    WL_REQUIRE_FIXTURE(bmp, "bmpsuite/g/pal8.bmp");
    WL_REQUIRE_FIXTURE(reference, "bmpsuite/html/pal8.png");
    const Picture picture = pictureFromEncodedBytes(fileBytes(bmp));
    ASSERT_TRUE(picture.hasImage());
    // This is a copy: QImage shares its data until written to, so the painting below detaches it
    // and leaves the picture's own image as it was.
    QImage image = picture.image();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), expected.size());
    // A grid of every seventh row and fifth column is compared; a wrong palette or flipped rows
    // would show up in it.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 5)
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    // Painting on it works (an indexed image would refuse the painter).
    QPainter painter(&image);
    ASSERT_TRUE(painter.isActive());
    painter.fillRect(0, 0, 1, 1, Qt::red);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(PictureIo, UndecodableBytesAreKeptAndWrittenBackUnchanged) {
    WL_REQUIRE_FIXTURE(png, "pngsuite/basn2c08.png");
    // A PNG cut in the middle of its image data and bytes in no format at all.
    for (const QByteArray& bytes : {fileBytes(png).left(60), QByteArray("\x01\x02not an image at all", 21)}) {
        QBuffer stream;
        stream.setData(bytes);
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        const Picture picture = pictureFromBytes(stream, bytes.size());
        // Not null but without an image is a state of its own: there are bytes to save and nothing
        // to draw. Code that draws has to ask hasImage, not isNull.
        EXPECT_FALSE(picture.isNull());
        EXPECT_FALSE(picture.hasImage());
        // The size is 0 x 0 and not a default QSize, which would be -1 x -1.
        EXPECT_EQ(pictureSizeInPixels(picture), QSize(0, 0));
        QBuffer out;
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_TRUE(writePictureBytes(picture, out));
        EXPECT_EQ(out.data(), bytes);
        EXPECT_EQ(pictureSavedSize(picture), bytes.size());
    }
}

// Files built to crash or exhaust decoders: refused without an image, their bytes still kept.
TEST(PictureIo, HostileFilesAreKeptWithoutAnImage) {
    for (const char* rel :
         {"pillow/tiff/oom-225817ca0f8c663be7ab4b9e717b02c661e66834.tif", "pillow/tiff/libtiff_segfault.tif",
          "pillow/gif/zero_width.gif", "bmpsuite/b/reallybig.bmp"}) {
        WL_REQUIRE_FIXTURE(path, rel);
        const QByteArray bytes = fileBytes(path);
        const Picture picture = pictureFromEncodedBytes(bytes);
        EXPECT_FALSE(picture.hasImage()) << rel;
        // The refusal concerns only the image; the bytes must survive so that saving does not lose
        // them.
        EXPECT_EQ(picture.bytes(), bytes) << rel;
    }
}

TEST(PictureIo, NoCountOrShortReadGivesNoPicture) {
    QBuffer stream;
    stream.setData(QByteArray("BM12345"));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    // A count of zero or less returns before anything is read, so the position checked below is
    // still 0.
    EXPECT_TRUE(pictureFromBytes(stream, 0).isNull());
    EXPECT_TRUE(pictureFromBytes(stream, -5).isNull());
    EXPECT_EQ(stream.pos(), 0);
    // Only 7 bytes are there for a count of a thousand million. The short read is refused as a
    // whole instead of giving a partial picture, and the stream is left at its end, not rewound.
    EXPECT_TRUE(pictureFromBytes(stream, 1'000'000'000).isNull());
    EXPECT_TRUE(stream.atEnd());

    const Picture none;
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Nothing is written for a null picture and the call returns false; the saved size of 0 agrees
    // with the empty buffer.
    EXPECT_FALSE(writePictureBytes(none, out));
    EXPECT_EQ(out.size(), 0);
    EXPECT_EQ(pictureSavedSize(none), 0);
}

TEST(PictureIo, PicturesMadeFromPixelsAreSavedAsBmp) {
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    // One odd pixel in the bottom right corner makes the orientation visible: with rows or columns
    // reversed it would come back somewhere else.
    image.setPixel(4, 2, qRgb(250, 1, 2));
    const Picture picture = Picture::fromImage(image);

    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePictureBytes(picture, out));
    EXPECT_TRUE(out.data().startsWith("BM"));
    // The size counts the whole BMP with its headers, not just the pixels.
    EXPECT_EQ(pictureSavedSize(picture), out.data().size());

    // Reading the saved bytes back closes the circle: BMP is lossless here, so the colours must
    // match exactly.
    const Picture back = pictureFromEncodedBytes(out.data());
    ASSERT_TRUE(back.hasImage());
    EXPECT_EQ(back.image().size(), QSize(5, 3));
    EXPECT_EQ(back.image().pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(back.image().pixel(4, 2), qRgb(250, 1, 2));
}
