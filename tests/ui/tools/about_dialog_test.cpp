// The About box: its texts, the version the program was built as, and the version history newest
// first.
#include "ui/tools/about_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

TEST(AboutDialog, ShowsTheNameTheBuildsVersionAndTheHistoryNewestFirst) {
    CAboutDlg about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(about.nameLabel()->text(), QStringLiteral("ウェイルーム\n（移動経路再現ソフト）"));
    EXPECT_EQ(about.versionLabel()->text(),
              QStringLiteral("バージョン %1").arg(QStringLiteral(WAYLOOM_VERSION)));
    EXPECT_TRUE(about.noticeLabel()->text().contains(QStringLiteral("複製・配布することを禁じます")));

    QPlainTextEdit* history = about.historyEdit();
    EXPECT_EQ(history->objectName(), QStringLiteral("control1007"));
    EXPECT_TRUE(history->isReadOnly());
    const QStringList lines = history->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("Ver. 1.02 2022.11.14 Windows 11対応"));
    EXPECT_EQ(lines[1], QStringLiteral("Ver. 1.01 2012.08.07 透過イメージの読込みを追加"));
    EXPECT_EQ(lines.last(), QStringLiteral("Ver. 1.00 2011.03.10 新規作成"));
    EXPECT_FALSE(history->toPlainText().contains(QLatin1Char('\r')));
    // One version: the build is the newest version the history names.
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("バージョン 1.02"));
    EXPECT_EQ(QStringLiteral(WAYLOOM_VERSION), QStringLiteral("1.02"));

    EXPECT_EQ(about.okButton()->text(), QStringLiteral("確認 (&O)"));
    about.okButton()->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace wl::ui
