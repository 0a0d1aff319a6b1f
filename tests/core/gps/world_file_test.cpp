// World files read number by number, refused at the line at fault; where a picture's world file and
// projection are looked for.
#include "gps/world_file.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Runs three tables through the world file and projection functions: texts to parse, picture names
// to find side files for, and projection files to take the coordinate system from. A struct holds
// the inputs and expected results, an empty fixture class carries it as parameter, and one test
// body runs for each entry. In the two reading tables a refusal text, when given, must match the
// detail exactly.
struct ParseCase {
    const char* text;
    std::array<double, 6> numbers; // when read
    const char* refusal;           // empty: read; else the detail, with %1 the file's name
};

QString name() {
    return QStringLiteral("map.pgw");
}

// Fills only the placeholder for the file name; callers chain further arg calls, and each fills
// the lowest one left.
QString detail(int id) {
    return stringText(id).arg(name());
}

class WorldFileParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WorldFileParsing, ReadsEveryNumberOrNamesTheLine) {
    const ParseCase c = GetParam();
    // 7 is in no set of numbers expected below, so a refused text that still wrote into the array
    // would show.
    std::array<double, 6> numbers{7, 7, 7, 7, 7, 7};
    const Result read = parseWorldFile(QByteArray(c.text), name(), numbers);
    if (QByteArray(c.refusal).isEmpty()) {
        ASSERT_TRUE(read.ok()) << read.detail().toStdString();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(numbers[i], c.numbers[i]) << i;
        return;
    }
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(read.detail(), QString::fromUtf8(c.refusal) + QLatin1Char('\n'));
    for (const double v : numbers)
        EXPECT_EQ(v, 7); // left as it was
}

std::vector<ParseCase> parseCases() {
    // ParseCase holds bare pointers, so these strings are static: they must outlive this function,
    // since the tests run after it has returned. The first arg is the line and the second the text
    // found there; the decimal comma makes 1,5 no number.
    static const std::string notNumber3 =
        detail(strings::kGeorefWorldFileNotNumber).arg(3).arg(QStringLiteral("1,5")).toStdString();
    static const std::string notNumber1 =
        detail(strings::kGeorefWorldFileNotNumber).arg(1).arg(QStringLiteral("abc")).toStdString();
    static const std::string infinite =
        detail(strings::kGeorefWorldFileNotNumber).arg(2).arg(QStringLiteral("inf")).toStdString();
    // For a short file the number tells how many values were found, not a line. Blank lines are no
    // values, so an empty text and one of blank lines both give 0.
    static const std::string shortFive = detail(strings::kGeorefWorldFileShort).arg(5).toStdString();
    static const std::string shortNone = detail(strings::kGeorefWorldFileShort).arg(0).toStdString();
    // The line is 8 although the value is the seventh: the blank line before it is skipped as a
    // value but counted as a line.
    static const std::string extra =
        detail(strings::kGeorefWorldFileExtra).arg(8).arg(QStringLiteral("7")).toStdString();
    // In both singular cases the first four numbers have a zero determinant: for 2, 1, 4, 2 it is
    // 2 * 2 - 1 * 4 = 0.
    static const std::string singular = detail(strings::kGeorefWorldFileSingular).toStdString();
    static const std::string longLine =
        detail(strings::kGeorefWorldFileNotNumber)
            .arg(1)
            .arg(stringText(strings::kGpsClippedValue).arg(QString(40, QLatin1Char('x'))))
            .toStdString();
    static const std::string longText = std::string(100, 'x') + "\n";
    return {
        {"4.77731426716\n0\n0\n-4.77731426716\n15556896.123\n4252821.5\n",
         {4.77731426716, 0, 0, -4.77731426716, 15556896.123, 4252821.5},
         ""},
        // CRLF, spaces, a byte-order mark, blank lines between and after, exponents, rotation terms.
        {"\xEF\xBB\xBF 2.5e-1\r\n\r\n-0.125 \r\n 0.0625\r\n-2.5E-1\r\n500000\r\n3950000.25\r\n\r\n\n",
         {0.25, -0.125, 0.0625, -0.25, 500000, 3950000.25},
         ""},
        {"1\n0\n0\n1\n-180\n90", {1, 0, 0, 1, -180, 90}, ""}, // no line break at the end
        {"1\n0\n1,5\n-1\n0\n0\n", {}, notNumber3.c_str()},
        {"abc\n0\n0\n-1\n0\n0\n", {}, notNumber1.c_str()},
        {"1\ninf\n0\n-1\n0\n0\n", {}, infinite.c_str()},
        {"1\n0\n0\n-1\n0\n", {}, shortFive.c_str()},
        {"", {}, shortNone.c_str()},
        {"\n\n \n", {}, shortNone.c_str()},
        {"1\n0\n0\n-1\n0\n0\n\n7\n", {}, extra.c_str()},
        {"0\n0\n0\n-1\n10\n10\n", {}, singular.c_str()}, // no pixel width
        {"2\n1\n4\n2\n10\n10\n", {}, singular.c_str()},  // rows along the columns
        {longText.c_str(), {}, longLine.c_str()},
    };
}

INSTANTIATE_TEST_SUITE_P(Texts, WorldFileParsing, ::testing::ValuesIn(parseCases()));

struct CandidateCase {
    const char* picture;
    std::vector<const char*> worldFiles;
    std::vector<const char*> projections;
};

class SideFileNames : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(SideFileNames, AreLookedForInOrder) {
    const CandidateCase c = GetParam();
    QStringList worldFiles, projections;
    for (const char* n : c.worldFiles)
        worldFiles << QString::fromLatin1(n);
    for (const char* n : c.projections)
        projections << QString::fromLatin1(n);
    // List equality covers order and length too, so a candidate added, dropped or moved fails the
    // test.
    EXPECT_EQ(worldFileCandidates(QString::fromLatin1(c.picture)), worldFiles);
    EXPECT_EQ(projectionCandidates(QString::fromLatin1(c.picture)), projections);
}

// World files are tried as the extension's first and last letter plus w, then the whole extension
// plus w, then wld, each in lower case before upper whatever the picture's own case: .jpeg gives
// jgw, then jpegw. The dot in the folder a.b is left alone, and a name without extension gets wld
// only. For projections prj replaces the extension, while aux.xml is added to the full name.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SideFileNames,
    ::testing::Values(
        CandidateCase{"/m/tokyo.png",
                      {"/m/tokyo.pgw", "/m/tokyo.PGW", "/m/tokyo.pngw", "/m/tokyo.PNGW", "/m/tokyo.wld",
                       "/m/tokyo.WLD"},
                      {"/m/tokyo.prj", "/m/tokyo.PRJ", "/m/tokyo.png.aux.xml", "/m/tokyo.png.AUX.XML"}},
        CandidateCase{
            "/m/a.b/MAP.JPG",
            {"/m/a.b/MAP.jgw", "/m/a.b/MAP.JGW", "/m/a.b/MAP.jpgw", "/m/a.b/MAP.JPGW", "/m/a.b/MAP.wld",
             "/m/a.b/MAP.WLD"},
            {"/m/a.b/MAP.prj", "/m/a.b/MAP.PRJ", "/m/a.b/MAP.JPG.aux.xml", "/m/a.b/MAP.JPG.AUX.XML"}},
        CandidateCase{"sheet.tif",
                      {"sheet.tfw", "sheet.TFW", "sheet.tifw", "sheet.TIFW", "sheet.wld", "sheet.WLD"},
                      {"sheet.prj", "sheet.PRJ", "sheet.tif.aux.xml", "sheet.tif.AUX.XML"}},
        CandidateCase{"m.jpeg",
                      {"m.jgw", "m.JGW", "m.jpegw", "m.JPEGW", "m.wld", "m.WLD"},
                      {"m.prj", "m.PRJ", "m.jpeg.aux.xml", "m.jpeg.AUX.XML"}},
        CandidateCase{"old.gif",
                      {"old.gfw", "old.GFW", "old.gifw", "old.GIFW", "old.wld", "old.WLD"},
                      {"old.prj", "old.PRJ", "old.gif.aux.xml", "old.gif.AUX.XML"}},
        CandidateCase{"scan.bmp",
                      {"scan.bpw", "scan.BPW", "scan.bmpw", "scan.BMPW", "scan.wld", "scan.WLD"},
                      {"scan.prj", "scan.PRJ", "scan.bmp.aux.xml", "scan.bmp.AUX.XML"}},
        CandidateCase{"/m/noextension",
                      {"/m/noextension.wld", "/m/noextension.WLD"},
                      {"/m/noextension.prj", "/m/noextension.PRJ", "/m/noextension.aux.xml",
                       "/m/noextension.AUX.XML"}}));

struct ProjectionTextCase {
    const char* path;
    const char* bytes;
    // Empty without a refusal means the file was read but names no projection.
    const char* crsText; // read; empty with refusal set: refused
    const char* refusal;
};

class ProjectionTexts : public ::testing::TestWithParam<ProjectionTextCase> {};

TEST_P(ProjectionTexts, ComeFromThePrjWholeOrTheSrsElement) {
    const ProjectionTextCase c = GetParam();
    // Filled beforehand so that a read without a projection is seen to clear it, not to leave the
    // old value.
    QString text = QStringLiteral("left");
    const Result read = projectionText(QString::fromLatin1(c.path), QByteArray(c.bytes), text);
    if (QByteArray(c.refusal).isEmpty()) {
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(text, QString::fromLatin1(c.crsText));
        return;
    }
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(read.detail(), QString::fromUtf8(c.refusal) + QLatin1Char('\n'));
}

std::vector<ProjectionTextCase> projectionTextCases() {
    // The message names the file without its folder, and the wrong end tag stands on the third
    // line. The last part is the wording of Qt's XML reader, so this case depends on that text.
    static const std::string malformed = stringText(strings::kGeorefAuxXmlMalformed)
                                             .arg(QStringLiteral("m.png.aux.xml"))
                                             .arg(3)
                                             .arg(QStringLiteral("Opening and ending tag mismatch."))
                                             .toStdString();
    return {
        {"/d/m.prj", "  PROJCS[\"x\"]\r\n", "PROJCS[\"x\"]", ""},
        {"/d/m.png.aux.xml",
         "<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"1,2\">PROJCS[&quot;WGS 84 / UTM zone "
         "54N&quot;]</SRS>\n"
         "  <Metadata/>\n</PAMDataset>\n",
         "PROJCS[\"WGS 84 / UTM zone 54N\"]", ""},
        {"/d/m.png.aux.xml", "<PAMDataset><PAMRasterBand band=\"1\"/></PAMDataset>", "",
         ""}, // statistics only
        {"/d/m.png.aux.xml", "<PAMDataset>\n<Metadata>\n</PAMDataset>\n", "", malformed.c_str()},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectionTexts, ::testing::ValuesIn(projectionTextCases()));

} // namespace
} // namespace wl
