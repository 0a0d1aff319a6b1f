// Where the view shows a replay: a replay loaded while the program starts is placed as the same replay
// loaded later (its zoom and stored scroll position applied once the view has its real size), and the
// model keeps the stored scroll position until a save takes the view's.
#include "app_test_support.h"
#include "support/cabinet_packer.h"
#include "support/route_data_builder.h"
#include "ui/frame/main_frame.h"
#include "ui/view/replay_view.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

using test::AppHarness;
using test::BuiltLayer;
using test::BuiltNode;

// A map much larger than the window, a stored scroll position inside it, and a main layer that
// starts far from that position (tracking would pull the view towards it).
QString packedJourney(const QString& folder) {
    test::RouteDataBuilder b;
    b.mapWidth = 3000;
    b.mapHeight = 2000;
    b.scrollX = 40;
    b.scrollY = 30;
    b.layers = {BuiltLayer{}};
    b.nodes = {BuiltNode{0, -1, 2600, 1800, 0, 0}, BuiltNode{0, -1, 2400, 1500, 600, 600}};
    const QString path = folder + QStringLiteral("/journey.txa");
    EXPECT_TRUE(test::packOneFile(path, "route.dat", b.build()));
    return path;
}

QPoint shownScroll(CQ40517App& app) {
    QCoreApplication::processEvents();
    return app.mainFrame()->view()->scrollPosition();
}

TEST(ReplayPlacement, AContainerOnTheCommandLineOpensWhereTheFileSetButtonWouldOpenIt) {
    AppHarness::setStartup(0, 0);
    QPoint later;
    {
        AppHarness harness;
        const QString path = packedJourney(harness.folder.path());
        ASSERT_TRUE(harness.app->initInstance({}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.app->mainFrame()));
        ASSERT_TRUE(harness.app->mainFrame()->importTimeSeries(path));
        later = shownScroll(*harness.app);
    }
    EXPECT_EQ(later, QPoint(40, 30));

    AppHarness harness;
    const QString path = packedJourney(harness.folder.path());
    ASSERT_TRUE(harness.app->initInstance({path}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.app->mainFrame()));
    EXPECT_TRUE(harness.messages.empty());
    EXPECT_EQ(harness.state().settings.loaded, 1);
    EXPECT_EQ(shownScroll(*harness.app), later);
}

TEST(ReplayPlacement, TheModelTakesTheViewsScrollPositionOnlyWhenSaved) {
    AppHarness::setStartup(0, 0);
    AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({packedJourney(harness.folder.path())}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.app->mainFrame()));
    CQ40517View* view = harness.app->mainFrame()->view();
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(200);
    EXPECT_EQ(harness.state().map.scrollX, 40) << "scrolling leaves the stored position alone";

    // The title carries the document's name and the desktop's modified mark.
    CMainFrame* frame = harness.app->mainFrame();
    EXPECT_TRUE(frame->isWindowModified()) << "an import modifies the replay";
    const QString saved = harness.folder.filePath(QStringLiteral("kept.wlm"));
    harness.choices.files.enqueue(saved);
    ASSERT_TRUE(harness.app->shell()->save(frame));
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("kept.wlm[*] - Wayloom"));
    EXPECT_EQ(wl::settings::readText(QStringLiteral("Last"), QStringLiteral("FilePath"), QString()),
              QDir::toNativeSeparators(saved));
    ReplayDocument reopened;
    ASSERT_TRUE(reopened.allocate());
    ASSERT_TRUE(reopened.readDocumentFile(saved));
    EXPECT_EQ(QPoint(reopened.state().map.scrollX, reopened.state().map.scrollY), QPoint(300, 200));
}

} // namespace
} // namespace wl::ui
