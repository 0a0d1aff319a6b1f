// wayloom-cli list and frames on a container built byte by byte: the printed text against the
// program's own rebuild of the same container, and the formats of DESIGN's command-line section.
#include "document/replay_document.h"
#include "list/list_row.h"
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// SetUp packs the same two-layer container for every test. The tests then compare what the command
// prints with a ReplayDocument that loaded the same file in this process, so a change to the node
// table below also moves the values worked out by hand.
class CliListFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        QDir().mkpath(temp_.filePath("tmp"));
        // Two ferries: the second has an untimed node and a slip with a Japanese article.
        test::RouteDataBuilder b;
        // Ten real units to a pixel in both directions, which keeps distances easy to work out:
        // 200 pixels are 2000 units, shown as 2.0 in the list.
        b.mapWidth = 1000;
        b.mapHeight = 800;
        b.mapRealWidth = 10000;
        b.mapRealHeight = 8000;
        for (int l = 0; l < 2; ++l) {
            test::BuiltLayer layer;
            layer.name = *toCp932(l == 0 ? QStringLiteral("第一便") : QStringLiteral("second"));
            layer.shown = 1;
            layer.baseDate = 45000.25 + l / 24.0; // 06:00 and 07:00
            layer.icon = test::pngBytes(32, 32, 0x3366CC);
            layer.imageWidth = layer.imageHeight = layer.drawWidth = layer.drawHeight = 32;
            layer.frameCount = 1;
            b.layers.append(layer);
        }
        // Columns are layer, slip, x, y, arrival and departure. The two layers are interleaved on
        // purpose of grouping: rows can only be sorted out by the layer column. Zero times mean a
        // start at 0 s on a layer's first node but an untimed stop on a later one, here the entry
        // at index 3. Each layer ends with two nodes at one position, the case where a row is
        // dropped.
        const int nodes[][6] = {
            {0, -1, 100, 100, 0, 0},       {1, -1, 500, 500, 0, 0},       {0, -1, 300, 100, 1200, 1500},
            {1, 0, 500, 300, 0, 0},        {0, -1, 300, 400, 2400, 2400}, {1, -1, 700, 300, 3000, 3600},
            {1, -1, 700, 300, 4000, 4000}, {0, -1, 300, 400, 5000, 5000},
        };
        for (const auto& n : nodes) {
            test::BuiltNode node;
            node.layer = static_cast<uint16_t>(n[0]);
            node.slip = n[1];
            node.x = n[2];
            node.y = n[3];
            node.arrivalSeconds = n[4];
            node.departureSeconds = n[5];
            b.nodes.append(node);
        }
        test::BuiltSlip slip;
        slip.text = *toCp932(QStringLiteral("桟橋で乗り換え\r\nのち出航"));
        // The link is kept on both sides: node 3 names slip 0 and slip 0 names node 3. Moving rows
        // in the table above means changing this index.
        slip.node = 3;
        b.slips.append(slip);
        container_ = temp_.filePath("ferries.txa");
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));
    }

    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }

    // The program's own rebuild of the container: a new document, the import, the rebuild.
    void rebuildInProcess(ReplayDocument& document, const ListStyles& styles, int totalFrames) {
        test::MessageRecorder messages;
        // Set before the import, so the styles are in place when the list is built. The lambda
        // keeps its own copy and does not depend on the caller's object.
        document.setListStyleSource([styles] { return styles; });
        ASSERT_TRUE(document.allocate());
        ASSERT_TRUE(document.load(container_));
        ASSERT_TRUE(document.setTotalFrames(totalFrames));
    }

    QTemporaryDir temp_;
    QString container_;
};

TEST_F(CliListFrames, ListPrintsEveryCellAsTheListShowsIt) {
    const CliRun r =
        run({"list", container_, "--distance-style", "3", "--date-style", "7", "--article-length", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Splitting gives the header, one piece per row and one more after the final line break, hence
    // rowCount() + 2 below and row + 1 as the index of a row.
    const QStringList lines = QString::fromUtf8(r.out).split('\n');
    ASSERT_EQ(lines.last(), "");
    EXPECT_EQ(lines[0], QStringLiteral(
                            "No\tレイヤー名\t到着日時\t出発日時\t距離\t総距離\t時間\t時速\t経度\t緯度\t記事\t"
                            "位置X\t位置Y\t方向\tLtno\tStno\tNtno"));

    ReplayDocument document;
    // The reference is taken before the import and read after it, so frames() has to refer to the
    // document's own live object.
    const ReplayFrames& frames = document.frames();
    // The styles must match the options given to the command. The article length is not set here,
    // so the row comparison also relies on the default cutting this article as --article-length 10
    // does.
    ListStyles styles;
    styles.distanceStyle = 3;
    styles.dateStyle = 7;
    rebuildInProcess(document, styles, 2400);
    ASSERT_EQ(lines.size(), frames.list().rowCount() + 2);
    for (int row = 0; row < frames.list().rowCount(); ++row)
        EXPECT_EQ(lines[row + 1], frames.list().rowTexts(row).join('\t')) << row;

    // Spot checks of values worked out by hand: each layer keeps 3 rows (one repeated position
    // dropped); the second layer's untimed node is half way in distance between 0 s and 3000 s.
    ASSERT_EQ(frames.list().rowCount(), 6);
    const QStringList first = lines[1].split('\t');
    EXPECT_EQ(first[1], QStringLiteral("第一便"));
    EXPECT_EQ(first[2], "06:00:00");
    const QStringList untimed = lines[5].split('\t');
    // The node lies 200 pixels from the stop before it and 200 from the one after, so it gets half
    // of 3000 s: 1500 s, or 25 minutes after 07:00.
    EXPECT_EQ(untimed[2], "07:25:00");
    EXPECT_EQ(untimed[4], "2.0");
    // A limit of 10 leaves five full-width characters and the ellipsis, so a full-width character
    // counts as two. The cut falls before the article's line break.
    EXPECT_EQ(untimed[10], QStringLiteral("桟橋で乗り…"));
    // The slip number is padded to three digits while the node number is printed plainly; both
    // count from 0.
    EXPECT_EQ(untimed[15], "000");
    EXPECT_EQ(untimed[16], "3");
}

TEST_F(CliListFrames, FramesPrintsTheClockAndEveryFrame) {
    const CliRun r = run({"frames", container_, "--minutes", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.split('\n');
    ReplayDocument document;
    const ReplayState& state = document.state();
    const ReplayFrames& frames = document.frames();
    // Five minutes are 1200 frames, 240 to the minute. The count passed here must agree with
    // --minutes above, or each line would describe another moment.
    rebuildInProcess(document, ListStyles{}, 1200);
    ASSERT_EQ(lines.size(), 1200 + 2);
    const ReplaySettings& s = state.settings;
    // Dates are day counts, so eight decimals resolve to about a millisecond.
    EXPECT_EQ(lines[0], QStringLiteral("totalFrames=1200 secondsPerFrame=%1 maxIconCount=%2 maxIconFrame=%3 "
                                       "dataFirstTime=%4 dataLastTime=%5 replayStart=%6 replayEnd=%7")
                            .arg(double(s.secondsPerFrame), 0, 'f', 6)
                            .arg(frames.maxIconCount())
                            .arg(frames.maxIconFrame())
                            .arg(s.dataFirstTime.date, 0, 'f', 8)
                            .arg(s.dataLastTime.date, 0, 'f', 8)
                            .arg(s.replayStart.date, 0, 'f', 8)
                            .arg(s.replayEnd.date, 0, 'f', 8)
                            .toLatin1());
    // The data runs from 06:00 to the second layer's last arrival, 4000 s after 07:00. That is
    // 3600 + 4000 = 7600 s, and 7600 / 1200 = 6.333333.
    EXPECT_TRUE(lines[0].startsWith("totalFrames=1200 secondsPerFrame=6.333333 maxIconCount=1 "))
        << lines[0].constData();
    // ASSERT stops at the first differing frame; one shifted frame could otherwise report hundreds
    // of failures.
    for (int f = 0; f < 1200; ++f)
        ASSERT_EQ(lines[f + 1], QByteArray::number(f) + '\t' + frames.table().frameText(f)) << f;
    EXPECT_EQ(lines.last(), "");
}

TEST_F(CliListFrames, RefusesBadArgumentsAndFiles) {
    // Usage errors end with 2, files that cannot be read with 1.
    struct Case {
        QStringList arguments;
        const char* stderrPart;
        int exitCode;
    };
    const Case cases[] = {
        {{"frames", container_, "--minutes", "7"}, "--minutes must be 5, 10, 15, 20, 25 or 30", 2},
        {{"list", container_, "--article-length", "0"}, "--article-length needs a number of 1 or more", 2},
        {{"list", container_, "--bogus"}, "unknown option", 2},
        {{"list"}, "FILE is missing", 2},
        {{"frames", temp_.filePath("missing.txa")}, "", 1},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // A refused run prints nothing on stdout, so a script reading it cannot mistake a partial
        // list for a result.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.err.contains(c.stderrPart)) << r.err.constData();
    }
}

} // namespace
} // namespace wl
