// The one decoder of pictures from outside: sized from the header before decoding, refused when the
// header announces no size, and refused when the bytes end before the pixels do, in every format and
// wherever the cut falls; complete pictures decode as the image library decodes them.
#include "imaging/picture_completeness.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_io.h"

#include "support/fixtures.h"
#include "support/picture_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace wl {
namespace {

constexpr QSize kLargest(8192, 8192);
constexpr qint64 kBudget = qint64(256) << 20;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture as the library decodes it on its own, in the format the decoder hands out.
QImage libraryDecoded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

struct CutCase {
    const char* name;
    std::function<QByteArray()> make; // empty when a fixture it needs is absent
    QSize size;
};

QByteArray fixtureBytes(const char* relative) {
    const QString path = test::thirdPartyFixture(QString::fromLatin1(relative));
    return path.isEmpty() ? QByteArray() : fileBytes(path);
}

QImage palette8(int w, int h) {
    return test::gradientImage(w, h).convertToFormat(QImage::Format_Indexed8);
}

// The fewest leading bytes from which the header gives the picture's whole size.
qsizetype headerLength(const QByteArray& whole, QSize size) {
    qsizetype known = whole.size();
    qsizetype unknown = 0;
    while (known - unknown > 1) {
        const qsizetype middle = (known + unknown) / 2;
        (readPictureHeader(whole.left(middle)).size == size ? known : unknown) = middle;
    }
    return known;
}

class CutPictures : public ::testing::TestWithParam<CutCase> {};

// Whole, the picture decodes to the library's own pixels and takes them from the budget. Cut one
// byte short, at three quarters, at half, and one byte after its header, it is refused with the size
// its header gave (none when the cut falls inside the header), before or after the decoder ran, and
// takes nothing from the budget.
TEST_P(CutPictures, AreRefusedWithTheirSizeWhereverTheCutFalls) {
    const QByteArray whole = GetParam().make();
    if (whole.isEmpty())
        GTEST_SKIP() << "third-party fixture not available";
    const QSize size = GetParam().size;
    qint64 left = kBudget;
    const BoundedPicture decoded = decodeBoundedPicture(whole, kLargest, left);
    ASSERT_EQ(decoded.problem, PictureProblem::None);
    EXPECT_EQ(decoded.size, size);
    EXPECT_EQ(decoded.picture.image(), libraryDecoded(whole));
    EXPECT_EQ(left, kBudget - qint64(size.width()) * size.height());

    const qsizetype header = headerLength(whole, size);
    for (const qsizetype cut : {whole.size() - 1, whole.size() * 3 / 4, whole.size() / 2, header + 1}) {
        qint64 pixelsLeft = kBudget;
        const BoundedPicture refused = decodeBoundedPicture(whole.left(cut), kLargest, pixelsLeft);
        EXPECT_EQ(refused.problem, PictureProblem::Undecodable) << cut << " of " << whole.size();
        EXPECT_EQ(refused.size, cut >= header ? size : QSize()) << cut;
        EXPECT_TRUE(refused.picture.isNull()) << cut;
        EXPECT_EQ(pixelsLeft, kBudget) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CutPictures,
    ::testing::Values(
        CutCase{"Bmp24", [] { return test::encodedPicture(test::gradientImage(64, 64), "bmp"); }, {64, 64}},
        CutCase{"Bmp8Palette", [] { return test::encodedPicture(palette8(61, 40), "bmp"); }, {61, 40}},
        CutCase{"Bmp1Bit",
                [] {
                    return test::encodedPicture(
                        test::gradientImage(90, 70).convertToFormat(QImage::Format_Mono), "bmp");
                },
                {90, 70}},
        CutCase{"BmpTopDown", [] { return fixtureBytes("bmpsuite/g/pal8topdown.bmp"); }, {127, 64}},
        CutCase{"Png", [] { return test::encodedPicture(test::gradientImage(64, 64), "png"); }, {64, 64}},
        CutCase{"PngPaletteInterlaced", [] { return fixtureBytes("pngsuite/basi3p08.png"); }, {32, 32}},
        CutCase{"Jpeg", [] { return test::encodedPicture(test::gradientImage(80, 60), "jpeg"); }, {80, 60}},
        CutCase{"JpegProgressive",
                [] { return test::encodedPicture(test::gradientImage(80, 60), "jpeg", true); },
                {80, 60}},
        CutCase{"Gif", [] { return fixtureBytes("pillow/gif/hopper.gif"); }, {128, 128}},
        CutCase{"GifAnimated", [] { return fixtureBytes("pillow/gif/dispose_none.gif"); }, {100, 100}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Formats whose readers fail on cut bytes, or ask for bytes past the end, are refused as well.
TEST(PictureDecoder, OtherFormatsCutAnywhereGiveNoPicture) {
    const QImage mono = test::gradientImage(40, 30).convertToFormat(QImage::Format_Mono);
    for (const auto& [format, whole] :
         {std::pair{"tiff", test::encodedPicture(test::gradientImage(40, 30), "tiff")},
          std::pair{"webp", test::encodedPicture(test::gradientImage(40, 30), "webp")},
          std::pair{"xbm", test::encodedPicture(mono, "xbm")},
          std::pair{"pbm", test::encodedPicture(mono, "pbm")},
          std::pair{"ppm", test::encodedPicture(test::gradientImage(40, 30), "ppm")},
          std::pair{"ico", test::encodedPicture(test::gradientImage(40, 30), "ico")}}) {
        qint64 left = kBudget;
        ASSERT_EQ(decodeBoundedPicture(whole, kLargest, left).problem, PictureProblem::None) << format;
        for (const qsizetype cut : {whole.size() - 1, whole.size() * 3 / 4, whole.size() / 2}) {
            left = kBudget;
            const BoundedPicture refused = decodeBoundedPicture(whole.left(cut), kLargest, left);
            EXPECT_FALSE(refused.picture.hasImage()) << format << " cut at " << cut;
            EXPECT_EQ(left, kBudget) << format;
        }
    }
}

// The suites' complete pictures, odd ones included (top-down rows, bit fields, 16-bit samples, CMYK,
// an orientation tag, animations, TIFF compressions): each decodes, pixel for pixel as the library
// decodes it alone.
TEST(PictureDecoder, CompletePicturesOfTheSuitesDecodeAsTheLibraryDecodesThem) {
    for (const char* relative : {"bmpsuite/g/pal1.bmp",
                                 "bmpsuite/g/pal4.bmp",
                                 "bmpsuite/g/pal8topdown.bmp",
                                 "bmpsuite/g/pal8w126.bmp",
                                 "bmpsuite/g/rgb16-565.bmp",
                                 "bmpsuite/g/rgb32bf.bmp",
                                 "bmpsuite/q/rgba32-1.bmp",
                                 "bmpsuite/b/rletopdown.bmp",
                                 "image-rs/bmp/V5_A8_R8_G8_B8_Rgb.bmp",
                                 "pngsuite/basn0g16.png",
                                 "pngsuite/basi6a08.png",
                                 "pngsuite/tbbn3p08.png",
                                 "image-rs/jpeg/progressive-test.jpg",
                                 "pillow/jpeg/pil_sample_cmyk.jpg",
                                 "pillow/jpeg/hopper_orientation_6.jpg",
                                 "pillow/gif/chi.gif",
                                 "pillow/gif/transparent.gif",
                                 "pillow/tiff/hopper_g4.tif",
                                 "pillow/tiff/hopper_jpg.tif",
                                 "pillow/tiff/multipage.tiff",
                                 "pillow/tiff/tiff_16bit_RGBa.tiff"}) {
        const QString path = test::thirdPartyFixture(QString::fromLatin1(relative));
        if (path.isEmpty())
            GTEST_SKIP() << "third-party fixture not available: " << relative;
        const QByteArray bytes = fileBytes(path);
        qint64 left = kBudget;
        const BoundedPicture decoded = decodeBoundedPicture(bytes, kLargest, left);
        ASSERT_EQ(decoded.problem, PictureProblem::None) << relative;
        const QImage expected = libraryDecoded(bytes);
        EXPECT_EQ(decoded.size, expected.size()) << relative;
        EXPECT_EQ(decoded.picture.image(), expected) << relative;
        EXPECT_EQ(decoded.picture.bytes(), bytes) << relative;
    }
}

// Files of the suites that end early: a BMP whose rows stop short and a JPEG cut inside its scan,
// both of which the library decodes "whole".
TEST(PictureDecoder, TheSuitesCutFilesAreRefused) {
    for (const auto& [relative, size] : {std::pair{"bmpsuite/b/shortfile.bmp", QSize(127, 64)},
                                         std::pair{"pillow/jpeg/truncated_jpeg.jpg", QSize(100, 100)}}) {
        WL_REQUIRE_FIXTURE(path, relative);
        qint64 left = kBudget;
        const BoundedPicture refused = decodeBoundedPicture(fileBytes(path), kLargest, left);
        EXPECT_EQ(refused.problem, PictureProblem::Undecodable) << relative;
        EXPECT_EQ(refused.size, size) << relative;
        EXPECT_EQ(left, kBudget);
    }
}

// An MNG (whatever its name) and an ICNS tell no size before decoding: refused from their header,
// before the MNG reader would allocate its 8000 x 8000 frame (256 MB).
TEST(PictureDecoder, PicturesWhoseHeaderAnnouncesNoSizeAreRefusedBeforeDecoding) {
    const QByteArray mng = test::hostileMng(8000);
    EXPECT_EQ(mng.size(), 121);
    const QByteArray icns = test::encodedPicture(test::gradientImage(32, 32), "icns");
    for (const auto& [name, bytes] : {std::pair{"mng", mng}, std::pair{"icns", icns}}) {
        if (!QImageReader::supportedImageFormats().contains(name)) {
            ADD_FAILURE() << "no " << name << " reader: qt6-image-formats-plugins is missing";
            continue;
        }
        EXPECT_EQ(readPictureHeader(bytes).format, QByteArray(name));
        EXPECT_FALSE(readPictureHeader(bytes).size.isValid()) << name;
        qint64 left = kBudget;
        const BoundedPicture refused = decodeBoundedPicture(bytes, kLargest, left);
        EXPECT_EQ(refused.problem, PictureProblem::Undecodable) << name;
        EXPECT_FALSE(refused.size.isValid()) << name;
        EXPECT_TRUE(refused.picture.isNull()) << name;
        EXPECT_EQ(left, kBudget) << name;
    }
}

TEST(PictureDecoder, TheHeaderGivesTheFormatAndSizeAlone) {
    const PictureHeader png = readPictureHeader(test::encodedPicture(test::gradientImage(300, 7), "png"));
    EXPECT_EQ(png.format, QByteArray("png"));
    EXPECT_EQ(png.size, QSize(300, 7));
    const PictureHeader words = readPictureHeader("just words, no picture");
    EXPECT_TRUE(words.format.isEmpty());
    EXPECT_FALSE(words.size.isValid());
    // Bytes no reader recognises are kept, to be written back unchanged.
    qint64 left = kBudget;
    const BoundedPicture kept = decodeBoundedPicture("just words, no picture", kLargest, left);
    EXPECT_EQ(kept.problem, PictureProblem::None);
    EXPECT_EQ(kept.picture.bytes(), QByteArray("just words, no picture"));
    EXPECT_FALSE(kept.picture.hasImage());
}

// A TIFF of 9 x 900 pixels whose directory says 65535 samples per pixel (a fuzzer's 177-byte find):
// its decoder would make room for half a gigabyte. Refused before decoding; an ordinary TIFF of the
// same size decodes.
TEST(PictureDecoder, ATiffAskingForMoreSamplesThanAnyPictureHasIsRefusedBeforeDecoding) {
    if (!QImageReader::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "no TIFF reader (qt6-image-formats-plugins)";
    QImage picture(9, 900, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "TIFF"));
    qint64 budget = documentPicturePixelBudget();
    const BoundedPicture ordinary = decodeBoundedPicture(tiff, QSize(2048, 2048), budget);
    ASSERT_EQ(ordinary.problem, PictureProblem::None);
    EXPECT_FALSE(tiffAsksForMoreThanItsPixels(tiff));

    // The same directory with its samples per pixel (tag 277) made 65535.
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const int entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    bool found = false;
    for (int i = 0; i < entries; ++i) {
        const int entry = int(directory) + 2 + i * 12;
        if (qFromLittleEndian<quint16>(tiff.constData() + entry) == 277) {
            tiff[entry + 8] = char(0xFF);
            tiff[entry + 9] = char(0xFF);
            found = true;
        }
    }
    ASSERT_TRUE(found) << "Qt writes the samples per pixel";
    EXPECT_TRUE(tiffAsksForMoreThanItsPixels(tiff));
    qint64 again = documentPicturePixelBudget();
    const BoundedPicture hostile = decodeBoundedPicture(tiff, QSize(2048, 2048), again);
    EXPECT_EQ(hostile.problem, PictureProblem::Undecodable);
    EXPECT_FALSE(hostile.picture.hasImage());
}

} // namespace
} // namespace wl
