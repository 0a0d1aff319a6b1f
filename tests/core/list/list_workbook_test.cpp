// The list's workbook read back by an independent reader (openpyxl): the cells the list shows in every
// style, the table's formatting, where the file goes, and the rule that turns texts into numbers.
#include "document/replay_document.h"
#include "list/list_export.h"
#include "list/list_row.h"
#include "list/list_workbook.h"
#include "list/workbook_cell.h"
#include "model/working_folder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include "support/document_access.h"
#include "support/random_replay.h"
#include "support/replay_builder.h"
#include "support/workbook_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

void setText(char* field, std::size_t width, const char* utf8) {
    storeCp932Field(field, width, toCp932(QString::fromUtf8(utf8)).value());
}

// A random replay with Japanese layer names and articles, rebuilt in the given styles.
class ExportedReplay {
public:
    explicit ExportedReplay(const ListStyles& styles, int layers = 6, int nodesPerLayer = 14) {
        document.setListStyleSource([styles] { return styles; });
        test::RandomReplayOptions options;
        options.seed = 5;
        options.layers = layers;
        options.nodesPerLayer = nodesPerLayer;
        test::makeRandomReplay(test::writableState(document), options);
        ReplayState& state = test::writableState(document);
        const char* names[] = {"東京丸", "Blue 2", "ﾊﾝｶｸ便", "第三さくら号"};
        for (int l = 0; l < state.layerCount; ++l)
            setText(state.layers[static_cast<std::size_t>(l)].name, sizeof state.layers[0].name,
                    names[l % 4]);
        setText(state.slips[0].text, sizeof state.slips[0].text, "港に寄港\r\n補給のため停泊");
        for (int n = 0; n < state.nodeCount; n += 5)
            state.nodes[static_cast<std::size_t>(n)].slip = 0;
        state.settings.loaded = 1;
        ok = static_cast<bool>(document.rebuild(true));
    }
    // One layer of three nodes: a list of three rows.
    struct ThreeRows {};
    explicit ExportedReplay(ThreeRows) {
        document.setListStyleSource([] { return ListStyles{}; });
        test::ReplayBuilder builder(test::writableState(document));
        const int layer = builder.addLayer("ferry", test::ReplayBuilder::day());
        builder.addNode(layer, 100, 100, 60, 60);
        builder.addNode(layer, 300, 100, 600, 660);
        builder.addNode(layer, 300, 400, 1200, 1200);
        test::writableState(document).settings.loaded = 1;
        ok = static_cast<bool>(document.rebuild(true));
    }
    const ListTable& list() const { return document.frames().list(); }

    ReplayDocument document;
    bool ok = false;
};

class ListWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!test::workbookReaderAvailable(&why))
            GTEST_SKIP() << why.toStdString();
    }

    test::WorkbookSeen writeAndRead(const ListTable& list, const ExportProgress& progress = {}) {
        const QString path = temp.filePath(QStringLiteral("list.xlsx"));
        const Result written = writeListWorkbook(list, path, temp.path(), progress);
        EXPECT_TRUE(written) << written.fullText().toStdString();
        QString why;
        const std::optional<test::WorkbookSeen> seen = test::readWorkbook(path, &why);
        EXPECT_TRUE(seen) << why.toStdString();
        return seen.value_or(test::WorkbookSeen{});
    }

    static QStringList header() {
        QStringList titles;
        for (int c = 0; c < kExportedColumnCount; ++c)
            titles << listColumnTitle(c);
        return titles;
    }

    QTemporaryDir temp;
};

struct StyleCase {
    const char* name;
    ListStyles styles;
};

class ListWorkbookStyles : public ListWorkbookTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ListWorkbookStyles, HoldExactlyTheListsHeaderAndCells) {
    const ExportedReplay replay(GetParam().styles);
    ASSERT_TRUE(replay.ok);
    const ListTable& list = replay.list();
    ASSERT_GT(list.rowCount(), 40);
    const test::WorkbookSeen seen = writeAndRead(list);

    EXPECT_EQ(seen.sheetCount, 1);
    ASSERT_EQ(seen.rowCount, list.rowCount() + 1);
    ASSERT_EQ(seen.columnCount, kExportedColumnCount);
    EXPECT_EQ(seen.rowTexts(0), header());
    for (int r = 0; r < list.rowCount(); ++r) {
        EXPECT_EQ(seen.rowTexts(r + 1), list.rowTexts(r).mid(0, kExportedColumnCount)) << "list row " << r;
        for (int c = 0; c < kExportedColumnCount; ++c) {
            const bool number = workbookCell(list.cellText(r, c)).number.has_value();
            const QString& type = seen.cells[r + 1][c].type;
            if (!list.cellText(r, c).isEmpty()) {
                EXPECT_EQ(type, number ? "n" : "s") << "row " << r << " column " << c;
            }
        }
    }
    // Row numbers, totals and longitudes are numbers; the dates are the list's texts.
    EXPECT_EQ(seen.cells[1][kColNo].type, "n");
    EXPECT_EQ(seen.cells[1][kColTotal].type, "n");
    EXPECT_EQ(seen.cells[1][kColLongitude].type, "n");
    EXPECT_EQ(seen.cells[1][kColLongitude].numberFormat, "0.000000");
    EXPECT_EQ(seen.cells[1][kColArrival].type, "s");
}

// Eight exports cover every date style and, cycling, every distance, duration and speed style.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, ListWorkbookStyles,
    ::testing::Values(StyleCase{"d1_m1_t1_s1", {1, 1, 1, 1, 10}}, StyleCase{"d2_m2_t2_s2", {2, 2, 2, 2, 20}},
                      StyleCase{"d3_m3_t3_s3", {3, 3, 3, 3, 30}}, StyleCase{"d4_m4_t4_s4", {4, 4, 4, 4, 40}},
                      StyleCase{"d5_m5_t5_s5", {5, 5, 5, 5, 50}}, StyleCase{"d6_m1_t6_s2", {6, 1, 6, 2, 10}},
                      StyleCase{"d7_m3_t7_s4", {7, 3, 7, 4, 20}}, StyleCase{"d8_m5_t1_s3", {8, 5, 1, 3, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWorkbookTest, FormatsTheTableWithItsEdgesHeaderAndRowHeights) {
    const ExportedReplay replay(ExportedReplay::ThreeRows{});
    ASSERT_TRUE(replay.ok);
    ASSERT_EQ(replay.list().rowCount(), 3);
    const test::WorkbookSeen seen = writeAndRead(replay.list());
    ASSERT_EQ(seen.rowCount, 4); // A1..K4
    ASSERT_EQ(seen.columnCount, 11);

    for (double height : seen.rowHeights)
        EXPECT_DOUBLE_EQ(height, kExportRowHeight);
    struct Edges {
        int row, column;
        const char *top, *bottom, *left, *right;
    };
    const Edges expected[] = {
        {0, 0, "medium", "thin", "medium", "hair"},  {0, 5, "medium", "thin", "hair", "hair"},
        {0, 10, "medium", "thin", "hair", "medium"}, {1, 0, "thin", "hair", "medium", "hair"},
        {2, 4, "hair", "hair", "hair", "hair"},      {2, 10, "hair", "hair", "hair", "medium"},
        {3, 0, "hair", "medium", "medium", "hair"},  {3, 10, "hair", "medium", "hair", "medium"},
    };
    for (const Edges& e : expected) {
        const test::WorkbookCellSeen& cell = seen.cells[e.row][e.column];
        EXPECT_EQ(QStringList({cell.top, cell.bottom, cell.left, cell.right}),
                  QStringList({e.top, e.bottom, e.left, e.right}))
            << "cell row " << e.row << " column " << e.column;
    }
    for (int r = 0; r < seen.rowCount; ++r) {
        for (int c = 0; c < seen.columnCount; ++c) {
            const test::WorkbookCellSeen& cell = seen.cells[r][c];
            EXPECT_EQ(cell.vertical, "center");
            EXPECT_EQ(cell.horizontal, r == 0 ? "center" : "");
            EXPECT_EQ(cell.fill, r == 0 ? "CCFFCC" : "");
        }
    }
}

TEST_F(ListWorkbookTest, FitsEveryColumnToItsWidestText) {
    const ExportedReplay replay(ListStyles{}, 4, 10);
    ASSERT_TRUE(replay.ok);
    const ListTable& list = replay.list();
    const test::WorkbookSeen seen = writeAndRead(list);
    ASSERT_EQ(seen.columnWidths.size(), kExportedColumnCount);
    for (int c = 0; c < kExportedColumnCount; ++c) {
        int widest = textWidthUnits(listColumnTitle(c));
        for (int r = 0; r < list.rowCount(); ++r)
            widest = std::max(widest, textWidthUnits(list.cellText(r, c)));
        EXPECT_GT(seen.columnWidths[c], widest) << "column " << c;
        EXPECT_LE(seen.columnWidths[c], widest + 3) << "column " << c;
    }
    // "第三さくら号" is wider than any row number; the date columns are wider still.
    EXPECT_GT(seen.columnWidths[kColLayerName], seen.columnWidths[kColNo]);
    EXPECT_GT(seen.columnWidths[kColArrival], seen.columnWidths[kColLayerName]);
}

TEST_F(ListWorkbookTest, EmptyListWritesTheHeaderAlone) {
    ListTable empty;
    const test::WorkbookSeen seen = writeAndRead(empty);
    ASSERT_EQ(seen.rowCount, 1);
    ASSERT_EQ(seen.columnCount, 11);
    EXPECT_EQ(seen.rowTexts(0), header());
    EXPECT_DOUBLE_EQ(seen.rowHeights.value(0), kExportRowHeight);
    // The outer edge goes round the header; the line under the header, set last, stays thin.
    const test::WorkbookCellSeen& first = seen.cells[0][0];
    const test::WorkbookCellSeen& last = seen.cells[0][10];
    EXPECT_EQ(QStringList({first.top, first.bottom, first.left}), QStringList({"medium", "thin", "medium"}));
    EXPECT_EQ(last.right, "medium");
    EXPECT_EQ(last.fill, "CCFFCC");
}

TEST_F(ListWorkbookTest, ReportsProgressUpToTheLastRow) {
    const ExportedReplay replay(ListStyles{}, 12, 120);
    ASSERT_TRUE(replay.ok);
    const int rows = replay.list().rowCount();
    ASSERT_GT(rows, 1000);
    QList<int> reported;
    const QString path = temp.filePath(QStringLiteral("progress.xlsx"));
    ASSERT_TRUE(writeListWorkbook(replay.list(), path, temp.path(), [&](int written, int total) {
        EXPECT_EQ(total, rows);
        reported << written;
    }));
    ASSERT_GE(reported.size(), 3);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.last(), rows);
}

TEST_F(ListWorkbookTest, AFailedWriteNamesTheFileAndLeavesNothing) {
    const ExportedReplay replay(ListStyles{}, 2, 4);
    const QString path = temp.filePath(QStringLiteral("missing/list.xlsx"));
    const Result written = writeListWorkbook(replay.list(), path, temp.path());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.messageId(), msg::kExportWriteFailed);
    EXPECT_EQ(written.detail(), QStringLiteral("保存先のフォルダ %1 がありません\n")
                                    .arg(QDir::toNativeSeparators(temp.filePath(QStringLiteral("missing")))));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ListWorkbookTest, ExportGoesIntoTheWorkingFolderUnderANewName) {
    const QString previous = setWorkingFolderRoot(temp.path());
    const ExportedReplay replay(ListStyles{}, 2, 4);
    QString first, second;
    ASSERT_TRUE(exportListToWorkingFolder(replay.list(), first));
    ASSERT_TRUE(exportListToWorkingFolder(replay.list(), second));
    setWorkingFolderRoot(previous);

    EXPECT_NE(first, second);
    // Nothing of the operations that made them is left beside them.
    EXPECT_EQ(QDir(QFileInfo(first).absolutePath())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    for (const QString& path : {first, second}) {
        const QFileInfo file(path);
        EXPECT_EQ(file.absolutePath(), QDir(temp.path()).filePath(workingFolderName()));
        EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("時系列リスト_"))) << path.toStdString();
        EXPECT_EQ(file.suffix(), "xlsx");
        const std::optional<test::WorkbookSeen> seen = test::readWorkbook(path);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->rowCount, replay.list().rowCount() + 1);
    }
}

TEST(ExportFileName, IsTheListTitleAndTheTimeThenANumberWhenTaken) {
    QTemporaryDir temp;
    const QDateTime at(QDate(2024, 5, 1), QTime(9, 30, 0));
    const QString first = reserveExportFile(temp.path(), at);
    const QString second = reserveExportFile(temp.path(), at);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("時系列リスト_20240501_093000.xlsx"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("時系列リスト_20240501_093000_2.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(first) && QFileInfo::exists(second));
    EXPECT_TRUE(reserveExportFile(temp.filePath(QStringLiteral("no/such/folder")), at).isEmpty());
}

struct CellCase {
    const char* text;
    std::optional<double> number;
    int decimals;
};

TEST(WorkbookCell, NumbersAreTheDecimalTextsThatReadBackUnchanged) {
    const CellCase cases[] = {
        {"12", 12.0, 0},
        {"-1", -1.0, 0},
        {"0", 0.0, 0},
        {"54.30", 54.3, 2},
        {"0.000", 0.0, 3},
        {"139.500000", 139.5, 6},
        {"007", std::nullopt, 0},                  // leading zeros stay as typed
        {"-0.0", std::nullopt, 0},                 // a spreadsheet would drop the sign
        {"12345678901234567890", std::nullopt, 0}, // more digits than a double keeps
        {"1e5", std::nullopt, 0},
        {"+5", std::nullopt, 0},
        {".5", std::nullopt, 0},
        {"5.", std::nullopt, 0},
        {"１２", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"2001.02.03 23:58:59", std::nullopt, 0},
        {"00:01:29", std::nullopt, 0},
        {"1 00:00", std::nullopt, 0},
        {"Invalid DateTime", std::nullopt, 0},
    };
    for (const CellCase& c : cases) {
        const WorkbookCell cell = workbookCell(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.number, c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(cell.decimals, c.decimals) << c.text;
        }
    }
}

struct WidthCase {
    const char16_t* text;
    int units;
};

TEST(WorkbookCell, WidthCountsDoubleByteCharactersTwice) {
    const WidthCase cases[] = {
        {u"No", 2},         // ASCII: one byte each
        {u"東京丸", 6},     // two bytes each
        {u"ﾊﾝｶｸ", 4},       // half-width katakana: one byte each
        {u"港に…", 6},      // the ellipsis is two bytes too
        {u"", 0},           // nothing
        {u"\u007F", 1},     // the last of ASCII
        {u"\u0080", 2},     // beyond it
        {u"\u00A5", 1},     // ¥, which CP932 writes as 0x5C
        {u"\u203E", 1},     // ‾, written as 0x7E
        {u"\uFF60", 2},     // before the half-width range
        {u"\uFF61", 1},     // its first: ｡
        {u"\uFF9F", 1},     // its last: ﾟ
        {u"\uFFA0", 2},     // after it
        {u"ｶﾞｰﾟ", 4},       // a voiced half-width kana is two characters, as CP932 writes it
        {u"\U00020BB7", 2}, // a pair of surrogates counts once
    };
    for (const WidthCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(textWidthUnits(text), c.units) << text.toStdString();
    }
}

// Every character CP932 holds is as wide as the bytes CP932 writes for it.
TEST(WorkbookCell, WidthIsTheCp932ByteCountOfEveryCharacterItHolds) {
    int checked = 0;
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (c.isSurrogate())
            continue;
        const std::optional<QByteArray> bytes = toCp932(QString(c));
        if (!bytes)
            continue;
        ++checked;
        EXPECT_EQ(textWidthUnits(QString(c)), bytes->size()) << "U+" << std::hex << std::uppercase << int(u);
    }
    EXPECT_GT(checked, 7000) << "CP932 holds some seven thousand characters";
}

} // namespace
} // namespace wl
