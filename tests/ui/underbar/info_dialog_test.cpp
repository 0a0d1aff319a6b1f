// The replay information popup: its five lines, its place above the bar, closing by a click.
#include "ui/underbar/info_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// Builds the information popup from a plain Snapshot, an x position and the bar's rectangle, and
// checks its lines, its place and its closing, with no application running. loadedSnapshot() gives
// a loaded replay standing at its first frame, which a test alters as needed before it constructs
// the dialog. Frame numbers in the snapshot count from 0 and are shown counted from 1.
CInfoDlg::Snapshot loadedSnapshot() {
    CInfoDlg::Snapshot s;
    s.loaded = true;
    s.totalFrames = 2400;
    s.shownFrame = 0;
    s.secondsPerFrame = 0.25f;
    s.maxIconCount = 0;
    s.maxIconFrame = 0;
    return s;
}

TEST(InfoDialogTest, LoadedReplayShowsClockAndStatisticsCountedFromOne) {
    CInfoDlg::Snapshot s = loadedSnapshot();
    // Frame 41 is shown as 42 and frame 99 as 100, while the icon count 7 is a quantity and stays
    // as it is.
    s.shownFrame = 41;
    s.maxIconCount = 7;
    s.maxIconFrame = 99;
    CInfoDlg dialog(s, 10, QRect(0, 500, 800, 100));
    EXPECT_EQ(dialog.controlText(1050), QStringLiteral("全コマ数： 2400コマ"));
    EXPECT_EQ(dialog.controlText(1051), QStringLiteral("現在のコマ： 42コマ目"));
    EXPECT_EQ(dialog.controlText(1052), QStringLiteral("1コマの実時間： 0.25秒"));
    EXPECT_EQ(dialog.controlText(1053), QStringLiteral("最多同時アイコン数： 7個"));
    EXPECT_EQ(dialog.controlText(1054), QStringLiteral("最多出現開始コマ： 100コマ目"));
    EXPECT_EQ(dialog.toolTip(), QStringLiteral("クリックするとこのウィンドウを閉じます"));
}

TEST(InfoDialogTest, EmptyFrameTableShowsZeroIconsFromFrameOne) {
    CInfoDlg dialog(loadedSnapshot(), 0, QRect(0, 500, 800, 100));
    EXPECT_EQ(dialog.controlText(1053), QStringLiteral("最多同時アイコン数： 0個"));
    EXPECT_EQ(dialog.controlText(1054), QStringLiteral("最多出現開始コマ： 1コマ目"));
}

TEST(InfoDialogTest, WithoutFileOnlyTheMiddleLineSaysSo) {
    CInfoDlg dialog(CInfoDlg::Snapshot{}, 0, QRect(0, 500, 800, 100));
    EXPECT_EQ(dialog.controlText(1052), QStringLiteral("まだファイルがセットされていません"));
    for (int id : {1050, 1051, 1053, 1054})
        EXPECT_TRUE(dialog.controlText(id).isEmpty()) << id;
}

TEST(InfoDialogTest, SitsOnePixelAboveTheBarAtTheButtonAndClosesOnClick) {
    const QRect bar(100, 600, 900, 120);
    CInfoDlg dialog(loadedSnapshot(), 345, bar);
    EXPECT_EQ(dialog.pos().x(), 345);
    // The sum is the first row below the popup, here 599 for a bar that starts at 600, so one row
    // stays free between them.
    EXPECT_EQ(dialog.pos().y() + dialog.height(), bar.top() - 1);
    // Every line fits the popup's width.
    for (int id = 1050; id <= 1054; ++id) {
        const QString text = dialog.controlText(id);
        EXPECT_LE(dialog.fontMetrics().horizontalAdvance(text), dialog.width()) << id;
    }
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(dialog.width() / 2, dialog.height() / 2));
    EXPECT_FALSE(dialog.isVisible());
    // A click dismisses the popup as a cancelled dialog, so a caller must not expect Accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
