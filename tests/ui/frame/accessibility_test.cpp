// What a screen reader or an automation tool finds in the windows of a loaded replay: every control a
// person can operate is announced with a name and a description.
#include "../app/app_test_support.h"
#include "support/fixtures.h"
#include "ui/base/command_ids.h"
#include "ui/frame/main_frame.h"
#include "ui/help/help_dlg.h"
#include "ui/list/list_dlg.h"
#include "ui/overlays/ruler_dlg.h"
#include "ui/overlays/time_dlg.h"
#include "ui/tools/about_dialog.h"
#include "ui/tools/kanset_dialog.h"

#include <QAccessible>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace wl::ui;
using wl::test::AppHarness;

namespace {

// What a person operates: the roles of controls, and whatever takes the keyboard focus (the replay
// area). Scroll bars are announced by their role and orientation and need no name.
bool isControl(QAccessibleInterface* node) {
    if (node->state().focusable)
        return true;
    switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

struct Missing {
    QStringList names;
    QStringList descriptions; // absent, or markup that a screen reader would read out
};

QString describe(QAccessibleInterface* node, const QString& path) {
    const QObject* object = node->object();
    QString who = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?");
    if (object && !object->objectName().isEmpty())
        who += QLatin1Char('#') + object->objectName();
    return QStringLiteral("%1 %2 (role 0x%3)").arg(path, who).arg(int(node->role()), 0, 16);
}

// Walks node and everything under it as assistive technology does, through child().
void collectUnnamed(QAccessibleInterface* node, const QString& path, Missing& missing) {
    if (node->state().invisible || node->state().offscreen)
        return;
    if (isControl(node)) {
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            missing.names << describe(node, path);
        const QString description = node->text(QAccessible::Description).trimmed();
        if (description.isEmpty() || Qt::mightBeRichText(description))
            missing.descriptions << describe(node, path) + QLatin1String(": ") + description;
    }
    // The cells of a table are its content, not controls of their own.
    if (node->role() == QAccessible::Table)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            collectUnnamed(child, path + QLatin1Char('/') + QString::number(i), missing);
    }
}

TEST(Accessibility, EveryControlOfTheLoadedReplayHasANameAndADescription) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(0, 0);
    AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    CMainFrame* frame = harness.app->mainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_TRUE(frame->importTimeSeries(sample));
    QCoreApplication::processEvents();
    CListDlg* list = frame->listDialog();
    ASSERT_NE(list, nullptr);
    if (!list->isVisible()) {
        frame->updateCommandUi();
        frame->commandAction(cmd::ID_LIST_DSP)->trigger();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));

    // Narrow, the ribbon folds commands into its overflow button; wide, every command has its button.
    // The list is a window of its own: assistive technology reaches it as a top-level window.
    Missing missing;
    int walked = 0;
    for (int width : {frame->minimumWidth(), 1900}) {
        frame->resize(width, 900);
        QCoreApplication::processEvents();
        // The time window and the ruler float over the view as windows of their own too.
        for (QWidget* window :
             {static_cast<QWidget*>(frame), static_cast<QWidget*>(list),
              static_cast<QWidget*>(frame->timeWindow()), static_cast<QWidget*>(frame->ruler())}) {
            QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
            ASSERT_NE(root, nullptr);
            const QString path = QStringLiteral("%1@%2").arg(window->metaObject()->className()).arg(width);
            collectUnnamed(root, path, missing);
            walked += root->childCount();
        }
    }
    EXPECT_GT(walked, 4);
    EXPECT_TRUE(missing.names.isEmpty()) << "controls without a name:\n"
                                         << missing.names.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(missing.descriptions.isEmpty()) << "controls without a description:\n"
                                                << missing.descriptions.join(QLatin1Char('\n')).toStdString();
}

TEST(Accessibility, EveryControlOfTheSettingsAboutAndHelpWindowsHasANameAndADescription) {
    CKansetDlg settings(wl::EnvironmentSwitches{});
    CAboutDlg about;
    std::unique_ptr<CHelpDlg> help;
    QList<QWidget*> windows{&settings, &about};
    const QString manual = wl::test::bundledManual();
    if (!manual.isEmpty()) {
        help = std::make_unique<CHelpDlg>(manual);
        windows.append(help.get());
    }
    Missing missing;
    for (QWidget* window : windows) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(root, nullptr);
        collectUnnamed(root, QString::fromLatin1(window->metaObject()->className()), missing);
    }
    EXPECT_TRUE(missing.names.isEmpty()) << "controls without a name:\n"
                                         << missing.names.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(missing.descriptions.isEmpty()) << "controls without a description:\n"
                                                << missing.descriptions.join(QLatin1Char('\n')).toStdString();
    if (manual.isEmpty())
        GTEST_SKIP() << "the build made no Manual.pdf: the help window was not walked";
}

} // namespace
