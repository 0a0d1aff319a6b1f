// The recently used documents: kept in the settings store, listed in the application menu.
#include "app_test_support.h"
#include "settings/settings_store.h"
#include "ui/app/recent_file_list.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesAtMostSevenAndStoredAtOnce) {
    // Blanks File1 to File7 in the store, so the first load finds nothing.
    wl::test::AppHarness::setStartup(0, 0);
    RecentFileList list;
    list.load();
    EXPECT_TRUE(list.paths().isEmpty());
    // Eight additions to a list of seven: r1 drops out, leaving r8 down to r2.
    for (int n = 1; n <= 8; ++n)
        list.add(QStringLiteral("/docs/r%1.wlm").arg(n));
    // r5 is already listed, so it moves to the front and the count stays at seven.
    list.add(QStringLiteral("/docs/r5.wlm"));
    const QStringList expected{"/docs/r5.wlm", "/docs/r8.wlm", "/docs/r7.wlm", "/docs/r6.wlm",
                               "/docs/r4.wlm", "/docs/r3.wlm", "/docs/r2.wlm"};
    EXPECT_EQ(list.paths(), expected);
    // A second list reads the store although nothing asked the first one to save, which shows that
    // add itself writes.
    RecentFileList reread;
    reread.load();
    EXPECT_EQ(reread.paths(), expected);
    EXPECT_EQ(wl::settings::readText(QStringLiteral("Recent File List"), QStringLiteral("File1"), QString()),
              QStringLiteral("/docs/r5.wlm"));
}

TEST(RecentFileListTest, ApplicationMenuListsTheRecentDocuments) {
    // Must come before File2 is written, because setStartup blanks File2 to File7.
    wl::test::AppHarness::setStartup(0, 0, QStringLiteral("/docs/last.wlm"));
    wl::settings::writeText(QStringLiteral("Recent File List"), QStringLiteral("File2"),
                            QStringLiteral("/docs/before.wlm"));
    wl::test::AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    QStringList entries;
    for (QAction* action : harness.app->mainFrame()->ribbonBar()->applicationMenu()->actions()) {
        // Recent documents are told from the other menu entries by the path in their data; the
        // text has just the number and the file name.
        if (action->data().toString().endsWith(QStringLiteral(".wlm")))
            entries << action->text();
    }
    EXPECT_EQ(entries, (QStringList{"&1 last.wlm", "&2 before.wlm"}));
}

} // namespace
