// The modal-dialog seam as the widget tests use it: the button an answer presses is what the program
// gets back, and a dialog not answered as scripted fails the test and closes at once instead of waiting.
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

using namespace wl::ui;

namespace {

using wl::test::ScriptedDialogs;

// A question box as the program builds one.
class Question : public QMessageBox {
public:
    // The class has no Q_OBJECT, so its meta-object still reports QMessageBox, which is the name
    // the expected failure texts contain.
    Question()
        : QMessageBox(QMessageBox::Question, QStringLiteral("Wayloom"), QStringLiteral("続けますか?"),
                      QMessageBox::Yes | QMessageBox::No) {}
};

TEST(ModalDialogs, TheButtonTheAnswerPressesIsTheResult) {
    // Each round has its own ScriptedDialogs, so opened() starts from 0 and must be 1 both times.
    for (const QMessageBox::StandardButton press : {QMessageBox::Yes, QMessageBox::No}) {
        ScriptedDialogs dialogs;
        bool shownWhileAnswered = false;
        dialogs.answerNext<QMessageBox>([&](QMessageBox& box) {
            // Visibility is recorded inside the answer, because the box is already closed when
            // exec returns.
            shownWhileAnswered = box.isVisible();
            box.button(press)->click();
        });
        Question box;
        EXPECT_EQ(wl::ui::modalDialogs().exec(box), press);
        EXPECT_TRUE(shownWhileAnswered);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(dialogs.opened(), 1);
    }
}

struct MisansweredCase {
    const char* name;
    // Queues the answers before the dialog runs; an empty script means that no dialog was
    // expected.
    std::function<void(ScriptedDialogs&)> script;
    const char* failure;
};

class ModalDialogsMisanswered : public ::testing::TestWithParam<MisansweredCase> {};

TEST_P(ModalDialogsMisanswered, FailsTheTestAndClosesTheDialogRejected) {
    const MisansweredCase& c = GetParam();
    ScriptedDialogs dialogs;
    c.script(dialogs);
    Question box;
    // The start value -1 is neither Rejected nor a button, so the later check proves that exec
    // returned a result.
    int result = -1;
    // The macro passes only if the statement produces exactly one non-fatal failure containing the
    // given text. The failure is caught here and does not fail this test.
    EXPECT_NONFATAL_FAILURE(result = wl::ui::modalDialogs().exec(box), c.failure);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(box.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModalDialogsMisanswered,
    ::testing::Values(
        MisansweredCase{"Unexpected", [](ScriptedDialogs&) {}, "unexpected modal dialog QMessageBox"},
        MisansweredCase{"OtherClass",
                        [](ScriptedDialogs& d) { d.answerNext<QInputDialog>([](QInputDialog&) {}); },
                        "expected a QInputDialog, the program opened a QMessageBox"},
        MisansweredCase{"LeftOpen",
                        [](ScriptedDialogs& d) { d.answerNext<QMessageBox>([](QMessageBox&) {}); },
                        "left the QMessageBox open"}),
    [](const auto& info) { return std::string(info.param.name); });

// The object is created inside the macro's statement so that its destructor runs there too. That
// is where the unused answer is reported, and outside the block the failure would not be caught.
TEST(ModalDialogs, AnAnswerNoDialogUsedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answerNext<QMessageBox>([](QMessageBox&) {});
        },
        "no QMessageBox was opened");
}

} // namespace
