// The transparent-colour readers on the real PNG and BMP suites, and on files cut or lying about their
// sizes: each file gives its colour, none, or a clear refusal, and nothing is read past the end.
#include "imaging/transparent_colour.h"

#include "support/fixtures.h"
#include "text/message_ids.h"

#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>

using namespace wl;

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kNone = kNoColour;

struct ColourCase {
    const char* path;
    bool found;
    Colour colour;
};

std::string caseName(const char* path) {
    std::string name;
    for (const char* c = path; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class PngSuiteColour : public ::testing::TestWithParam<ColourCase> {};
class BmpSuiteColour : public ::testing::TestWithParam<ColourCase> {};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_P(PngSuiteColour, GivesTheColourTheFileNames) {
    const ColourCase& c = GetParam();
    const std::string relative = std::string("pngsuite/") + c.path;
    WL_REQUIRE_FIXTURE(path, relative.c_str());
    const TransparentColourRead read = readPngTransparentColor(path);
    EXPECT_EQ(read.found, c.found);
    EXPECT_EQ(read.colour, c.colour) << std::hex << read.colour;
    EXPECT_TRUE(read.problem.ok()) << "the PNG reader is silent";
    // Every prefix of the file is read without reaching past its end (the sanitizer build watches);
    // a file cut inside its header names nothing.
    const QByteArray bytes = readAll(path);
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        const TransparentColourRead part = pngTransparentColourOf(bytes.left(cut));
        if (cut < 8 + 8 + 10) {
            EXPECT_FALSE(part.found) << "cut at " << cut;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Suite, PngSuiteColour,
    ::testing::Values(
        // Palette: the colour of the first entry tRNS does not leave opaque.
        ColourCase{"tbbn3p08.png", true, kWhite}, ColourCase{"tbgn3p08.png", true, kWhite},
        ColourCase{"tbwn3p08.png", true, kWhite}, ColourCase{"tbyn3p08.png", true, kWhite},
        ColourCase{"tp1n3p08.png", true, kWhite},
        ColourCase{"tm3n3p02.png", true, 0xFF0000}, // entry 0 (blue) has alpha 0
        ColourCase{"tp0n3p08.png", true, kNone}, ColourCase{"basn3p08.png", true, kNone},
        ColourCase{"basi3p08.png", true, kNone},
        // Grey and RGB: the tRNS value, as the image shows it.
        ColourCase{"tbbn0g04.png", true, kWhite}, // 4-bit grey 15
        ColourCase{"tbwn0g16.png", true, kWhite}, ColourCase{"tbbn2c16.png", true, kWhite},
        ColourCase{"tbgn2c16.png", true, kWhite}, ColourCase{"tbrn2c08.png", true, kWhite},
        ColourCase{"tp0n0g08.png", true, kNone}, ColourCase{"tp0n2c08.png", true, kNone},
        ColourCase{"basn0g01.png", true, kNone}, ColourCase{"basn2c16.png", true, kNone},
        // Alpha: the first bKGD, white without one.
        ColourCase{"bgai4a08.png", true, kWhite}, ColourCase{"bgai4a16.png", true, kWhite},
        ColourCase{"bgan6a08.png", true, kWhite}, ColourCase{"bgan6a16.png", true, kWhite},
        ColourCase{"bgbn4a08.png", true, 0x000000}, ColourCase{"bggn4a16.png", true, 0xABABAB},
        ColourCase{"bgwn6a08.png", true, kWhite}, ColourCase{"bgyn6a16.png", true, 0x00FFFF},
        ColourCase{"basn4a08.png", true, kWhite}, ColourCase{"basn6a16.png", true, kWhite},
        // Not PNGs: a mangled signature.
        ColourCase{"xs1n0g01.png", false, kNone}, ColourCase{"xs2n0g01.png", false, kNone},
        ColourCase{"xs4n0g01.png", false, kNone}, ColourCase{"xs7n0g01.png", false, kNone},
        ColourCase{"xcrn0g04.png", false, kNone}, ColourCase{"xlfn0g04.png", false, kNone},
        // Broken past the header (checksums, types and depths no decoder takes): the header is read as
        // it stands, the decoder refuses them later.
        ColourCase{"xhdn0g08.png", true, kNone}, ColourCase{"xc1n0g08.png", true, kNone},
        ColourCase{"xc9n2c08.png", true, kNone}, ColourCase{"xd0n2c08.png", true, kNone},
        ColourCase{"xdtn0g01.png", true, kNone}, ColourCase{"xcsn0g01.png", true, kNone}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return caseName(info.param.path); });

TEST_P(BmpSuiteColour, GivesTheFirstSeeThroughPixelOfA32BitImage) {
    const ColourCase& c = GetParam();
    WL_REQUIRE_FIXTURE(path, c.path);
    const TransparentColourRead read = findBmpTransparentColor(path);
    EXPECT_EQ(read.found, c.found);
    EXPECT_EQ(read.colour, c.colour) << std::hex << read.colour;
    EXPECT_TRUE(read.problem.ok()) << read.problem.fullText().toStdString();
    const QByteArray bytes = readAll(path);
    for (qsizetype cut = 2; cut < bytes.size(); cut += 97)
        (void)bmpTransparentColourOf(bytes.left(cut));
}

INSTANTIATE_TEST_SUITE_P(
    Suite, BmpSuiteColour,
    ::testing::Values(
        // 32-bit layouts: the fourth byte decides, whatever the header says it means.
        ColourCase{"bmpsuite/g/rgb32.bmp", true, 0x000000},
        ColourCase{"bmpsuite/g/rgb32bf.bmp", true, 0x000000},
        ColourCase{"bmpsuite/q/rgb32fakealpha.bmp", true, 0x000000},
        ColourCase{"bmpsuite/q/rgba32-1.bmp", true, 0x0000FF},
        ColourCase{"bmpsuite/q/rgba32-2.bmp", true, 0x0000FF},
        ColourCase{"bmpsuite/q/rgba32abf.bmp", true, 0x0000FF},
        ColourCase{"bmpsuite/q/rgba32-1010102.bmp", true, 0xD60260},
        ColourCase{"image-rs/bmp/Info_A8_R8_G8_B8.bmp", true, 0xFF0000},
        ColourCase{"image-rs/bmp/V5_A8_R8_G8_B8_Rgb.bmp", true, kWhite},
        ColourCase{"image-rs/bmp/V4_A8_R8_G8_B8.bmp", false, kNone}, // every pixel opaque
        // Other depths are not searched, good or bad.
        ColourCase{"bmpsuite/g/rgb24.bmp", false, kNone}, ColourCase{"bmpsuite/g/pal8.bmp", false, kNone},
        ColourCase{"bmpsuite/q/rgba16-4444.bmp", false, kNone},
        ColourCase{"bmpsuite/q/rgb24png.bmp", false, kNone},
        ColourCase{"bmpsuite/b/badbitcount.bmp", false, kNone},
        ColourCase{"bmpsuite/b/reallybig.bmp", false, kNone},
        ColourCase{"bmpsuite/b/shortfile.bmp", false, kNone},
        ColourCase{"bmpsuite/b/badrle.bmp", false, kNone}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return caseName(info.param.path); });

TEST(BmpTransparentColour, AFourthByteOf237CountsAndSizesPastTheEndStopAtIt) {
    // A 32-bit header whose image size claims far more pixels than the file has.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[28] = 32;
    bmp[34] = '\x00';
    bmp[35] = '\x00';
    bmp[36] = '\x00';
    bmp[37] = '\x10'; // 256 MB
    bmp.append(QByteArray::fromHex("102030ff"
                                   "405060ed"
                                   "70809000"));
    const TransparentColourRead read = bmpTransparentColourOf(bmp);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.colour, 0x405060) << "blue 0x40, green 0x50, red 0x60 at alpha 237";
    bmp.chop(8);
    EXPECT_FALSE(bmpTransparentColourOf(bmp).found) << "the rest lies past the end";
    bmp[37] = 0;
    bmp.append(QByteArray::fromHex("00000000"));
    EXPECT_FALSE(bmpTransparentColourOf(bmp).found) << "an image size of 0 searches nothing";
}

TEST(BmpTransparentColour, FilesThatCannotBeReadAreRefusedWithTheirReason) {
    QTemporaryDir dir;
    struct Case {
        QString path;
        const char* detail;
    };
    QFile png(dir.filePath(QStringLiteral("picture.bmp")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write("\x89PNG\r\n\x1a\n");
    png.close();
    for (const Case& c : {Case{dir.filePath(QStringLiteral("missing.bmp")), "ファイルオープンエラー\n"},
                          Case{png.fileName(), "形式判別エラー\n"}}) {
        const TransparentColourRead read = findBmpTransparentColor(c.path);
        EXPECT_FALSE(read.found);
        EXPECT_EQ(read.problem.messageId(), msg::kBitmapInfoFailed);
        EXPECT_EQ(read.problem.detail(), QString::fromUtf8(c.detail));
        EXPECT_EQ(read.problem.icon(), MessageIcon::Error);
    }
}

// A 16-bit sample gives its high byte, as the image shows it: 0x1234 reads as 0x12, not 0x34.
TEST(PngTransparentColour, ASixteenBitBackgroundGivesTheHighByteOfEachSample) {
    const auto rgbaWithBackground = [](const char* depth, const char* samples) {
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png += QByteArray::fromHex("0000000d") + "IHDR" + QByteArray::fromHex("0000002000000020") +
               QByteArray::fromHex(depth) + QByteArray::fromHex("060000000000000000");
        png += QByteArray::fromHex("00000006") + "bKGD" + QByteArray::fromHex(samples);
        return png;
    };
    const TransparentColourRead sixteen = pngTransparentColourOf(rgbaWithBackground("10", "12345678 9abc"));
    const TransparentColourRead eight = pngTransparentColourOf(rgbaWithBackground("08", "00120056009a"));
    ASSERT_TRUE(sixteen.found);
    ASSERT_TRUE(eight.found);
    EXPECT_EQ(sixteen.colour, eight.colour) << std::hex << sixteen.colour << " " << eight.colour;
}

TEST(PngTransparentColour, TagsAreFoundWhereTheirLettersFirstOccur) {
    // An RGBA header, then the letters "bKGD" inside a text chunk before the real one: the first
    // occurrence is read, as the reader searches instead of walking the chunks.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray::fromHex("0000000d") + "IHDR" +
           QByteArray::fromHex("000000200000002008060000000000000000");
    png += QByteArray::fromHex("0000000a") + "tEXtbKGD" + QByteArray::fromHex("00ff008000ff") + "pad";
    png += QByteArray::fromHex("00000006") + "bKGD" + QByteArray::fromHex("000000000000");
    const TransparentColourRead read = pngTransparentColourOf(png);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.colour, 0xFF80FF) << std::hex << read.colour;
    // A palette image whose first non-opaque entry lies past the palette's own length: refused, though
    // the bytes after it are there.
    QByteArray palette("\x89PNG\r\n\x1a\n", 8);
    palette += QByteArray::fromHex("0000000d") + "IHDR" + QByteArray::fromHex("00000001000000010803000000");
    palette += QByteArray::fromHex("00000003") + "PLTE" + QByteArray::fromHex("112233");
    palette += QByteArray::fromHex("00000002") + "tRNS" + QByteArray::fromHex("ff00");
    EXPECT_FALSE(pngTransparentColourOf(palette).found);
    palette.insert(palette.indexOf("PLTE") + 7, QByteArray::fromHex("445566"));
    palette[palette.indexOf("PLTE") - 1] = 6;
    const TransparentColourRead entry = pngTransparentColourOf(palette);
    EXPECT_TRUE(entry.found);
    EXPECT_EQ(entry.colour, 0x665544) << "entry 1 is red 0x44, green 0x55, blue 0x66";
}
