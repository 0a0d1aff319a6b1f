// Image files chosen for an icon: the format by name, the transparent colour taken from the pixels or
// the file, how the picture is kept (the file's JPEG bytes, a JPEG made from the pixels, or pixels
// saved as BMP), and the bounds every picture from a file obeys.
#include "imaging/image_file.h"

#include "support/fixtures.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace wl;

namespace {

constexpr QSize kIconBounds(1500, 150);
constexpr qint64 kPlenty = qint64(256) << 20;

TEST(ImageFormatFromPath, NamesTheFormatByTheLastSuffixInAnyCase) {
    struct Case {
        const char* path;
        const char* format;
    };
    for (const Case c :
         {Case{"/a/b.JPG", "jpeg"}, Case{"c.jpeg", "jpeg"}, Case{"d.Tif", "tiff"}, Case{"e.tiff", "tiff"},
          Case{"f.gif", "gif"}, Case{"g.BMP", "bmp"}, Case{"h.x.png", "png"}, Case{"noSuffix", ""},
          Case{"notes.txt", ""}, Case{"/dir.png/file", ""}, Case{"end.", ""}}) {
        Result problem;
        EXPECT_EQ(imageFormatFromPath(QString::fromUtf8(c.path), &problem), QLatin1String(c.format))
            << c.path;
        if (*c.format) {
            EXPECT_TRUE(problem.ok()) << c.path;
        } else {
            EXPECT_EQ(problem.messageId(), msg::kUnsupportedFileType) << c.path;
            EXPECT_EQ(problem.icon(), MessageIcon::Information);
        }
    }
    // Formats the library reads besides the usual five are taken too.
    if (QImageReader::supportedImageFormats().contains("webp")) {
        EXPECT_EQ(imageFormatFromPath(QStringLiteral("i.WebP")), QStringLiteral("webp"));
    }
    // Formats that tell their size only by decoding are not offered, and their names are refused.
    for (const char* name : {"anim.mng", "icon.icns"}) {
        Result problem;
        EXPECT_TRUE(imageFormatFromPath(QString::fromLatin1(name), &problem).isEmpty()) << name;
        EXPECT_EQ(problem.messageId(), msg::kUnsupportedFileType) << name;
    }
    EXPECT_FALSE(imageFileFilter().contains(QStringLiteral("*.mng")));
    EXPECT_FALSE(imageFileFilter().contains(QStringLiteral("*.icns")));
    EXPECT_TRUE(
        imageFileFilter().startsWith(QStringLiteral("イメージファイル(jpeg, gif, bmp, png, tiff) (*.jpg")));
}

class ImageFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString written(const QImage& image, const char* name, const char* format) {
        const QString path = dir.filePath(QLatin1String(name));
        QImageWriter writer(path, format);
        EXPECT_TRUE(writer.write(image)) << name;
        return path;
    }

    static bool startsAsJpeg(const Picture& picture) { return picture.bytes().startsWith("\xff\xd8"); }
};

struct PngCase {
    const char* file;
    Colour transparent; // after the load; the PNG's own colour wherever it names one
    bool fromPixels;    // made from pixels (saved as BMP) or re-encoded as JPEG
};

class PngSuiteLoad : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngSuiteLoad, FindsTheTransparentColourAndKeepsThePicture) {
    const PngCase& c = GetParam();
    const std::string relative = std::string("pngsuite/") + c.file;
    WL_REQUIRE_FIXTURE(path, relative.c_str());
    Colour transparent = kNoColour;
    const LoadedPicture loaded =
        loadImageAsPicture(path, QStringLiteral("png"), false, transparent, kIconBounds, kPlenty);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.size, QSize(32, 32));
    EXPECT_EQ(transparent, c.transparent) << std::hex << transparent;
    EXPECT_EQ(loaded.picture.bytes().isEmpty(), c.fromPixels);
    EXPECT_EQ(loaded.dataSize, pictureSavedSize(loaded.picture));
    EXPECT_EQ(loaded.picture.image().format(), QImage::Format_RGB32)
        << "opaque, drawn with the colour keyed out";
    if (c.fromPixels) {
        EXPECT_TRUE(pictureSavedBytes(loaded.picture).startsWith("BM"));
        // Every pixel the file left fully transparent carries the transparent colour.
        const QImage original(path);
        const QImage argb = original.convertToFormat(QImage::Format_ARGB32);
        const QRgb key =
            qRgb(c.transparent & 0xFF, (c.transparent >> 8) & 0xFF, (c.transparent >> 16) & 0xFF);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(argb.pixel(x, y)) == 0) {
                    ASSERT_EQ(loaded.picture.image().pixel(x, y), key) << x << "," << y;
                }
    }
}

// 16-bit RGB files with tRNS are left out here: Qt 6.4 decodes their clear pixels differently from one
// decode to the next in one process (seen with tbgn2c16.png), so no pixel of them can be expected.
INSTANTIATE_TEST_SUITE_P(
    Suite, PngSuiteLoad,
    ::testing::Values(PngCase{"tbrn2c08.png", 0xFFFFFF, true}, PngCase{"tbbn3p08.png", 0xFFFFFF, true},
                      PngCase{"tp1n3p08.png", 0xFFFFFF, true}, PngCase{"tm3n3p02.png", 0xFF0000, true},
                      PngCase{"bgbn4a08.png", 0x000000, true}, PngCase{"bgyn6a16.png", 0x00FFFF, true},
                      PngCase{"basn6a08.png", 0xFFFFFF, true},
                      // Opaque pictures name no colour: a JPEG is made of them (the dialog then takes white).
                      PngCase{"basn2c08.png", kNoColour, false}, PngCase{"tp0n3p08.png", kNoColour, false}),
    [](const ::testing::TestParamInfo<PngCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(ImageFiles, BmpsKeepTheirPixelsWithTheColourTheReaderFoundOrBecomeJpeg) {
    {
        WL_REQUIRE_FIXTURE(path, "bmpsuite/q/rgba32-1.bmp");
        Colour transparent = 0x0000FF; // what findBmpTransparentColor gives for it
        const LoadedPicture loaded =
            loadImageAsPicture(path, QStringLiteral("bmp"), true, transparent, kIconBounds, kPlenty);
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(transparent, 0x0000FF) << "the alpha of a BMP is not looked at";
        EXPECT_TRUE(loaded.picture.bytes().isEmpty());
        EXPECT_TRUE(pictureSavedBytes(loaded.picture).startsWith("BM"));
    }
    WL_REQUIRE_FIXTURE(rgb24, "bmpsuite/g/rgb24.bmp");
    Colour transparent = kNoColour;
    const LoadedPicture loaded =
        loadImageAsPicture(rgb24, QStringLiteral("bmp"), true, transparent, kIconBounds, kPlenty);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(transparent, kNoColour);
    EXPECT_TRUE(startsAsJpeg(loaded.picture)) << "an opaque 24-bit BMP comes back as a JPEG-backed picture";
    EXPECT_EQ(loaded.dataSize, loaded.picture.bytes().size());
    EXPECT_EQ(loaded.size, QSize(127, 64));
}

TEST_F(ImageFiles, AJpegFileKeepsItsOwnBytes) {
    WL_REQUIRE_FIXTURE(path, "image-rs/jpeg/progressive-test.jpg");
    const LoadedPicture loaded = loadPictureFile(path, QSize(8192, 8192), kPlenty);
    ASSERT_TRUE(loaded.ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(loaded.picture.bytes(), file.readAll());
    EXPECT_EQ(loaded.dataSize, file.size());
}

TEST_F(ImageFiles, PicturesBeyondTheBoundsAreRefusedBeforeDecodingWithTheirSize) {
    QImage wide(1600, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString widePath = written(wide, "wide.png", "png");
    struct Case {
        QString path;
        QSize largest;
        qint64 pixelsLeft;
        PictureProblem problem;
        QSize size;
    };
    const QString reallyBig = test::thirdPartyFixture(QStringLiteral("bmpsuite/b/reallybig.bmp"));
    std::vector<Case> cases = {
        {widePath, kIconBounds, kPlenty, PictureProblem::TooLarge, QSize(1600, 10)},
        {widePath, QSize(2000, 150), 15999, PictureProblem::OverBudget, QSize(1600, 10)},
        {widePath, QSize(2000, 150), 16000, PictureProblem::None, QSize(1600, 10)}};
    if (!reallyBig.isEmpty())
        // Its header claims 3000000 x 2000000: the library refuses it before giving a size.
        cases.push_back({reallyBig, kIconBounds, kPlenty, PictureProblem::Undecodable, QSize()});
    for (const Case& c : cases) {
        Colour transparent = kNoColour;
        const LoadedPicture loaded =
            loadImageAsPicture(c.path, QStringLiteral("png"), false, transparent, c.largest, c.pixelsLeft);
        EXPECT_EQ(loaded.problem, c.problem) << c.path.toStdString() << " " << c.pixelsLeft;
        EXPECT_EQ(loaded.size, c.size);
        EXPECT_EQ(loaded.picture.hasImage(), c.problem == PictureProblem::None);
        EXPECT_EQ(loadPictureFile(c.path, c.largest, c.pixelsLeft).problem, c.problem);
    }
    // No file, an empty one, or no picture in it: no picture, and why.
    QFile text(dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just words");
    text.close();
    QFile empty(dir.filePath(QStringLiteral("empty.png")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const auto& [path, problem] :
         {std::pair{dir.filePath(QStringLiteral("missing.png")), PictureProblem::FileNotRead},
          std::pair{text.fileName(), PictureProblem::Undecodable},
          std::pair{empty.fileName(), PictureProblem::Undecodable}}) {
        Colour transparent = kNoColour;
        const LoadedPicture loaded =
            loadImageAsPicture(path, QStringLiteral("png"), false, transparent, kIconBounds, kPlenty);
        EXPECT_FALSE(loaded.picture.hasImage()) << path.toStdString();
        EXPECT_EQ(loaded.problem, problem) << path.toStdString();
        EXPECT_EQ(loadPictureFile(path, kIconBounds, kPlenty).problem, problem) << path.toStdString();
        EXPECT_EQ(transparent, kNoColour);
    }
}

// What the user is told of a picture file that was not loaded: the file by its name, by its path
// when it could not be read at all.
TEST_F(ImageFiles, APictureFileThatWasNotLoadedIsNamedInItsMessage) {
    const QString path = dir.filePath(QStringLiteral("舟.png"));
    struct Case {
        PictureProblem problem;
        QSize size;
        int message;
        QString detail;
    };
    const qint64 budget = documentPicturePixelBudget();
    for (const Case& c :
         {Case{PictureProblem::TooLarge, QSize(1600, 20), msg::kSizeTooLarge,
               QStringLiteral("舟.pngは 1600 × 20 ピクセルで、描画できる大きさ（1500 × 150 "
                              "ピクセルまで）を超えています\n")},
          Case{PictureProblem::OverBudget, QSize(40, 30), msg::kSizeTooLarge,
               QStringLiteral("舟.png（40 × 30 ピクセル）で画像の合計が上限の %1 ピクセルを超えます\n")
                   .arg(budget)},
          Case{PictureProblem::Undecodable, QSize(64, 64), msg::kWrongFileFormat,
               QStringLiteral("舟.png（64 × 64 ピクセル）を読み取れません\n")},
          Case{PictureProblem::Undecodable, QSize(), msg::kWrongFileFormat,
               QStringLiteral("舟.pngを読み取れません\n")},
          Case{PictureProblem::FileNotRead, QSize(), msg::kOpenFailed,
               QDir::toNativeSeparators(path) + '\n'}}) {
        LoadedPicture loaded;
        loaded.problem = c.problem;
        loaded.size = c.size;
        const Result result = pictureFileRefusal(path, loaded, kIconBounds);
        EXPECT_EQ(result.messageId(), c.message) << int(c.problem);
        EXPECT_EQ(result.detail(), c.detail);
        EXPECT_EQ(result.icon(), MessageIcon::Error);
    }
    EXPECT_TRUE(pictureFileRefusal(path, LoadedPicture{}, kIconBounds).ok());
}

TEST_F(ImageFiles, PartlyTransparentPixelsAreLaidOverTheTopLeftColourAndClearOnesTakeThePngColour) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 255)); // top-left: blue, the background
    image.setPixel(1, 0, qRgba(10, 20, 30, 0));  // the first fully transparent pixel
    image.setPixel(2, 0, qRgba(255, 0, 0, 128)); // half red over blue
    image.setPixel(3, 0, qRgba(90, 90, 90, 0));  // transparent too, another colour
    const QString path = written(image, "edge.png", "png");
    Colour transparent = kNoColour;
    const LoadedPicture loaded =
        loadImageAsPicture(path, QStringLiteral("png"), false, transparent, kIconBounds, kPlenty);
    ASSERT_TRUE(loaded.ok());
    // An RGBA file without bKGD names white: it replaces the first clear pixel's own colour.
    EXPECT_EQ(transparent, 0xFFFFFF);
    const QImage& pixels = loaded.picture.image();
    EXPECT_EQ(pixels.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(3, 0), qRgb(255, 255, 255)) << "every fully transparent pixel drops out";
    EXPECT_EQ(pixels.pixel(2, 0), qRgb(128, 0, 127));
    // With a bKGD naming the first clear pixel's own colour, that colour is the key, and every clear
    // pixel takes it whatever colour it stored.
    QByteArray png;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    const QByteArray chunk = QByteArray("bKGD") + QByteArray::fromHex("000a0014001e");
    const quint32 crc =
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), chunk.size()));
    QByteArray withBackground = png.left(33) + QByteArray::fromHex("00000006") + chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        withBackground.append(char((crc >> shift) & 0xFF));
    withBackground += png.mid(33);
    const QString named = dir.filePath(QStringLiteral("named.png"));
    {
        QFile file(named);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(withBackground);
    }
    Colour key = kNoColour;
    const LoadedPicture keyed =
        loadImageAsPicture(named, QStringLiteral("png"), false, key, kIconBounds, kPlenty);
    ASSERT_TRUE(keyed.ok());
    EXPECT_EQ(key, 0x1E140A) << "red 10, green 20, blue 30";
    EXPECT_EQ(keyed.picture.image().pixel(3, 0), qRgb(10, 20, 30));
}

} // namespace

namespace {

// Partly transparent pixels laid over the top-left colour (red 0, green 100, blue 255): each channel
// is over × alpha + under × (255 − alpha), divided by 255 and rounded to the nearest value.
TEST_F(ImageFiles, PartlyTransparentPixelsAreBlendedWithRounding) {
    struct Blend {
        QRgb over; // with its alpha
        QRgb shown;
    };
    const Blend blends[] = {
        {qRgba(200, 200, 200, 1), qRgb(1, 100, 255)},  {qRgba(10, 10, 10, 200), qRgb(8, 29, 63)},
        {qRgba(255, 0, 128, 128), qRgb(128, 50, 191)}, {qRgba(1, 1, 1, 127), qRgb(0, 51, 128)},
        {qRgba(1, 1, 1, 128), qRgb(1, 50, 128)},       {qRgba(250, 5, 0, 254), qRgb(249, 5, 1)},
        {qRgba(9, 8, 7, 255), qRgb(9, 8, 7)}};
    const int count = int(std::size(blends));
    // The top-left pixel, one fully transparent pixel (so that the pixels are kept, not made JPEG),
    // then the blends.
    QImage image(count + 2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 100, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    for (int i = 0; i < count; ++i)
        image.setPixel(i + 2, 0, blends[i].over);
    const QString path = written(image, "blends.png", "png");
    Colour transparent = kNoColour;
    const LoadedPicture loaded =
        loadImageAsPicture(path, QStringLiteral("png"), false, transparent, kIconBounds, kPlenty);
    ASSERT_TRUE(loaded.ok());
    ASSERT_TRUE(loaded.picture.bytes().isEmpty()) << "kept as pixels";
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(loaded.picture.image().pixel(i + 2, 0), blends[i].shown)
            << "alpha " << qAlpha(blends[i].over) << ": " << std::hex
            << loaded.picture.image().pixel(i + 2, 0);
}

} // namespace
