// The renderer assembled for a document: it decodes the document's shown frame, draws it with the
// document's map image, moves the icons' animation on through the document and draws the selected
// slip it is told is current.
#include "replay/replay_renderer.h"

#include "core/replay/render_fixture.h"
#include "support/settings_sandbox.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::RenderFixture;
using test::stripIcon;

QImage drawn(ReplayRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.drawScene(painter, RenderArea{QPoint(0, 0), size, true}, RenderOptions{});
    return image;
}

TEST(ReplayRenderer, DrawsTheDocumentsShownFrameAndAnimatesThroughTheDocument) {
    RenderFixture f(200, 100);
    const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    const int layer = f.addLayer(stripIcon(10, 10, {colours[0], colours[1], colours[2]}), 3);
    test::loadFrames(f.state, f.frames,
                     {{FrameEntry::make(50, 50, 0, layer, -1)}, {FrameEntry::make(150, 50, 0, layer, -1)}},
                     0);
    ASSERT_TRUE(f.document.prepareMapImage());
    ReplayRenderer renderer(f.document, 96);
    ASSERT_TRUE(renderer.updateFrame(true).rebuilt);
    ASSERT_EQ(renderer.scene().count(), 1);

    // Each drawing shows the next animation frame, counted in the document's model.
    for (int paint = 1; paint <= 3; ++paint) {
        const QImage image = drawn(renderer, QSize(200, 100));
        EXPECT_EQ(image.pixel(50, 50), colours[paint % 3]) << paint;
        EXPECT_EQ(f.state.layers[layer].currentFrame, paint % 3);
    }
    EXPECT_FALSE(f.document.isModified());

    // The document's next frame, decoded once asked for.
    f.document.setShownFrame(1);
    EXPECT_TRUE(renderer.updateFrame(false).rebuilt);
    EXPECT_FALSE(renderer.updateFrame(false).rebuilt);
    const QImage moved = drawn(renderer, QSize(200, 100));
    EXPECT_EQ(moved.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_NE(moved.pixel(150, 50), qRgb(255, 255, 255));
}

TEST(ReplayRenderer, TheCurrentSlipIsWhicheverTheSourceNames) {
    test::SettingsSandbox settingsSandbox; // the slip display switches as a fresh installation has them
    RenderFixture f(400, 300);
    const int layer = f.addLayer(stripIcon(10, 10, {qRgb(0, 0, 0)}));
    f.addNode(layer, 200, 150, 0);
    SlipRecord& slip = f.state.slips[f.state.slipCount++];
    slip = SlipRecord{};
    slip.node = 0;
    slip.rect[0] = -100;
    slip.rect[1] = -100;
    slip.rect[2] = -40;
    slip.rect[3] = -60; // 60 x 40 centred 100 pixels up-left of the node: (70, 30) to (130, 70)
    slip.pictureTransparentColor = kNoColour;
    slip.style = defaultLabelStyle();
    slip.selected = 1;
    test::loadFrames(f.state, f.frames, {{FrameEntry::make(200, 150, 0, layer, 0)}}, 0);
    ASSERT_TRUE(f.document.prepareMapImage());
    ReplayRenderer renderer(f.document, 96);
    renderer.updateFrame(true);
    ASSERT_EQ(renderer.scene().entry(0).slipRect, (DocRect{70, 30, 130, 70}));

    // A selected slip stands on a checkered border: navy while it is current, magenta otherwise.
    auto borderHas = [&](QRgb ink) {
        const QImage image = drawn(renderer, QSize(400, 300));
        return image.pixel(66, 50) == ink || image.pixel(67, 50) == ink;
    };
    EXPECT_TRUE(borderHas(qRgb(255, 0, 255)));
    int current = 0;
    renderer.setCurrentSlipSource([&current] { return current; });
    EXPECT_TRUE(borderHas(qRgb(0, 0, 128)));
    current = -1;
    EXPECT_TRUE(borderHas(qRgb(255, 0, 255)));
}

} // namespace
} // namespace wl
