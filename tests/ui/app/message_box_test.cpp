// The message box that shows the program's messages.
#include "app_test_support.h"
#include "text/message_ids.h"
#include "ui/app/qt_translations.h"
#include "ui/base/message_box_presenter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// One message box run: icon goes into the request, shown is the Qt icon expected for it, press is
// the button the script clicks, and result is the code showMessageBox must return for that click.
struct BoxCase {
    const char* name;
    wl::MessageIcon icon;
    QMessageBox::Icon shown;
    QMessageBox::StandardButton press;
    int result;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsDetailThenTextUnderTheProgramTitleAndReportsTheButton) {
    const BoxCase& c = GetParam();
    // Needed for the check of the Yes button's text at the end.
    wl::ui::installQtTranslations(QCoreApplication::instance());
    QString caption, text, yesText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    wl::test::ScriptedDialogs dialogs;
    // Registered before the box is shown. The callback only copies what it sees and clicks; the
    // comparisons wait until showMessageBox has returned.
    dialogs.answerNext<QMessageBox>([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = box.buttons().size();
        // button() returns null for a button the box lacks, so yesText stays empty in the cases
        // with only an OK button.
        if (QAbstractButton* yes = box.button(QMessageBox::Yes))
            yesText = yes->text();
        box.button(c.press)->click();
    });
    // The detail brings its own line break, and the expected text has exactly one between the two
    // parts, so the presenter must join them without adding another.
    const wl::MessageRequest request{wl::msg::kFileNotFound, nullptr, QStringLiteral("/tmp/missing.wlm\n"),
                                     QStringLiteral("ファイルが見つかりません"), c.icon};
    EXPECT_EQ(wl::ui::showMessageBox(request, nullptr), c.result);
    EXPECT_EQ(dialogs.opened(), 1);
    EXPECT_EQ(caption, QStringLiteral("Wayloom"));
    EXPECT_EQ(text, QStringLiteral("/tmp/missing.wlm\nファイルが見つかりません"));
    EXPECT_EQ(icon, c.shown);
    EXPECT_EQ(buttons, c.icon == wl::MessageIcon::Question ? 2 : 1);
    // Qt's own button texts speak Japanese.
    if (c.icon == wl::MessageIcon::Question) {
        // Compared only with Qt's untranslated text, so the test does not depend on the exact
        // wording of the translation.
        EXPECT_NE(yesText, QStringLiteral("&Yes"));
    }
}

// Question appears twice because each of its two buttons has its own result. The names become part
// of the test names, so they must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxTest,
                         ::testing::Values(BoxCase{"Error", wl::MessageIcon::Error, QMessageBox::Critical,
                                                   QMessageBox::Ok, wl::kOk},
                                           BoxCase{"Information", wl::MessageIcon::Information,
                                                   QMessageBox::Information, QMessageBox::Ok, wl::kOk},
                                           BoxCase{"QuestionYes", wl::MessageIcon::Question,
                                                   QMessageBox::Question, QMessageBox::Yes, wl::kYes},
                                           BoxCase{"QuestionNo", wl::MessageIcon::Question,
                                                   QMessageBox::Question, QMessageBox::No, wl::kNo}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
