// The name entry dialog: its byte counter and the names it accepts or refuses on OK.
#include "support/message_recorder.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "ui/tools/rename_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// Runs the name entry dialog without the rest of the program: a test puts text into the edit,
// presses OK or Esc, and compares the dialog's result and name. The edit holds Unicode while
// setName and name work in CP932 bytes, so the tests convert between the two. Refusals are read
// from the recorder. Only an accepted OK changes the name; a refusal or a cancel leaves the bytes
// given before.
class RenameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus exists only in the active window, so the later hasFocus check depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    CRenameDlg dialog;
    test::MessageRecorder recorder;
};

TEST_F(RenameDialogTest, OpensWithTheNameAndCountsBytesAsTheUserTypes) {
    // The dialog is already on screen, so setName has to refresh both the edit and the counter: 船
    // takes 2 bytes and A takes 1, which gives 3.
    dialog.setName(toCp932(QStringLiteral("船A")).value());
    EXPECT_EQ(dialog.edit()->text(), QStringLiteral("船A"));
    EXPECT_EQ(dialog.counter()->text(), QStringLiteral("3/100")) << "the template text is replaced at once";
    // Puts the cursor at the end with nothing selected, so the typed text is added. 丸 takes 2
    // bytes and the half-width ｶ takes 1, and 3 becomes 6.
    dialog.edit()->end(false);
    QTest::sendKeyEvent(QTest::Click, dialog.edit(), Qt::Key_unknown, QStringLiteral("丸ｶ"), Qt::NoModifier);
    EXPECT_EQ(dialog.counter()->text(), QStringLiteral("6/100")) << "a double-byte character adds 2";
    EXPECT_TRUE(dialog.counter()->accessibleName().endsWith(QStringLiteral(" 6/100")))
        << "a screen reader hears the count, not only what it counts";
    // Esc cancels: the name the caller gave stays.
    QTest::keyClick(dialog.edit(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.name(), toCp932(QStringLiteral("船A")).value());
}

struct NameCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of ASCII
    // letters, digits or underscores.
    const char* name;
    QString text;
    int refusal;         // 0: accepted
    const char* counter; // what the counter shows
};

class RenameDialogOk : public RenameDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RenameDialogOk, AcceptsOneToOneHundredBytesOfCp932) {
    const NameCase& c = GetParam();
    // A known earlier name, so that a refused text can be shown to leave it in place.
    dialog.setName("old");
    dialog.edit()->setText(c.text);
    EXPECT_EQ(dialog.counter()->text(), QString::fromLatin1(c.counter));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    if (c.refusal == 0) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.name(), toCp932(c.text).value());
        EXPECT_TRUE(recorder.empty());
        return;
    }
    EXPECT_EQ(recorder.lastId(), c.refusal);
    EXPECT_EQ(recorder.messages.last().icon, MessageIcon::Error);
    // The refusal for characters outside CP932 carries a detail text, which the last test checks.
    if (c.refusal != msg::kTextNotCp932) {
        EXPECT_EQ(recorder.lastDetail(), QString()) << "the message stands alone";
    }
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_TRUE(dialog.edit()->hasFocus()) << "the focus is back in the edit";
    EXPECT_EQ(dialog.name(), QByteArray("old"));
}

// The limit is in bytes: 50 kanji of 2 bytes fill 100 exactly, and one more letter gives 101. In
// the last case the counter shows 4, 2 for 船 and 2 for the emoji, so a count below 100 does not
// mean that the text is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameDialogOk,
    ::testing::Values(NameCase{"Fifty", QString(50, QChar(0x6F22)), 0, "100/100"},
                      NameCase{"HundredAscii", QString(100, QLatin1Char('a')), 0, "100/100"},
                      NameCase{"HundredAndOne", QString(50, QChar(0x6F22)) + QLatin1Char('a'),
                               msg::kTextOver100Bytes, "101/100"},
                      NameCase{"Empty", QString(), msg::kNoTextEntered, "0/100"},
                      NameCase{"NotCp932", QStringLiteral("船😀"), msg::kTextNotCp932, "4/100"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(RenameDialogTest, ACharacterCp932CannotHoldIsNamedInTheRefusal) {
    dialog.edit()->setText(QStringLiteral("한국"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.lastId(), msg::kTextNotCp932);
    EXPECT_TRUE(recorder.lastDetail().contains(QStringLiteral("한국")))
        << recorder.lastDetail().toStdString();
}

} // namespace
} // namespace wl::ui
