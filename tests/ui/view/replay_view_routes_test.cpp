// Routes on screen: the view composites them from the renderer's layer, so they must land where the
// nodes are whatever the scroll position and wherever the view lies in its window, and stay there
// while ticks repaint the icons over them.
#include "core/replay/render_fixture.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

TEST(ReplayViewRoutes, LieUnderTheNodesOnScreenAndSurviveTicks) {
    QImage white(1200, 900, QImage::Format_RGB32);
    white.fill(Qt::white);
    test::RenderFixture f(1200, 900, white);
    QImage icon(10, 10, QImage::Format_RGB32);
    icon.fill(Qt::black);
    const int layer = f.addLayer(icon);
    f.addNode(layer, 100, 300);
    f.addNode(layer, 900, 300); // a horizontal route along y = 300
    f.addNode(layer, 900, 700); // then down along x = 900

    QWidget window;
    window.resize(700, 560);
    CQ40517View view(f.document, &window);
    view.setGeometry(30, 40, 600, 400); // the view does not start at the window's corner
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(f.document.prepareMapImage());
    view.initializeView();
    view.horizontalScrollBar()->setValue(500);
    view.verticalScrollBar()->setValue(250);
    const QPoint scroll = view.scrollPosition();
    ASSERT_EQ(scroll, QPoint(500, 250));
    test::loadFrames(f.state, f.frames,
                     {{FrameEntry::make(600, 300, 0, layer, -1)}, {FrameEntry::make(620, 300, 0, layer, -1)}},
                     0);
    view.updateFrame(true);
    view.viewport()->repaint();

    const QRgb route = qRgb(87, 126, 179);
    const QPoint viewport = view.viewport()->mapTo(&window, QPoint(0, 0));
    auto onScreen = [&](int mapX, int mapY) {
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        return shot.pixel(viewport + QPoint(mapX, mapY) - scroll);
    };
    EXPECT_EQ(onScreen(550, 300), route);
    EXPECT_EQ(onScreen(900, 400), route);
    EXPECT_NE(onScreen(550, 301), route);
    EXPECT_EQ(onScreen(600, 300), qRgb(0, 0, 0)); // the icon over the route

    // A tick moves the icon (the view decodes and repaints at once): the route shows again where it was.
    f.document.setShownFrame(1);
    EXPECT_EQ(onScreen(600, 300), route);
    EXPECT_EQ(onScreen(620, 300), qRgb(0, 0, 0));

    // Hidden routes disappear at the next paint.
    view.setShowRoutes(false);
    view.viewport()->repaint();
    EXPECT_EQ(onScreen(550, 300), qRgb(255, 255, 255));
}

} // namespace
} // namespace wl::ui
