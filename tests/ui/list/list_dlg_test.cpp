// The time-series list window driven on the offscreen platform: columns, painted date columns,
// context menu and its commands, double clicks, the article command and the window placement.
#include "document/replay_document.h"
#include "list/list_row.h"
#include "settings/settings_store.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "support/scripted_dialogs.h"
#include "support/settings_sandbox.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/list/list_commands.h"
#include "ui/list/list_dlg.h"
#include "ui/list/list_table_model.h"
#include "ui/list/list_test_replay.h"
#include "ui/tools/text_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace wl::ui {
namespace {

// Replaces the whole text and accepts the dialog. The string travels as the text of a single key
// event, because Japanese characters have no key codes to click one by one.
void typeAndSave(CTextDlg& dialog, const QString& text) {
    dialog.edit()->selectAll();
    QTest::sendKeyEvent(QTest::Click, dialog.edit(), Qt::Key_unknown, text, Qt::NoModifier);
    dialog.okButton()->click();
}

// What a context menu offered, keyed by command id. The maps keep the ids in ascending order,
// which the test of the checked items relies on.
struct MenuSeen {
    bool shown = false;
    std::map<int, bool> checked; // checkable items only
    std::map<int, bool> enabled;
};

class ListDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Connected before the first rebuild, so SetUp's own rebuild is counted: a test starts
        // with rebuilds at 1, and one saved article edit makes it 2.
        QObject::connect(&replay, &ReplayDocument::listChanged, [this] { ++listChanges; });
        QObject::connect(&replay, &ReplayDocument::rebuilt, [this] { ++rebuilds; });
        ASSERT_TRUE(replay.rebuild(true));
        open();
    }

    // Also called by tests that destroyed the first window, to build one under other settings,
    // another palette or beside a main window.
    void open(QWidget* mainWindow = nullptr, QRect replayArea = QRect()) {
        window = std::make_unique<CListDlg>(replay, mainWindow);
        // Given before show(), so the area is known by the time the window is first placed.
        if (replayArea.isValid())
            window->setReplayArea([replayArea] { return replayArea; });
        QObject::connect(window.get(), &CListDlg::centreOnNodeRequested,
                         [this](int node) { centred << node; });
        window->show();
        // Clicks, cell rectangles and grabbed pixels need a window that is really laid out and
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QTableView* view() const { return window->listView(); }
    QString cell(int row, int column) const { return window->model()->index(row, column).data().toString(); }
    // In viewport coordinates, so a row has to be scrolled into view before its rectangle can be
    // clicked.
    QRect cellRect(int row, int column) const {
        return view()->visualRect(window->model()->index(row, column));
    }
    void doubleClick(int row, int column) {
        // A real double click: press and release, then the double-click press and its release.
        QWidget* viewport = view()->viewport();
        const QPoint at = cellRect(row, column).center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Right-clicks at a point of the list; when a menu opens, records its items and triggers choose.
    MenuSeen contextMenuAt(const QPoint& at, int choose = 0) {
        MenuSeen seen;
        QTimer timer;
        timer.setSingleShot(true);
        // An open menu holds up sendEvent below until it closes, so the menu is examined from a
        // timer that fires in the meantime. Without an active popup the callback leaves seen.shown
        // false.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen.shown = true;
            QAction* chosen = nullptr;
            // Goes down into submenus. Items without data, such as separators, carry no command id
            // and are passed over.
            std::function<void(QMenu*)> walk = [&](QMenu* m) {
                for (QAction* action : m->actions()) {
                    if (action->menu()) {
                        walk(action->menu());
                    } else if (action->data().isValid()) {
                        const int id = action->data().toInt();
                        seen.enabled[id] = action->isEnabled();
                        if (action->isCheckable())
                            seen.checked[id] = action->isChecked();
                        if (id == choose)
                            chosen = action;
                    }
                }
            };
            walk(menu);
            // Triggered only after the walk, so the recorded states are those the menu opened
            // with, not those left by the command.
            if (chosen)
                chosen->trigger();
            // Closing the menu lets sendEvent return to the helper.
            menu->close();
        });
        timer.start(0);
        QWidget* viewport = view()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // When no menu opened, the timer is still waiting; it runs here, while the locals it
        // refers to are alive.
        QCoreApplication::processEvents();
        return seen;
    }

    QColor pixel(const QPoint& at) const { return view()->viewport()->grab().toImage().pixelColor(at); }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // window goes while the replay and the settings sandbox still exist; it writes its place to
    // the settings as it goes.
    test::SettingsSandbox sandbox;
    test::MessageRecorder recorder;
    test::ScriptedChoices choices;
    test::ScriptedDialogs dialogs;
    ReplayDocument replay;
    // Copies the test replay into the document's own state and keeps a reference to that state.
    // Tests can thus change nodes and slips directly, but the list shows such changes only after a
    // rebuild.
    ReplayState& state = (test::writableState(replay) = test::listTestReplay());
    const ReplayFrames& frames = replay.frames();
    // What the rest of the program sees of the list window: document signals and centring requests.
    int listChanges = 0;
    int rebuilds = 0;
    QList<int> centred;
    std::unique_ptr<CListDlg> window;
};

TEST_F(ListDlgTest, ShowsEveryRowWithItsSeventeenColumns) {
    ASSERT_EQ(window->model()->rowCount(), 7);
    ASSERT_EQ(window->model()->columnCount(), kListColumnCount);
    const QStringList titles = {"No",    "レイヤー名", "到着日時", "出発日時", "距離", "総距離",
                                "時間",  "時速",       "経度",     "緯度",     "記事", "位置X",
                                "位置Y", "方向",       "Ltno",     "Stno",     "Ntno"};
    for (int c = 0; c < kListColumnCount; ++c)
        EXPECT_EQ(window->model()->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;

    // The role also carries vertical flags, so everything but the horizontal part is masked off
    // before comparing.
    const auto alignment = [&](int row, int column) {
        return Qt::Alignment(window->model()->index(row, column).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0, kColNo), Qt::AlignHCenter);
    EXPECT_EQ(alignment(0, kColLayerName), Qt::AlignLeft);
    EXPECT_EQ(alignment(0, kColDistance), Qt::AlignRight);
    EXPECT_EQ(alignment(0, kColLatitude), Qt::AlignHCenter);
    EXPECT_EQ(alignment(0, kColArticle), Qt::AlignLeft);

    EXPECT_EQ(cell(0, kColLayerName), QStringLiteral("東京丸"));
    // The number column counts from 1, while the hidden index columns count from 0: row 4 shows
    // "5" here, yet row 3 holds node index "3".
    EXPECT_EQ(cell(4, kColNo), "5");
    EXPECT_EQ(cell(1, kColArrival), "2023.03.15 12:10:00");
    // The slip's text is "港に寄港", a line break and "補給". The break is shown as a space, and the
    // text is cut after five characters with an ellipsis.
    EXPECT_EQ(cell(1, kColArticle), QStringLiteral("港に寄港 …"));
    // Hidden, yet filled: the commands read them.
    EXPECT_EQ(cell(3, kColNodeIndex), "3");
    EXPECT_EQ(cell(4, kColLayerIndex), "1");
    EXPECT_EQ(cell(1, kColSlipIndex), "000");
    // A node without a slip has three blanks here, as wide as the three digits of a real index.
    EXPECT_EQ(cell(0, kColSlipIndex), "   ");
}

TEST_F(ListDlgTest, ColumnsAreSizedToTheirWidestTextAndTheIndexColumnsHidden) {
    const QFontMetrics metrics(view()->font());
    for (int c = 0; c < kListColumnCount; ++c) {
        const bool hidden = c >= kColX;
        EXPECT_EQ(view()->isColumnHidden(c), hidden) << c;
        if (hidden)
            continue;
        // The title counts as well as the cells, so a column of short values is still wide enough
        // for its heading. The 15 pixels are added to the widest of them.
        int widest = metrics.horizontalAdvance(listColumnTitle(c));
        for (int r = 0; r < window->model()->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(cell(r, c)));
        EXPECT_EQ(view()->columnWidth(c), widest + 15) << c;
    }
    // The article column widens when a longer article length shows more text.
    const int before = view()->columnWidth(kColArticle);
    contextMenuAt(cellRect(0, 1).center(), cmd::kArticleLengthFirst + 4);
    EXPECT_GT(view()->columnWidth(kColArticle), before);
}

TEST_F(ListDlgTest, DateColumnsArePaintedOnTheStoredColourAndTheSelectionInHighlight) {
    // Probed on row 4; the double clicks select row 2.
    const QRect arrival = cellRect(4, kColArrival);
    // Two pixels inside the left edge, to hit the cell's background and not its text.
    const QPoint probe(arrival.left() + 2, arrival.center().y());
    EXPECT_EQ(pixel(probe), QColor(210, 210, 255));
    // Other columns are not painted with it.
    EXPECT_NE(pixel(QPoint(cellRect(2, kColDistance).left() + 2, arrival.center().y())),
              QColor(210, 210, 255));

    choices.colours.enqueue(QColor(10, 200, 30));
    doubleClick(2, kColDeparture);
    EXPECT_EQ(choices.colourAsks, 1);
    // Stored as a decimal number with red in the lowest byte: 10 + 200 * 256 + 30 * 65536 =
    // 2017290.
    EXPECT_EQ(wl::settings::readText("Last", "ColColor", ""), "2017290"); // 0x001EC80A
    EXPECT_EQ(pixel(probe), QColor(10, 200, 30));

    // Cancelled: nothing changes.
    doubleClick(2, kColArrival);
    EXPECT_EQ(choices.colourAsks, 2);
    EXPECT_EQ(wl::settings::readText("Last", "ColColor", ""), "2017290");

    // The setting is read at every paint; a text that is no number paints black.
    wl::settings::writeText("Last", "ColColor", "blue");
    view()->viewport()->update();
    EXPECT_EQ(pixel(probe), QColor(0, 0, 0));

    view()->selectRow(4);
    // The highlight wins over the date colour, which is still black from the step before.
    EXPECT_EQ(pixel(probe), view()->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(ListDlgTest, DateColumnsStayReadableUnderADarkPalette) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    // The window from SetUp was built under the ordinary palette, so a new one is made while the
    // dark one is in force.
    window.reset();
    open();
    QApplication::setPalette(before);
    const QImage shot = view()->viewport()->grab().toImage();
    // Starts at the lightest grey and keeps the minimum. The date colour (210, 210, 255) has a
    // grey value of 217 and white has 255, so only dark text can bring the result under 80.
    int darkest = 255;
    for (const int column : {kColArrival, kColDeparture}) {
        // One pixel is taken off each side so that a grid line is not mistaken for dark text.
        const QRect cell = cellRect(4, column).adjusted(1, 1, -1, -1);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    }
    EXPECT_LT(darkest, 80) << "the text on the light date colour is dark, not the palette's white";
}

TEST_F(ListDlgTest, ContextMenuChecksOneItemOfEachGroupFromTheSettings) {
    wl::settings::writeInt("ColumnDsp", "DateFormat", 5);
    wl::settings::writeInt("ColumnDsp", "KyoriFormat", 9); // unknown: its first item
    wl::settings::writeInt("ColumnDsp", "TimeFormat", 7);
    wl::settings::writeInt("ColumnDsp", "JisokuFormat", 3);
    wl::settings::writeInt("ColumnDsp", "KijiLen", 30);

    const MenuSeen seen = contextMenuAt(cellRect(2, kColDistance).center());
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(window->clickedRow(), 2);
    // The checkable items per group: date, distance, duration, speed and article length.
    EXPECT_EQ(seen.checked.size(), 8u + 5u + 7u + 5u + 5u);
    std::vector<int> checked;
    for (const auto& [id, on] : seen.checked)
        if (on)
            checked.push_back(id);
    // In order of id, not of group: length 30, date style 5, the first distance style in place of
    // the unknown 9, duration style 7 and speed style 3.
    EXPECT_EQ(checked, (std::vector<int>{32820, 32830, 32843, 32855, 32864}));
    for (int id : {32807, 32795, 32861, 32786})
        EXPECT_TRUE(seen.enabled.at(id)) << id;

    // Below the last row there is no row and no menu.
    const QPoint empty(5, view()->viewport()->height() - 3);
    // Makes sure the point really lies below the rows; in a lower window it could fall on one, and
    // the next check would mean nothing.
    ASSERT_FALSE(view()->indexAt(empty).isValid());
    EXPECT_FALSE(contextMenuAt(empty).shown);
    // A click on empty space leaves the row of the last menu in place.
    EXPECT_EQ(window->clickedRow(), 2);
}

TEST_F(ListDlgTest, ExportItemRunsTheInstalledHandler) {
    int exports = 0;
    window->setExportHandler([&] { ++exports; });
    const MenuSeen seen = contextMenuAt(cellRect(0, 0).center(), cmd::kExport);
    EXPECT_TRUE(seen.enabled.at(32786));
    EXPECT_EQ(exports, 1);

    window->setExportHandler({});
    // Without a handler the item stays in the menu but is disabled; at() would throw if it were
    // gone.
    EXPECT_FALSE(contextMenuAt(cellRect(0, 0).center()).enabled.at(32786));
}

// One menu command, the setting under "ColumnDsp" it must store, and the cell whose text shows the
// new style.
struct StyleCase {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    int command;
    const char* key;
    int value;
    int row;
    int column;
    QString expected;
};

class ListDlgStyleTest : public ListDlgTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ListDlgStyleTest, MenuCommandStoresTheStyleAndRefillsTheList) {
    const StyleCase& c = GetParam();
    // The rebuild in SetUp may already have raised the count, so the test looks for an increase
    // and not for a fixed number.
    const int changesBefore = listChanges;
    contextMenuAt(cellRect(c.row, 0).center(), c.command);
    // The fallback -1 is no style in the table, so a setting that was not written cannot pass.
    EXPECT_EQ(wl::settings::readInt("ColumnDsp", c.key, -1), c.value);
    EXPECT_EQ(cell(c.row, c.column), c.expected);
    // The window's model and the document's own list must agree on the text.
    EXPECT_EQ(frames.list().cellText(c.row, c.column), c.expected);
    EXPECT_GT(listChanges, changesBefore);
    EXPECT_FALSE(replay.isModified()) << "display styles are the user's, not the document's";
    EXPECT_EQ(frames.table().totalFrames(), 1200); // the frame table was rebuilt with the fill
    EXPECT_GT(frames.table().entryCount(0), 0);
}

// The values of row 1 belong together: ten minutes are 0.17 hours, and a distance of 3.0 in that
// time makes a speed of 18. At length 50 its article fits whole and loses the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Commands, ListDlgStyleTest,
    ::testing::Values(
        StyleCase{"DateStyle7", 32832, "DateFormat", 7, 0, kColArrival, "12:00:00"},
        StyleCase{"DateStyle1", 32826, "DateFormat", 1, 1, kColDeparture, "2023.03.15 12:15:00"},
        StyleCase{"DistanceStyle3", 32845, "KyoriFormat", 3, 1, kColDistance, "3.0"},
        StyleCase{"DurationStyle3", 32851, "TimeFormat", 3, 1, kColDuration, "0.17"},
        StyleCase{"DurationStyle7", 32855, "TimeFormat", 7, 1, kColDuration, "0 00:10"},
        StyleCase{"SpeedStyle2", 32863, "JisokuFormat", 2, 1, kColSpeed, "18"},
        StyleCase{"ArticleLength50", 32822, "KijiLen", 50, 1, kColArticle, QStringLiteral("港に寄港 補給")}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// What a double click on one column must set off. The columns with three false values only have
// the clicked row recorded.
struct DoubleClickCase {
    const char* name;
    int column;
    bool centres;
    bool asksColour;
    bool editsArticle;
};

class ListDlgDoubleClickTest : public ListDlgTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(ListDlgDoubleClickTest, RunsTheCommandOfTheColumn) {
    const DoubleClickCase& c = GetParam();
    // An answer is queued only where an editor is expected; it cancels, so the checks at the end
    // can ask for an unchanged document.
    if (c.editsArticle)
        dialogs.answerNext<CTextDlg>([](CTextDlg& dialog) { dialog.cancelButton()->click(); });
    doubleClick(5, c.column);
    // Lets a command that was posted rather than called directly run before the counts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->clickedRow(), 5);
    // Row and node numbers coincide in the test replay, so row 5 asks for node 5.
    EXPECT_EQ(centred, c.centres ? QList<int>{5} : QList<int>{});
    EXPECT_EQ(choices.colourAsks, c.asksColour ? 1 : 0);
    EXPECT_EQ(dialogs.opened(), c.editsArticle ? 1 : 0);
    // A cancelled article edit changes nothing.
    EXPECT_EQ(state.slipCount, 1);
    EXPECT_FALSE(replay.isModified());
}

INSTANTIATE_TEST_SUITE_P(Columns, ListDlgDoubleClickTest,
                         ::testing::Values(DoubleClickCase{"No", kColNo, true, false, false},
                                           DoubleClickCase{"Arrival", kColArrival, false, true, false},
                                           DoubleClickCase{"Departure", kColDeparture, false, true, false},
                                           DoubleClickCase{"Article", kColArticle, false, false, true},
                                           DoubleClickCase{"Distance", kColDistance, false, false, false},
                                           DoubleClickCase{"LayerName", kColLayerName, false, false, false}),
                         [](const ::testing::TestParamInfo<DoubleClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListDlgTest, CentreCommandFromTheMenuNamesTheRowsNode) {
    contextMenuAt(cellRect(6, kColSpeed).center(), cmd::kCentreOnNode);
    EXPECT_EQ(centred, QList<int>{6});
}

TEST_F(ListDlgTest, ArticleOfANodeWithoutSlipCreatesANodeSlip) {
    const QString text = QStringLiteral("灯台の沖で待機中");
    // A starting value that no editor would hold, so that an editor opened empty can be told from
    // one that did not open.
    QString openedWith = QStringLiteral("not opened");
    dialogs.answerNext<CTextDlg>([&](CTextDlg& dialog) {
        openedWith = dialog.edit()->toPlainText();
        typeAndSave(dialog, text);
    });
    doubleClick(2, kColArticle);
    ASSERT_EQ(dialogs.opened(), 1);
    EXPECT_EQ(openedWith, QString());
    EXPECT_TRUE(recorder.empty());

    ASSERT_EQ(state.slipCount, 2);
    const SlipRecord& slip = state.slips[1];
    // The link goes both ways: the slip names its node and the node names its slip. Both sides
    // must be set together.
    EXPECT_EQ(slip.node, 2);
    EXPECT_EQ(state.nodes[2].slip, 1);
    EXPECT_EQ(slip.hasPicture, 0);
    // The text is kept as CP932 bytes in a field of fixed size, so the comparison is made on the
    // encoded bytes.
    EXPECT_EQ(cp932FieldBytes(slip.text, sizeof slip.text), toCp932(text).value());
    EXPECT_EQ(std::memcmp(&slip.style, &state.slips[0].style, sizeof slip.style), 0); // the slip before it
    // Placed beside its node (400, 500): up and left, with room for its text.
    EXPECT_EQ(slip.rect[0], -100);
    EXPECT_EQ(slip.rect[1], -100);
    EXPECT_GT(slip.rect[2], slip.rect[0]);
    // One rebuild from SetUp and one from the saved article.
    EXPECT_EQ(rebuilds, 2);
    EXPECT_TRUE(replay.isModified());
    // The list was refilled with the new slip.
    EXPECT_EQ(cell(2, kColSlipIndex), "001");
    // Cut after five characters, like the other articles at this length.
    EXPECT_EQ(cell(2, kColArticle), QStringLiteral("灯台の沖で…"));
}

TEST_F(ListDlgTest, ArticleOfANodeWithSlipRewritesItsText) {
    QString openedWith;
    dialogs.answerNext<CTextDlg>([&](CTextDlg& dialog) {
        openedWith = dialog.edit()->toPlainText();
        typeAndSave(dialog, QStringLiteral("出港"));
    });
    doubleClick(1, kColArticle);
    ASSERT_EQ(dialogs.opened(), 1);
    // The editor gets the text with its real line break, not the shortened single line shown in
    // the list.
    EXPECT_EQ(openedWith, QStringLiteral("港に寄港\n補給"));
    EXPECT_EQ(state.slipCount, 1);
    EXPECT_EQ(fromCp932Field(state.slips[0].text, sizeof state.slips[0].text), QStringLiteral("出港"));
    EXPECT_EQ(state.slips[0].rect[0], -100) << "an existing slip stays where it is";
    EXPECT_TRUE(replay.isModified());
    EXPECT_EQ(cell(1, kColArticle), QStringLiteral("出港"));
}

TEST_F(ListDlgTest, FirstSlipOfADocumentTakesTheLabelStyle) {
    // The count and the node's link are cleared together, since a node must not point to a slip
    // that is no longer counted. The rebuild then brings the list into line.
    state.slipCount = 0;
    state.nodes[1].slip = -1;
    // A colour set for this test makes the copied style recognisable; a slip left with a blank
    // style would fail the comparison.
    state.settings.labelStyle.backColor = 0x123456;
    ASSERT_TRUE(replay.rebuild(false));

    dialogs.answerNext<CTextDlg>([](CTextDlg& dialog) { typeAndSave(dialog, QStringLiteral("最初")); });
    doubleClick(4, kColArticle);
    ASSERT_EQ(state.slipCount, 1);
    EXPECT_EQ(state.slips[0].node, 4);
    EXPECT_EQ(std::memcmp(&state.slips[0].style, &state.settings.labelStyle, sizeof(TextStyle)), 0);
}

TEST_F(ListDlgTest, FullSlipTableRefusesANewSlipAndChangesNothing) {
    // Only the count is raised, and no rebuild follows: the limit is checked against the state
    // when the article is saved.
    state.slipCount = kMaxSlips;
    dialogs.answerNext<CTextDlg>([](CTextDlg& dialog) { typeAndSave(dialog, QStringLiteral("溢れ")); });
    doubleClick(2, kColArticle);
    // The editor still opens; the refusal comes when its text is saved.
    ASSERT_EQ(dialogs.opened(), 1);
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.lastId(), msg::kSlipLimitReached);
    EXPECT_EQ(recorder.messages.last().icon, MessageIcon::Error);
    EXPECT_EQ(state.slipCount, kMaxSlips);
    EXPECT_EQ(state.nodes[2].slip, -1);
    // Still the single rebuild from SetUp, so the refusal left the list alone too.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(replay.isModified());
}

TEST_F(ListDlgTest, ArticleEditKeepsTheEditedRowInViewAcrossTheRefill) {
    window->resize(500, 300);
    state.nodeCount = 400; // many more rows of layer 1
    for (int n = 7; n < state.nodeCount; ++n) {
        NodeRecord& node = state.nodes[static_cast<std::size_t>(n)];
        // Copying node 6 carries over its layer and remaining fields; after that each node gets
        // its own position and a time one second after the one before.
        node = state.nodes[6];
        node.x = n;
        node.y = 100 + n;
        node.arrivalSeconds = node.departureSeconds = 3600 + n;
    }
    ASSERT_TRUE(replay.rebuild(false));
    ASSERT_EQ(window->model()->rowCount(), 400);
    // Row 300 has to be on view before it can be double-clicked.
    view()->scrollTo(window->model()->index(300, 0), QAbstractItemView::PositionAtCenter);
    QCoreApplication::processEvents();

    dialogs.answerNext<CTextDlg>([](CTextDlg& dialog) { typeAndSave(dialog, QStringLiteral("ここ")); });
    doubleClick(300, kColArticle);
    ASSERT_EQ(dialogs.opened(), 1);
    EXPECT_EQ(cell(300, kColArticle), QStringLiteral("ここ"));
    // The edit refills the whole list, which could send the view back to the top and drop the
    // selection; the row must still be visible and selected.
    EXPECT_TRUE(view()->viewport()->rect().contains(cellRect(300, 0).center()));
    EXPECT_TRUE(view()->selectionModel()->isRowSelected(300, {}));
}

// The window is hidden, not destroyed, so the same object can be shown again between the steps.
// The keys go to the table twice and once to the window itself, there as the Enter of the keypad.
TEST_F(ListDlgTest, EnterAndEscapeHideTheWindow) {
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::keyClick(window.get(), Qt::Key_Enter);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ListDlgTest, ListViewFillsTheClientAreaLessFivePixelsAndTheWindowHasAMinimumSize) {
    window->resize(640, 420);
    EXPECT_EQ(view()->geometry(), QRect(0, 0, 635, 415));
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    // Too small on purpose: the size is held at 400 by 300, and the table follows with 395 by 295.
    window->resize(100, 100);
    EXPECT_EQ(window->size(), QSize(400, 300));
    EXPECT_EQ(view()->geometry(), QRect(0, 0, 395, 295));
}

TEST_F(ListDlgTest, OpensOverTheMapWhenNeverPlacedAndSavesItsPlaceWhenDestroyed) {
    // Destroying the window writes its place, so this must come before the settings are prepared,
    // or the zeros would be overwritten. Both values at 0 count as never placed.
    window.reset();
    wl::settings::writeInt("ListDlg", "PX", 0);
    wl::settings::writeInt("ListDlg", "PY", 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    QWidget main;
    // The main window takes the whole screen, which leaves no room for the list at its side.
    main.setGeometry(screen);
    // The map: below the ribbon, above the playback bar, and smaller than the list would like to be.
    const QRect map(screen.left(), screen.top() + 100, screen.width(), 260);
    open(&main, map);
    // No room beside the main window: the list stands over the map's top right corner, made smaller,
    // covering none of the ribbon or the bar.
    const QRect frame = window->frameGeometry();
    // The map is 260 pixels high, less than the list's usual minimum of 300, so the frame can lie
    // inside it only if that minimum gives way.
    EXPECT_TRUE(map.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                     << "x" << frame.height();
    // Eight pixels are kept free from the top and right edges of the map.
    EXPECT_EQ(frame.top(), map.top() + 8);
    EXPECT_EQ(frame.right(), map.right() - 8);

    window->move(25, 35);
    // Saves the place, and also ends the window before the local main widget it was opened with
    // goes out of scope.
    window.reset();
    EXPECT_EQ(wl::settings::readInt("ListDlg", "PX", -1), 25);
    EXPECT_EQ(wl::settings::readInt("ListDlg", "PY", -1), 35);
}

TEST_F(ListDlgTest, StoredPlaceIsKeptOnTheDesktopAndSoIsEveryMove) {
    window.reset();
    const QRect desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    // Far past the right edge and 40 above the top, so both directions have to be corrected.
    wl::settings::writeInt("ListDlg", "PX", 20000);
    wl::settings::writeInt("ListDlg", "PY", -40);
    open();
    const QRect frame = window->frameGeometry();
    // The frame is pushed back just far enough to touch the edge it had crossed, and its size does
    // not matter for that.
    EXPECT_EQ(frame.right(), desktop.right());
    EXPECT_EQ(frame.top(), desktop.top());

    window->move(desktop.left() - 50, desktop.top() + 10);
    // Only the coordinate that left the desktop is corrected: 50 pixels too far left becomes the
    // left edge, while the 10 pixels down are kept.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(desktop.left(), desktop.top() + 10));
}

} // namespace
} // namespace wl::ui
