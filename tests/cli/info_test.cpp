/*
 * Checks what wayloom-cli info prints for containers the tests build themselves. RouteDataBuilder
 * assembles the route data, pack() stores it as route.dat in a cabinet under the test's temporary
 * folder, and run() calls the command on that path. Successful imports are compared with the
 * expected JSON on standard output, in one test down to the last character. Icons too large to
 * draw still count as success and are reported on stderr, while a refused import must end with
 * status 1 and a message.
 */
#include "list/ole_date.h"
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"

#include <QDir>
#include <QTemporaryDir>
#include <charconv>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::BuiltSlip;
using test::RouteDataBuilder;

using test::CliRun;

// A number as the JSON output writes it: the shortest text that reads back as the same value.
QByteArray jsonNumber(double value) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length has to come from the end pointer it
    // returns.
    return QByteArray(buffer, int(result.ptr - buffer));
}

class CliInfo : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        QDir().mkpath(temp_.filePath("tmp"));
    }

    // The command name is put in front here, so the tests pass just the arguments that follow
    // "info".
    CliRun run(const QStringList& arguments) {
        return test::runCli(QStringList{"info"} + arguments, temp_.filePath("tmp"));
    }

    // A failed packing is reported with EXPECT_TRUE because the ASSERT macros need a function
    // returning void. The path comes back even then, and the test goes on to run the command on
    // it.
    QString pack(const QString& name, const RouteDataBuilder& builder) {
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(test::packOneFile(path, "route.dat", builder.build()));
        return path;
    }

    QTemporaryDir temp_;
};

// The whole output is compared as one string, so the order of the fields, the number format and
// the final newline all count. A field added to or moved in the JSON has to be changed here too.
TEST_F(CliInfo, PrintsTheImportedModelInItsFixedOrder) {
    RouteDataBuilder b;
    BuiltLayer layer;
    layer.name = "alpha";
    b.layers = {layer};
    // The values are layer 0, no slip (-1), position 5, 6, arrival at 600 s and departure at 660
    // s; they reappear in that order in the "nodes" entry.
    b.nodes = {BuiltNode{0, -1, 5, 6, 600, 660}};
    BuiltSlip slip;
    // The text holds a line break, two quotes and a backslash, the characters JSON must escape.
    // They are expected back as \n, \" and \\, with the Japanese text converted from CP932 to
    // UTF-8.
    slip.text = *toCp932(QStringLiteral("付箋\n\"q\"\\"));
    b.slips = {slip};
    const QString path = pack("Small.TXA", b);
    const CliRun r = run({path});
    // The import ends with the rebuild: the data range runs from the base time to the last arrival.
    const QByteArray last = jsonNumber(addSeconds(45000.25, 600));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The path and the last time are spliced in because they are known only at run time. The frame
    // length follows from the range: 600 s over 2400 frames is the 0.25 in secondsPerFrame.
    const QByteArray expected =
        QByteArray(
            R"({"kind":"txa","version":2,)"
            R"("map":{"scrollX":11,"scrollY":22,"zoom":1,"fitToWindow":0,"mainLayer":0,"hasBackground":0,)"
            R"("backgroundDataSize":0,"mapWidth":800,"mapHeight":600,"mapRealWidth":8000,"mapRealHeight":6000,)"
            R"("lonLeft":139.5,"lonRight":139.9,"latTop":35.8,"latBottom":35.5},)"
            R"("settings":{"timeSeriesPath":")") +
        path.toUtf8() +
        R"(","loaded":1,"previousFilePath":"","nextFilePath":"","playForward":1,"paused":1,)"
        R"("totalFrames":2400,"shownFrame":0,"speedDivisor":4,"dataFirstTime":45000.25,"replayStart":45000.25,)"
        R"("replayEnd":)" +
        last + R"(,"dataLastTime":)" + last +
        R"(,"secondsPerFrame":0.25,"timelineColor":10448200,)"
        R"("areaBackColor":12489328,"dayNightEnabled":1,"sunriseMinutes":360,"sunsetMinutes":1020,)"
        R"("showFreeSlips":1,"showLinkedSlips":1,"showLabels":1,"labelPosition":4,"labelDistance":50,)"
        R"("trackMainLayer":1,"endAction":1,"labelStyle":{"textColor":8388608,"fontBold":0,"fontPointSize":8,)"
        R"("fontFace":"Meiryo UI","textAlign":1,"margin":5,"wordWrap":1,"backColor":16773100,"squareFrame":0,)"
        R"("frameWidth":1,"frameColor":8388608}},)"
        R"("layers":[{"name":"alpha","shown":1,"baseTime":45000.25,"frameCount":1,"rotateWithHeading":1,)"
        R"("transparentColor":1193046,"iconDataSize":0,"imageWidth":64,"imageHeight":64,"drawWidth":20,)"
        R"("drawHeight":20,"picture":null}],)"
        R"("nodes":[{"layer":0,"slip":-1,"x":5,"y":6,"arrivalSeconds":600,"departureSeconds":660}],)"
        R"("slips":[{"node":-1,"rect":[10,20,110,70],"hasPicture":0,"pictureDataSize":0,"captionPlace":0,)"
        R"("pictureTransparentColor":11259375,"text":")" +
        QStringLiteral("付箋").toUtf8() +
        R"(\n\"q\"\\","picture":null}],"background":null})"
        "\n";
    EXPECT_EQ(r.out.toStdString(), expected.toStdString());
}

// Pictures appear in the JSON as [width, height] in place of their data: the 16 x 8 icon as [16,8]
// and the 40 x 30 background as [40,30].
TEST_F(CliInfo, PicturesAreGivenByTheirSize) {
    RouteDataBuilder b;
    b.background = test::pngBytes(40, 30, 0x123456);
    BuiltLayer layer;
    layer.icon = test::pngBytes(16, 8, 0xFF0000);
    b.layers = {layer};
    // The second arrival, at 600 s, stretches the data range. With too short a range the import
    // would be refused, as the failure test below shows.
    b.nodes = {BuiltNode{0, -1, 0, 0, 0, 0}, BuiltNode{0, -1, 10, 10, 600, 600}};
    const CliRun r = run({pack("pictures.txa", b)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(R"("drawHeight":20,"picture":[16,8]})"));
    EXPECT_TRUE(r.out.endsWith(R"("background":[40,30]})"
                               "\n"));
}

// A width of 1501 is one pixel over the limit of 1500, while the height of 8 is well within 150.
// The import must still succeed and drop just that icon.
TEST_F(CliInfo, AnIconTooLargeToDrawIsLeftOutAndSaidOnStderr) {
    RouteDataBuilder b;
    BuiltLayer big;
    big.icon = test::pngBytes(1501, 8, 0xFF0000);
    BuiltLayer small;
    small.icon = test::pngBytes(16, 8, 0x00FF00);
    b.layers = {big, small};
    b.nodes = {BuiltNode{0, -1, 0, 0, 0, 0}, BuiltNode{0, -1, 10, 10, 600, 600},
               BuiltNode{1, -1, 5, 5, 0, 0}};
    const CliRun r = run({pack("big-icon.txa", b)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The "},{" after the null shows that another layer follows, so this is layer 0. In the next
    // check "}]" closes the list, which makes it the last layer.
    EXPECT_TRUE(r.out.contains(R"("drawHeight":20,"picture":null},{)")) << "layer 0 without its icon";
    EXPECT_TRUE(r.out.contains(R"("drawHeight":20,"picture":[16,8]}])")) << "layer 1 keeps its own";
    // The entire message is compared, so a word about layer 1, whose icon is fine, would fail the
    // test.
    EXPECT_EQ(QString::fromUtf8(r.err).trimmed(),
              QStringLiteral("レイヤー 0 のアイコン画像は 1501 × 8 ピクセルで、描画できる大きさ（1500 × 150 "
                             "ピクセルまで）を超えています\n"
                             "これらのレイヤーはアイコンなしで開きました（位置と時刻はそのままです）\n"
                             "セット可能なサイズを超えています"));
}

TEST_F(CliInfo, ManyIconsLeftOutAreCountedPastTheFirstTen) {
    RouteDataBuilder b;
    BuiltLayer big;
    big.icon = test::pngBytes(1501, 8, 0xFF0000);
    b.layers = QList<BuiltLayer>(12, big);
    b.nodes = {BuiltNode{0, -1, 0, 0, 0, 0}, BuiltNode{0, -1, 10, 10, 600, 600}};
    const CliRun r = run({pack("many-big-icons.txa", b)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.err).trimmed().split(QLatin1Char('\n'));
    // Twelve icons give ten lines naming a layer, one line counting the other 2, and the two
    // closing lines: 10 + 1 + 2 = 13. The count is asserted because the list is indexed below.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("レイヤー 9 の")));
    EXPECT_EQ(lines[10], QStringLiteral("ほか 2 レイヤー"));
}

// Four imports fail in different ways: too many layers, a cabinet that cannot be unpacked, too
// short a time range and a file that is not there.
TEST_F(CliInfo, FailuresExitWithTheMessageOnStderr) {
    RouteDataBuilder tooMany;
    // One layer more than the 1000 allowed; both numbers must appear in the message.
    tooMany.layers = QList<BuiltLayer>(1001);
    const CliRun refused = run({pack("many.txa", tooMany)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("1001 > 1000\nレイヤーの最大セット件数を超えました").toUtf8()))
        << refused.err.toStdString();

    WL_REQUIRE_FIXTURE(hostile, "cabextract/dirwalk-vulns.cab");
    // The copy gets a .txa name, so the command takes it for a container and fails while unpacking
    // it.
    QFile::copy(hostile, temp_.filePath("hostile.txa"));
    const CliRun unsafe = run({temp_.filePath("hostile.txa")});
    EXPECT_EQ(unsafe.exitCode, 1);
    EXPECT_TRUE(
        unsafe.err.contains((QDir::toNativeSeparators(temp_.filePath("hostile.txa")) + "\n").toUtf8()))
        << "the file is named";
    EXPECT_FALSE(unsafe.err.contains("[File Copy]")) << "no English tag";
    EXPECT_TRUE(unsafe.err.contains(QStringLiteral("ファイルの展開に失敗しました").toUtf8()));

    // The import's rebuild refuses a range too short for the frames, with both times.
    RouteDataBuilder brief;
    brief.layers = QList<BuiltLayer>(1);
    // The last arrival is 1 s after the base time, so the data range is a single second.
    brief.nodes = {BuiltNode{0, -1, 5, 6, 1, 2}};
    const CliRun tooShort = run({pack("brief.txa", brief)});
    EXPECT_EQ(tooShort.exitCode, 1);
    EXPECT_TRUE(tooShort.out.isEmpty());
    EXPECT_TRUE(tooShort.err.startsWith(QStringLiteral("開始時間 : ").toUtf8()))
        << tooShort.err.toStdString();
    EXPECT_TRUE(tooShort.err.contains(QStringLiteral("\n終了時間 : ").toUtf8()));
    EXPECT_TRUE(tooShort.err.contains(QStringLiteral("データをセットすることができません").toUtf8()));

    // Nothing in this test creates later.WLM. The wording is left open; status 1 and some message
    // are enough.
    const CliRun document = run({temp_.filePath("later.WLM")});
    EXPECT_EQ(document.exitCode, 1);
    EXPECT_FALSE(document.err.isEmpty());
}

} // namespace
} // namespace wl
