// The slip text dialog: its byte counter and what it accepts or refuses on OK.
#include "support/message_recorder.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "ui/tools/text_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// Types into the slip text dialog, moves the focus about and presses OK or Cancel, then checks the
// counter, the result, the text given back and the recorded messages. SetUp shows the dialog,
// waits until it is active and puts the focus in the edit, since several checks depend on where
// the focus is. The caller's side of the dialog is CP932 bytes with CR LF, while the edit holds
// Unicode with single line feeds. typeText() sends a whole string as one key event without a key
// code, which suits characters no key produces.
void typeText(QWidget* target, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
}

class TextDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.show();
        dialog.activateWindow();
        // A fatal failure here keeps the test body from running, so no test works on an inactive
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.edit()->setFocus();
    }

    CTextDlg dialog;
    test::MessageRecorder recorder;
};

TEST_F(TextDialogTest, CounterFollowsTypingInCp932BytesWithLineBreaksAsTwo) {
    EXPECT_EQ(dialog.counter()->text(), "[0000]");
    // The three kanji count 6, the line break makes it 8 and the two letters 10.
    typeText(dialog.edit(), QStringLiteral("東京駅"));
    EXPECT_EQ(dialog.counter()->text(), "[0006]");
    QTest::keyClick(dialog.edit(), Qt::Key_Return);
    typeText(dialog.edit(), QStringLiteral("ab"));
    EXPECT_EQ(dialog.counter()->text(), "[0010]");

    // Half-width katakana take one byte each.
    dialog.edit()->setPlainText(QStringLiteral("ｱｲ"));
    EXPECT_EQ(dialog.counter()->text(), "[0002]");
}

TEST_F(TextDialogTest, CounterIsRewrittenWhenTheEditGetsTheFocus) {
    dialog.setText("abc");
    // The text itself does not change after this, so only the focus coming back can rewrite the
    // label. The focus goes to the OK button first, because setting it on an edit that already has
    // it sends no event.
    dialog.counter()->setText("stale");
    dialog.okButton()->setFocus();
    dialog.edit()->setFocus();
    EXPECT_EQ(dialog.counter()->text(), "[0003]");
}

TEST_F(TextDialogTest, OpensWithTheCallersTextAndGivesItBackWithCrLf) {
    // Each line has three characters of two bytes, and the break counts 2: 6 + 2 + 6 = 14,
    // although the edit holds the break as one character.
    dialog.setText(toCp932(QStringLiteral("一行目\r\n二行目")).value());
    EXPECT_EQ(dialog.edit()->toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(dialog.counter()->text(), "[0014]");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), toCp932(QStringLiteral("一行目\r\n二行目")).value());
    EXPECT_TRUE(recorder.empty());
}

TEST_F(TextDialogTest, CancelLeavesTheTextUnchanged) {
    dialog.setText("before");
    // This changes the edit alone; text() must still give what the caller passed in.
    typeText(dialog.edit(), QStringLiteral("追加"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.text(), "before");
}

struct OkCase {
    const char* name;
    QString text;
    int refusal; // 0: accepted
};

class TextDialogOkTest : public TextDialogTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(TextDialogOkTest, AcceptsOrRefusesAndKeepsTheDialogOpen) {
    const OkCase& c = GetParam();
    // Stands for the caller's text, which a refused OK must leave alone.
    dialog.setText("old");
    dialog.edit()->setPlainText(c.text);
    // Takes the focus out of the edit beforehand, so finding it there after a refusal shows that
    // the dialog put it back.
    dialog.okButton()->setFocus();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    if (c.refusal == 0) {
        EXPECT_TRUE(recorder.empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.text(), toCp932(c.text).value());
        return;
    }
    // Fatal, because last() in the checks below needs a list that is not empty.
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.lastId(), c.refusal);
    EXPECT_EQ(recorder.messages.last().icon, MessageIcon::Error);
    EXPECT_EQ(recorder.messages.last().owner, &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.edit()->hasFocus());
    EXPECT_EQ(dialog.text(), "old");
}

// The limit of 1000 bytes is itself accepted: 1000 letters, or 500 characters of two bytes. One
// more letter makes 1001 and is refused. One character without a CP932 code is enough to refuse
// text that is otherwise fine.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDialogOkTest,
    ::testing::Values(OkCase{"Empty", QString(), msg::kNoTextEntered},
                      OkCase{"ExactlyThousandBytes", QString(1000, QLatin1Char('a')), 0},
                      OkCase{"FiveHundredDoubleByte", QString(500, QChar(0x3042)), 0},
                      OkCase{"ThousandAndOneBytes", QString(1001, QLatin1Char('a')), msg::kTextOver1000Bytes},
                      OkCase{"DoubleBytePastLimit", QString(500, QChar(0x3042)) + "a",
                             msg::kTextOver1000Bytes},
                      OkCase{"Hangul", QStringLiteral("地図 한글"), msg::kTextNotCp932},
                      OkCase{"Emoji", QStringLiteral("付箋😀"), msg::kTextNotCp932}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(TextDialogTest, RefusalOfUnrepresentableTextNamesTheCharacters) {
    // 한 occurs twice but is to be named once, in order of first appearance, so the detail reads 한😀
    // without 한한.
    dialog.edit()->setPlainText(QStringLiteral("a한b한😀"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(recorder.lastId(), msg::kTextNotCp932);
    EXPECT_TRUE(recorder.lastDetail().contains(QStringLiteral("한😀")));
    EXPECT_FALSE(recorder.lastDetail().contains(QStringLiteral("한한")));
}

} // namespace
} // namespace wl::ui
