// The layer manager on the sample replay, driven through the frame's command 32772 as the user drives
// it: its rows, double clicks per column, the popup, renaming with Japanese text, show/hide with the
// rebuild after closing, one icon for several layers, and the modified mark.
#include "../app/app_test_support.h"
#include "support/scripted_menus.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/tools/icon_dialog.h"
#include "ui/tools/layer_dialog.h"
#include "ui/tools/rename_dialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// Drives the layer manager while it is open as a modal dialog: withLayerManager queues a callback
// with the harness and triggers the frame's command, and the callback then clicks, double-clicks
// or right-clicks rows. Checks inside the callback see the dialog and the replay state right after
// each action; checks after it see what closing brings, such as the rebuild and the modified mark.
// Answers for nested dialogs and choices for the popup have to be queued before the click that
// opens them. Row numbers in the tests start at 0 and equal the layer index, while the "No" column
// shows one more.
class LayerDialogTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // import would go on with a harness that may not be ready.
        if (HasFatalFailure())
            return;
        // Skipping in SetUp also keeps the test body from running, which needs the sample's
        // layers.
        if (!importSample())
            GTEST_SKIP() << "the build made no sample.txa";
        // Clears whatever mark the import left, so that a later true from modified() comes from
        // the layer manager.
        harness->app->shell()->setModified(false);
    }

    // Runs the layer manager from the frame's command, acting in it while it is open.
    void withLayerManager(std::function<void(CLayerDlg&)> act) {
        // Queued before the trigger, because the dialog opens and closes inside that call.
        harness->dialogs.answerNext<CLayerDlg>([act = std::move(act)](CLayerDlg& dialog) {
            // Laid out and on screen before the first click lands on a row.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act(dialog);
            // Reached even when an ASSERT in act fails, since that returns only from act; the
            // dialog never stays open and the trigger can return.
            dialog.reject(); // its close box
        });
        // QAction ignores a trigger while it is explicitly disabled, so the command states are
        // brought up to date first.
        frame->updateCommandUi();
        frame->commandAction(cmd::ID_CHANGE_ICON)->trigger();
    }

    // A double click as the window system delivers it: press, release, double-click press, release.
    static void doubleClick(CLayerDlg& dialog, int row, int column) {
        QTreeWidget* list = dialog.list();
        // visualRect answers in viewport coordinates, which is why the events go to the viewport
        // and not to the list itself.
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // A release still names the left button as its cause, but the set of buttons held down
            // afterwards is empty.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once, so the event can live on the stack and the effects of
            // the double click can be checked as soon as this helper returns.
            QCoreApplication::sendEvent(list->viewport(), &event);
        }
    }

    // Sends only the context menu event, with no button press before it, so a test that needs
    // several rows selected has to select them itself.
    static void rightClick(CLayerDlg& dialog, int row) {
        QTreeWidget* list = dialog.list();
        const QPoint at = list->visualRect(list->model()->index(row, CLayerDlg::kColumnName)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
    }

    const wl::LayerRecord& layer(int i) const { return harness->state().layers[static_cast<std::size_t>(i)]; }
    bool modified() const { return harness->app->shell()->isModified(); }
};

TEST_F(LayerDialogTest, ListsEveryLayerWithItsColumnsAndPreviewsTheFirst) {
    int rows = 0;
    withLayerManager([&](CLayerDlg& dialog) {
        QTreeWidget* list = dialog.list();
        rows = list->topLevelItemCount();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("レイヤー管理"));
        QStringList titles;
        for (int c = 0; c < 4; ++c)
            titles << list->headerItem()->text(c);
        EXPECT_EQ(titles, (QStringList{"No", "メイン", "レイヤー名", "表示/非表示"}));
        // Taken before any click, so that the later check can show that the double click in the
        // "No" column left the main layer alone.
        const int main = harness->state().map.mainLayer;
        for (int r = 0; r < rows; ++r) {
            EXPECT_EQ(list->topLevelItem(r)->text(0), QString::number(r + 1));
            EXPECT_EQ(list->topLevelItem(r)->text(1), r == main ? QStringLiteral("○") : QString());
            EXPECT_EQ(list->topLevelItem(r)->text(2),
                      wl::fromCp932Field(layer(r).name, sizeof layer(r).name));
            EXPECT_EQ(list->topLevelItem(r)->text(3), QStringLiteral("表示"));
        }
        EXPECT_EQ(dialog.previewLayer(), 0);
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        EXPECT_FALSE(list->accessibleName().isEmpty());
        EXPECT_FALSE(dialog.preview()->accessibleName().isEmpty());
        // A double click in the "No" column does nothing; a click on another row previews it.
        doubleClick(dialog, 1, CLayerDlg::kColumnNo);
        EXPECT_EQ(harness->state().map.mainLayer, main);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(2, 2)).center());
        EXPECT_EQ(dialog.previewLayer(), 2);
        // A click beside the rows previews none.
        const QPoint beside(3, list->viewport()->height() - 3);
        // If a row reached this point, 3 pixels in from the lower left corner, the next click
        // would select it and the check for -1 would fail for the wrong reason.
        ASSERT_EQ(list->itemAt(beside), nullptr) << "the sample's rows leave room below them";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
        EXPECT_EQ(dialog.previewLayer(), -1);
    });
    EXPECT_EQ(rows, harness->state().layerCount);
    EXPECT_TRUE(modified()) << "closing the manager marks the document modified, whatever happened";
}

TEST_F(LayerDialogTest, DoubleClicksSetTheMainLayerAndRenameWithJapaneseText) {
    const QString name = QStringLiteral("巡視艇 あさなぎ（二番）");
    withLayerManager([&](CLayerDlg& dialog) {
        doubleClick(dialog, 3, CLayerDlg::kColumnMain);
        EXPECT_EQ(harness->state().map.mainLayer, 3);
        EXPECT_EQ(dialog.list()->topLevelItem(3)->text(1), QStringLiteral("○"));
        EXPECT_EQ(dialog.list()->topLevelItem(0)->text(1), QString());

        // The rename dialog opens inside the double click below, so its answer has to be waiting
        // by then.
        harness->dialogs.answerNext<CRenameDlg>([&](CRenameDlg& rename) {
            EXPECT_EQ(rename.edit()->text(), wl::fromCp932Field(layer(1).name, sizeof layer(1).name));
            rename.edit()->clear();
            // The whole name travels as the text of one key event, as its characters have no key
            // codes of their own. The edit is cleared first because typing would add to the old
            // name.
            QTest::sendKeyEvent(QTest::Click, rename.edit(), Qt::Key_unknown, name, Qt::NoModifier);
            QTest::mouseClick(rename.okButton(), Qt::LeftButton);
        });
        doubleClick(dialog, 1, CLayerDlg::kColumnName);
        EXPECT_EQ(dialog.list()->topLevelItem(1)->text(2), name);
        // Cancelled: nothing changes.
        harness->dialogs.answerNext<CRenameDlg>([](CRenameDlg& rename) { rename.reject(); });
        doubleClick(dialog, 1, CLayerDlg::kColumnName);
    });
    // Read after both renames, so it also shows that the cancelled one wrote nothing to the
    // record.
    EXPECT_EQ(wl::fromCp932Field(layer(1).name, sizeof layer(1).name), name);
    // One row with the new name is enough, since other rows may belong to other layers.
    bool listed = false;
    for (int r = 0; r < harness->frames().list().rowCount(); ++r)
        listed |=
            wl::fromCp932(harness->frames().list().rows()[static_cast<std::size_t>(r)].layerName) == name;
    EXPECT_TRUE(listed) << "the list shows the new name at once";
}

TEST_F(LayerDialogTest, ShowHideRebuildsOnlyWhenAFlagEndsChanged) {
    const int rowsBefore = harness->frames().list().rowCount();
    // The spy counts across both runs of the manager: 0 after the first, where the flag went 1, 0,
    // 1, and a single rebuild after the second, although that one changes flags three times.
    QSignalSpy rebuilt(&harness->app->replay(), &wl::ReplayDocument::rebuilt);
    // Twice on one row: the flag is back, no rebuild, but the document is modified.
    withLayerManager([&](CLayerDlg& dialog) {
        doubleClick(dialog, 0, CLayerDlg::kColumnShown);
        EXPECT_EQ(dialog.list()->topLevelItem(0)->text(3), QStringLiteral("【非表示】"));
        EXPECT_EQ(layer(0).shown, 0);
        doubleClick(dialog, 0, CLayerDlg::kColumnShown);
        EXPECT_EQ(layer(0).shown, 1);
    });
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_TRUE(modified());
    // Command 32789 on a mixed selection swaps each row.
    withLayerManager([&](CLayerDlg& dialog) {
        // Hides layer 1 first to make the selection mixed. The command then takes layer 1 from 0
        // to 1 and layer 2 from 1 to 0, so only layer 2 ends changed.
        doubleClick(dialog, 1, CLayerDlg::kColumnShown);
        dialog.list()->topLevelItem(1)->setSelected(true);
        dialog.list()->topLevelItem(2)->setSelected(true);
        wl::test::ScriptedMenus menus;
        menus.choose(cmd::kLayerShowHide);
        rightClick(dialog, 2);
        EXPECT_EQ(layer(1).shown, 1);
        EXPECT_EQ(layer(2).shown, 0);
    });
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_LT(harness->frames().list().rowCount(), rowsBefore) << "the hidden layer's rows left the list";
}

TEST_F(LayerDialogTest, OneIconForTheSelectedLayersAfterTheQuestion) {
    withLayerManager([&](CLayerDlg& dialog) {
        wl::test::ScriptedMenus menus;
        // No choice is set yet, so this right click only records what the popup offers. The size
        // is asserted because last() needs a list that is not empty.
        rightClick(dialog, 0);
        ASSERT_EQ(menus.lastItems.size(), 6);
        EXPECT_EQ(menus.lastItems.last().command, cmd::kLayerSameIcon);
        EXPECT_FALSE(menus.lastItems.last().enabled) << "one row selected";
        for (int r : {0, 2, 4})
            dialog.list()->topLevelItem(r)->setSelected(true);
        // Answering no first shows that the question comes before any picture is copied.
        harness->messages.setAnswer(wl::kNo);
        menus.choose(cmd::kLayerSameIcon);
        rightClick(dialog, 4);
        EXPECT_EQ(harness->messages.lastId(), wl::msg::kApplyToLayerQuestion);
        // Three rows are selected and the clicked one, row 4, is the source, which leaves the 2
        // others named in the text.
        EXPECT_TRUE(
            harness->messages.lastDetail().endsWith(QStringLiteral("」のレイヤーアイコンを\n他の2個の")));
        // The pictures differ at this point, which also gives the equality checked after the
        // second answer its meaning.
        EXPECT_NE(harness->state().layerPictures[0].bytes(), harness->state().layerPictures[4].bytes());
        harness->messages.setAnswer(wl::kYes);
        menus.choose(cmd::kLayerSameIcon);
        rightClick(dialog, 4);
    });
    // The records have to follow the picture: its width and transparent colour are copied from
    // layer 4 along with the bytes.
    for (int r : {0, 2}) {
        EXPECT_EQ(harness->state().layerPictures[static_cast<std::size_t>(r)].bytes(),
                  harness->state().layerPictures[4].bytes())
            << r;
        EXPECT_EQ(layer(r).imageWidth, layer(4).imageWidth);
        EXPECT_EQ(layer(r).transparentColor, layer(4).transparentColor);
    }
    // Layer 1 was not selected and keeps its own picture.
    EXPECT_NE(harness->state().layerPictures[1].bytes(), harness->state().layerPictures[4].bytes());
}

TEST_F(LayerDialogTest, TheIconCommandEditsACopyAndCancelChangesNothing) {
    // A copy is needed here: layer() returns a reference to the live record, and comparing that
    // with itself would prove nothing.
    const wl::LayerRecord before = layer(2);
    withLayerManager([&](CLayerDlg& dialog) {
        wl::test::ScriptedMenus menus;
        harness->dialogs.answerNext<CIconDlg>([](CIconDlg& icon) {
            // Moves the frame count to its limit, so that a value leaking past Cancel would show
            // in the record.
            icon.frameSpin()->setValue(icon.frameSpin()->maximum());
            QTest::mouseClick(icon.cancelButton(), Qt::LeftButton);
        });
        menus.choose(cmd::kLayerChangeIcon);
        rightClick(dialog, 2);
        EXPECT_EQ(layer(2).frameCount, before.frameCount);
        harness->dialogs.answerNext<CIconDlg>([](CIconDlg& icon) {
            icon.widthSpin()->setValue(icon.widthSpin()->minimum());
            QTest::mouseClick(icon.okButton(), Qt::LeftButton);
        });
        menus.choose(cmd::kLayerChangeIcon);
        rightClick(dialog, 2);
    });
    // The minimum of the width box is 10. OK writes it as the drawn width only, and the width of
    // the stored image stays as it was.
    EXPECT_EQ(layer(2).drawWidth, 10);
    EXPECT_EQ(layer(2).imageWidth, before.imageWidth);
}

} // namespace
