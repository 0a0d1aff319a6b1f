// The environment dialog on its own: its six boxes show the switches it was given, every click goes
// into its switches at once, and its texts, ids and buttons are those of the program.
#include "ui/tools/kanset_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

using S = EnvironmentSwitches;

struct BoxCase {
    int id;
    const char* text;
    bool S::*member;
};

const BoxCase kBoxes[] = {
    {CKansetDlg::kIdcFirstOpen, "1 起動時に前回のファイルを開く(&L)", &S::firstOpen},
    {CKansetDlg::kIdcDemoDisplay, "2 起動時にサンプル表示の確認を表示する(&F)", &S::demoDisplay},
    {CKansetDlg::kIdcGuideDisplay, "3 新規オープン時のガイドを表示する(&G)", &S::guideDisplay},
    {CKansetDlg::kIdcFreeSlips, "・関連付けのない付箋を表示する(&D)", &S::freeSlips},
    {CKansetDlg::kIdcLinkedSlips, "・レイヤーアイコンに関連付けられた付箋を表示する(&T)", &S::linkedSlips},
    {CKansetDlg::kIdcPreviewButton, "・イメージの右下にプレビューボタンを表示する(&B)", &S::previewButton},
};

TEST(KansetDialog, EachBoxShowsItsSwitchAndEveryClickGoesIntoIt) {
    for (const BoxCase& c : kBoxes) {
        // Only this switch on, then only this switch off: the box follows its own switch alone.
        for (bool on : {true, false}) {
            S given{!on, !on, !on, !on, !on, !on};
            given.*c.member = on;
            CKansetDlg dialog(given);
            dialog.show();
            QCheckBox* box = dialog.box(c.id);
            ASSERT_NE(box, nullptr) << c.id;
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(box->objectName(), QStringLiteral("control%1").arg(c.id));
            EXPECT_EQ(box->isChecked(), on) << c.text;
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
            S expected = given;
            expected.*c.member = !on;
            EXPECT_EQ(dialog.switches(), expected) << c.text;
            // Assistive technology toggles without a click.
            box->toggle();
            EXPECT_EQ(dialog.switches(), given) << c.text;
        }
    }
}

TEST(KansetDialog, TitleTextsOnTheLeftAndItsTwoButtons) {
    CKansetDlg dialog(S{});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("環境設定"));
    for (const BoxCase& c : kBoxes) {
        QCheckBox* box = dialog.box(c.id);
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << "the box stands right of its text";
        EXPECT_FALSE(box->toolTip().isEmpty());
        EXPECT_EQ(box->accessibleDescription(), box->toolTip());
    }
    EXPECT_EQ(dialog.box(1234), nullptr);
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("保存して終了(&S)"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("中止(&C)"));
    EXPECT_TRUE(dialog.okButton()->isDefault());
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace wl::ui
