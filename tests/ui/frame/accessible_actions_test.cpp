// A screen reader's actions on the main window's buttons: answered at once, the command run right
// after, so that a command opening a modal window does not keep the accessibility bus waiting.
#include "../app/app_test_support.h"
#include "ui/base/command_ids.h"
#include "ui/base/modal_dialogs.h"
#include "ui/frame/my_ribbon_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wl::ui;
using namespace wl::ui::cmd;

namespace {

// Runs no dialog: counts it and closes it as a person pressing Cancel would.
class CountingDialogs final : public ModalDialogs {
public:
    // Installs itself on construction and puts the previous handler back on destruction, so
    // instances must be destroyed in reverse order of creation.
    CountingDialogs() { previous_ = setModalDialogs(this); }
    ~CountingDialogs() override { setModalDialogs(previous_); }
    // Returns without entering an event loop, so the calling command carries on at once as if the
    // dialog had been cancelled.
    int exec(QDialog&) override {
        ++opened;
        return QDialog::Rejected;
    }
    int opened = 0;

private:
    ModalDialogs* previous_ = nullptr;
};

// Null when the widget has no accessible interface or that interface offers no actions; callers
// assert on it before use.
QAccessibleActionInterface* actionsOf(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->actionInterface() : nullptr;
}

// The parameter is the id of a command that has its own ribbon button and ends in exactly one
// dialog or message.
class AccessibleCommandTest : public wl::test::RunningAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(AccessibleCommandTest, PressIsAnsweredBeforeTheCommandOpensItsWindow) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    // Set before the press, so that a command that asks a question instead of opening a dialog
    // gets a refusal.
    harness->messages.setAnswer(wl::kNo);
    QToolButton* button = frame->ribbonBar()->commandButton(GetParam());
    ASSERT_NE(button, nullptr);
    QAccessibleActionInterface* actions = actionsOf(button);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Created only after the import, so the count covers just what the press causes.
    CountingDialogs dialogs;
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialogs.opened, 0) << "nothing modal runs inside the action";
    EXPECT_TRUE(harness->messages.empty());
    QCoreApplication::processEvents();
    // Either route satisfies the sum: one dialog and no message is 1 + 0, one message and no
    // dialog is 0 + 1. A command that ran twice would give 2.
    EXPECT_EQ(dialogs.opened + harness->messages.messages.size(), 1) << "the command ran right after";
}

INSTANTIATE_TEST_SUITE_P(ModalCommands, AccessibleCommandTest,
                         ::testing::Values(ID_HELP_DSP, ID_CHANGE_ICON, ID_CHUUYA_SET, ID_SHUTTER,
                                           ID_FILE_PRINT_DIRECT));

class AppButtonTest : public wl::test::RunningAppTest {};

TEST_F(AppButtonTest, ItsShowMenuOpensTheMenuAfterAnswering) {
    auto* appButton = frame->ribbonBar()->findChild<QToolButton*>(QStringLiteral("appButton"));
    ASSERT_NE(appButton, nullptr);
    QAccessibleActionInterface* actions = actionsOf(appButton);
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opens after the action returns";
    QString shown;
    // Queued before events are processed, because a menu that runs its own event loop would hold
    // processEvents() until something closes it.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->objectName();
            menu->close();
        }
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, appButton->menu()->objectName());
    // Without a popup the name stays empty, and the comparison above would still pass if the menu
    // had no object name.
    EXPECT_FALSE(shown.isEmpty());
}

// A menu item pressed by a screen reader: the menu closes and the command's window opens after the
// answer, as the application menu's About, Settings and GPS items do.
TEST_F(AppButtonTest, AMenuItemsPressIsAnsweredBeforeItsWindowOpens) {
    QMenu* menu = frame->ribbonBar()->applicationMenu();
    QAction* about = frame->commandAction(ID_APP_ABOUT);
    ASSERT_NE(about, nullptr);
    bool pressed = false;
    // Starts at -1 so that an item never pressed cannot pass for one that opened nothing, which is
    // 0.
    int openedInside = -1;
    CountingDialogs dialogs;
    // Has to be queued before exec(), which blocks in the menu's own event loop; the lambda runs
    // inside that loop.
    QTimer::singleShot(0, [&] {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(node, nullptr);
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* item = node->child(i);
            // Finds the item by the identity of its action, so its text and position in the menu
            // do not matter.
            if (!item || item->object() != about)
                continue;
            QAccessibleActionInterface* actions = item->actionInterface();
            ASSERT_NE(actions, nullptr);
            actions->doAction(QAccessibleActionInterface::pressAction());
            pressed = true;
            // Read straight after doAction(), before control returns to the event loop, so a
            // deferred dialog is not yet counted.
            openedInside = dialogs.opened;
        }
        // Ends exec() even when no item matched, leaving the pressed check to report it.
        menu->hide();
    });
    menu->exec(frame->mapToGlobal(QPoint(0, 48)));
    // Lets a command still queued when exec() returned run before the final count.
    QCoreApplication::processEvents();
    ASSERT_TRUE(pressed) << "the menu offers its About item";
    EXPECT_EQ(openedInside, 0) << "nothing modal runs inside the action";
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(dialogs.opened, 1) << "the About box opened right after";
}

} // namespace
