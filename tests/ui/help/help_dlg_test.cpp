// The help window on the built manual: the missing-manual message, the window opened maximised with
// the manual's base name, page navigation, and the search over the manual's text.
#include "install/shipped_files.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/scripted_dialogs.h"
#include "text/message_ids.h"
#include "ui/help/help_dlg.h"
#include "ui/help/manual_search.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

TEST(ShowManual, WithoutTheManualSaysSoAndOpensNoWindow) {
    QTemporaryDir program;
    test::MessageRecorder messages;
    test::ScriptedDialogs dialogs;
    showManual(nullptr, program.path());
    // This has to be an ASSERT, because the lines below read messages[0].
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].id, msg::kManualMissing);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(messages.messages[0].detail.isEmpty());
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("実行ファイルと同じ場所にＰＤＦファイルがありません"));
    EXPECT_EQ(dialogs.opened(), 0);
}

// Here the file is present but its content is wrong, so the check for a missing file passes and
// the failure comes from loading. The message id differs from the missing case, and the detail
// names the file.
TEST(ShowManual, AFileThatIsNoPdfIsReportedAndOpensNoWindow) {
    QTemporaryDir program;
    QFile broken(QDir(program.path()).filePath(QStringLiteral("Manual.pdf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a PDF");
    // Closing writes the bytes out before showManual reads the file.
    broken.close();
    test::MessageRecorder messages;
    test::ScriptedDialogs dialogs;
    showManual(nullptr, program.path());
    EXPECT_EQ(messages.lastId(), msg::kOpenFailed);
    EXPECT_TRUE(messages.lastDetail().contains(QStringLiteral("Manual.pdf")));
    EXPECT_EQ(dialogs.opened(), 0);
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        manual_ = test::bundledManual();
        // A skip in SetUp keeps the test body from running, so the tests of this fixture use
        // manual_ without checking it for empty.
        if (manual_.isEmpty())
            GTEST_SKIP() << "the build made no Manual.pdf";
    }
    QString manual_;
};

TEST_F(HelpWindowTest, OpensMaximisedUnderTheManualsNameFromTheShippedFiles) {
    test::MessageRecorder messages;
    test::ScriptedDialogs dialogs;
    // The expectations sit inside the answer and would pass unnoticed if no window opened; this
    // flag, checked after the call, proves that they ran.
    bool seen = false;
    dialogs.answerNext<CHelpDlg>([&](CHelpDlg& help) {
        seen = true;
        EXPECT_EQ(help.windowTitle(), QStringLiteral("Manual"));
        EXPECT_TRUE(help.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(help.ready());
        EXPECT_EQ(help.document()->status(), QPdfDocument::Status::Ready);
        EXPECT_GE(help.pageCount(), 11);
        help.accept();
    });
    // showManual takes the folder, not the file, and adds the manual's name itself.
    showManual(nullptr, QFileInfo(manual_).absolutePath());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpWindowTest, PagesAreTurnedWithTheButtonsAndTheNumber) {
    CHelpDlg help(manual_);
    help.resize(900, 700);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    ASSERT_TRUE(help.ready());
    // Pages count from 0 while the page box counts from 1: with 11 pages the last page is 10 and
    // the box goes up to 11.
    const int last = help.pageCount() - 1;
    EXPECT_EQ(help.currentPage(), 0);
    EXPECT_FALSE(help.previousPageButton()->isEnabled());
    EXPECT_EQ(help.pageBox()->maximum(), help.pageCount());

    help.nextPageButton()->click();
    EXPECT_EQ(help.currentPage(), 1);
    EXPECT_EQ(help.pageBox()->value(), 2);
    EXPECT_TRUE(help.previousPageButton()->isEnabled());
    help.previousPageButton()->click();
    EXPECT_EQ(help.currentPage(), 0);

    // Typing a page number and leaving the box goes there.
    help.pageBox()->setFocus();
    // Selecting the old number lets the typed digits replace it instead of being added to it.
    help.pageBox()->selectAll();
    QTest::keyClicks(help.pageBox(), QString::number(help.pageCount()));
    QTest::keyClick(help.pageBox(), Qt::Key_Return);
    EXPECT_EQ(help.currentPage(), last);
    EXPECT_FALSE(help.nextPageButton()->isEnabled());
    help.nextPage(); // past the end stays on the last page
    EXPECT_EQ(help.currentPage(), last);
}

TEST_F(HelpWindowTest, SearchGoesToThePagesOfTheWordsAndSaysWhere) {
    CHelpDlg help(manual_);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    ASSERT_TRUE(help.ready());

    help.searchField()->setText(QStringLiteral("表計算ソフト"));
    QTest::keyClick(help.searchField(), Qt::Key_Return);
    const QList<ManualMatch> matches = help.matches();
    // Two places are the least that stepping needs, and matches[1] is read further down.
    ASSERT_GE(matches.size(), 2);
    EXPECT_EQ(help.currentMatch(), 0);
    EXPECT_EQ(help.currentPage(), matches[0].page);
    // The status counts from 1, so match 0 of 5 would read "1 / 5 件".
    EXPECT_TRUE(help.searchStatus()->text().startsWith(QStringLiteral("1 / %1 件").arg(matches.size())))
        << help.searchStatus()->text().toStdString();
    EXPECT_TRUE(help.searchStatus()->text().contains(QStringLiteral("表計算ソフト")));

    // The same words again step on, and wrap round from the last place to the first.
    help.find(QStringLiteral("表計算ソフト"), true);
    EXPECT_EQ(help.currentMatch(), 1);
    EXPECT_EQ(help.currentPage(), matches[1].page);
    // Two steps back from match 1 go to 0 and then round to the last one.
    help.find(QStringLiteral("表計算ソフト"), false);
    help.find(QStringLiteral("表計算ソフト"), false);
    EXPECT_EQ(help.currentMatch(), matches.size() - 1);

    // A new search starts from the page on view.
    help.goToPage(help.pageCount() - 1);
    help.find(QStringLiteral("はじめに"), true);
    // Which match comes first depends on the page the search started from, so only a valid index
    // is asked for and the page is compared with that match.
    ASSERT_GE(help.currentMatch(), 0);
    EXPECT_EQ(help.currentPage(), help.matches()[help.currentMatch()].page);

    help.find(QStringLiteral("存在しない言葉ＸＹＺ"), true);
    EXPECT_EQ(help.currentMatch(), -1);
    EXPECT_EQ(help.searchStatus()->text(), QStringLiteral("見つかりません"));
}

TEST(ManualSearch, FindsWordsInsideOneUnitIgnoringSpacesLineBreaksCaseAndWidth) {
    // Two cells of a table row, a paragraph printed across a page break, and a paragraph with Latin.
    const ManualIndex index = {
        {QStringLiteral("動画として保存"), {{3, 0}}},
        {QStringLiteral("再現を動画にします"), {{3, 0}}},
        {QStringLiteral("時系列リストの列と時系列リスト"), {{4, 0}, {5, 9}}},
        {QStringLiteral("wayloom-CLIexportとGPS"), {{5, 0}}},
    };
    EXPECT_TRUE(findInManual(index, QStringLiteral("保存再現")).isEmpty()) << "a match across two cells";
    // A match reads as unit, page, start and length. In the second unit "動画" follows three
    // characters, which gives {1, 3, 3, 2}.
    EXPECT_EQ(findInManual(index, QStringLiteral("動画")), (QList<ManualMatch>{{0, 3, 0, 2}, {1, 3, 3, 2}}));
    // The third unit starts on page 4 and goes on to page 5 from character 9. The hit at 0
    // therefore belongs to page 4 and the hit at 9 to page 5.
    EXPECT_EQ(findInManual(index, QStringLiteral("時系列 \nリスト")),
              (QList<ManualMatch>{{2, 4, 0, 6}, {2, 5, 9, 6}}));
    EXPECT_EQ(findInManual(index, QStringLiteral("Wayloom-cli")), (QList<ManualMatch>{{3, 5, 0, 11}}));
    // Full-width letters in the query find the half-width ones; "GPS" starts at 18, after 17 Latin
    // characters and one kana.
    EXPECT_EQ(findInManual(index, QStringLiteral("ＧＰＳ")), (QList<ManualMatch>{{3, 5, 18, 3}}));
    // A query of nothing but blanks finds nothing rather than matching everywhere.
    EXPECT_TRUE(findInManual(index, QStringLiteral("  \n")).isEmpty());
    // Three characters before the match at 9 start the excerpt at 6. The cut front gets an
    // ellipsis; the end gets none, because 9 + 6 reaches the end of the unit.
    EXPECT_EQ(matchContext(index, {2, 5, 9, 6}, 3), QStringLiteral("…の列と時系列リスト"));
    // With no current match (-1), a step forward takes the first of three and a step back the
    // last; with no matches at all the result stays -1.
    EXPECT_EQ(stepMatch(-1, 3, true), 0);
    EXPECT_EQ(stepMatch(-1, 3, false), 2);
    EXPECT_EQ(stepMatch(2, 3, true), 0);
    EXPECT_EQ(stepMatch(0, 3, false), 2);
    EXPECT_EQ(stepMatch(0, 0, true), -1);
}

// The manual's table of commands puts "動画として保存" and "再現を動画にします" side by side: the
// words of two cells are no match, and every match lies on the page the view goes to.
TEST_F(HelpWindowTest, SearchNeverJoinsTwoCellsAndEachMatchIsOnItsPage) {
    CHelpDlg help(manual_);
    ASSERT_TRUE(help.ready());
    help.find(QStringLiteral("保存再現"), true);
    EXPECT_TRUE(help.matches().isEmpty());
    EXPECT_EQ(help.searchStatus()->text(), QStringLiteral("見つかりません"));

    help.find(QStringLiteral("動画として保存"), true);
    ASSERT_GE(help.matches().size(), 3);
    // The text of the page goes through searchableText first, so the phrase is looked up in the
    // page's searchable form and not in its raw extracted text.
    for (const ManualMatch& match : help.matches())
        EXPECT_TRUE(searchableText(help.document()->getAllText(match.page).text())
                        .contains(QStringLiteral("動画として保存")))
            << "page " << match.page + 1;
}

// Without its index beside it, the manual is still searched, page by page.
TEST_F(HelpWindowTest, AManualWithoutItsIndexIsSearchedByPage) {
    // Only the PDF is copied to the new folder, so nothing else lies beside it. Each page is then
    // one unit, which is why the unit and page numbers must agree.
    QTemporaryDir folder;
    const QString alone = folder.filePath(QStringLiteral("Manual.pdf"));
    ASSERT_TRUE(QFile::copy(manual_, alone));
    CHelpDlg help(alone);
    ASSERT_TRUE(help.ready());
    help.find(QStringLiteral("表計算ソフト"), true);
    ASSERT_GE(help.matches().size(), 2);
    for (const ManualMatch& match : help.matches())
        EXPECT_EQ(match.unit, match.page);
}

} // namespace
} // namespace wl::ui
