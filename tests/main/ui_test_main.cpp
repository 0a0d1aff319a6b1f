// Test entry for the widget tests: a widget application on the offscreen platform. Nothing waits for
// a person or the clock: the user interface's pauses return at once (a test that looks at them installs
// its own wait), and a modal dialog no test answers fails that test instead of hanging.
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "ui/base/blocking_wait.h"
#include "ui/base/queued_accessible_actions.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace wl::ui;

int main(int argc, char** argv) {
    wl::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    wl::ui::installQueuedAccessibleActions();
    ::testing::InitGoogleTest(&argc, argv);
    wl::ui::setBlockingWait([](int) {});
    wl::test::ScriptedDialogs noDialogExpected;
    return RUN_ALL_TESTS();
}
