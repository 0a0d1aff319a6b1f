// Layer name labels: where they go for every position, how big they are, and how they are drawn
// (box or bare text, the main layer inverted while tracked), through the renderer as the view does.
#include "core/replay/render_fixture.h"
#include "imaging/picture_draw.h"
#include "replay/layer_labels.h"
#include "replay/slip_layout.h"
#include "text/cp932.h"

#include <QFontMetrics>
#include <cstring>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::RenderFixture;
using test::rgbOfColour;

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void nameLayer(ReplayState& state, int layer, const char* name) {
    std::memset(state.layers[layer].name, 0, sizeof state.layers[layer].name);
    std::strncpy(state.layers[layer].name, name, sizeof state.layers[layer].name - 1);
}

TEST(LayerLabels, EveryPositionPlacesTheLabelCentreAtItsOffset) {
    const struct {
        int position;
        QPoint offset;
    } cases[] = {{1, {50, -50}}, {2, {50, 0}},    {3, {50, 50}}, {4, {0, 50}}, {5, {-50, 50}},
                 {6, {-50, 0}},  {7, {-50, -50}}, {8, {0, -50}}, {0, {0, 0}},  {9, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(labelOffset(c.position, 50), c.offset) << c.position;
}

TEST(LayerLabels, TheRectangleIsTheNameWidenedByTheMargin) {
    RenderFixture f;
    f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    nameLayer(f.state, 0, "Ship 12");
    LabelLayout layout(f.state, 96);
    const TextStyle& style = f.state.settings.labelStyle;
    const QFontMetrics metrics(makeFont(fromCp932Field(style.fontFace, sizeof style.fontFace),
                                        style.fontPointSize, style.fontBold != 0, 96));
    const int w = metrics.horizontalAdvance(QStringLiteral("Ship 12"));
    const int h = metrics.height();
    ASSERT_EQ(style.margin, 5);
    // Below at 50: centred at (200, 150), w/2 + margin + 3 to each side, h/2 + margin up and down.
    EXPECT_EQ(layout.labelRect(0, 200, 100),
              (DocRect{200 - w / 2 - 8, 150 - h / 2 - 5, 200 + w / 2 + 8, 150 + h / 2 + 5}));
    f.state.settings.labelPosition = 7;
    f.state.settings.labelDistance = 20;
    EXPECT_EQ(layout.labelRect(0, 200, 100),
              (DocRect{180 - w / 2 - 8, 80 - h / 2 - 5, 180 + w / 2 + 8, 80 + h / 2 + 5}));
}

TEST(LayerLabels, AMeasuredNameFollowsARenameAndAFontChange) {
    // Names are measured once and kept: a renamed layer or a new label font must still be measured.
    RenderFixture f;
    f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    nameLayer(f.state, 0, "Ship");
    LabelLayout layout(f.state, 96);
    const int before = layout.labelRect(0, 0, 0).toQRect().width();
    nameLayer(f.state, 0, "Ship with a much longer name");
    const int renamed = layout.labelRect(0, 0, 0).toQRect().width();
    EXPECT_GT(renamed, before + 50);
    f.state.settings.labelStyle.fontPointSize *= 2;
    EXPECT_GT(layout.labelRect(0, 0, 0).toQRect().width(), renamed + 50);
}

struct LabelScene : RenderFixture {
    SceneRenderer renderer{state, map};
    LabelLayout layout{state, 96};
    SceneLayoutMeasurer labelMeasurer{layout, nullptr};
    LabelScene() : RenderFixture(300, 200, solid(300, 200, qRgb(255, 255, 255))) {
        state.settings.showLabels = 1;
        addLayer(solid(10, 10, qRgb(0, 0, 0)));
        addLayer(solid(10, 10, qRgb(0, 0, 0)));
        nameLayer(state, 0, "AAAA");
        nameLayer(state, 1, "BBBB");
        attachLabels(renderer, layout);
        EXPECT_TRUE(map.prepare(state));
    }
    QImage draw() {
        test::loadFrames(state, frames,
                         {{FrameEntry::make(80, 60, 0, 0, -1), FrameEntry::make(220, 60, 0, 1, -1)}}, 0);
        scene.UpdateFrame(state, frames, true, labelMeasurer);
        return capture(renderer);
    }
    QRect label(int i) const { return scene.scene().entry(i).labelRect.toQRect(); }
};

TEST(LayerLabels, ALabelIsABoxInTheStyleWithTheNameInside) {
    LabelScene s;
    const QImage image = s.draw();
    const TextStyle& style = s.state.settings.labelStyle;
    const QRect box = s.label(0);
    ASSERT_FALSE(box.isEmpty());
    const DocRect r = s.scene.scene().entry(0).labelRect;
    EXPECT_EQ((r.top + r.bottom) / 2, 60 + 50); // below the icon
    // Square frame: the corner pixel is the frame colour, just inside it the back colour.
    s.state.settings.labelStyle.squareFrame = 1;
    const QImage square = s.draw();
    EXPECT_EQ(square.pixel(box.topLeft()), rgbOfColour(style.frameColor));
    EXPECT_EQ(square.pixel(box.topLeft() + QPoint(2, 2)), rgbOfColour(style.backColor));
    // Rounded (the default): the very corner is left to the map.
    EXPECT_EQ(image.pixel(box.topLeft()), qRgb(255, 255, 255));
    int textPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            textPixels += image.pixel(x, y) == rgbOfColour(style.textColor) ? 1 : 0;
    EXPECT_GT(textPixels, 10);

    // Frame width 0: no box, only the name on the map.
    s.state.settings.labelStyle.frameWidth = 0;
    const QImage bare = s.draw();
    EXPECT_EQ(bare.pixel(box.topLeft() + QPoint(2, 2)), qRgb(255, 255, 255));
}

// The image of a label not drawn for a while is let go and drawn afresh, the same, when it shows again.
TEST(LayerLabels, ImagesOfLabelsLongOffScreenAreLetGoAndComeBackTheSame) {
    LabelScene s;
    const QImage both = s.draw();
    s.layout.endPaint();
    EXPECT_EQ(s.layout.labelImageCount(), 2);
    // Only layer 0 stays in view: a window over its label alone.
    const QRect window = s.label(0).adjusted(-2, -2, 2, 2);
    for (int paint = 0; paint < 2 * LabelLayout::kSweepPaints; ++paint) {
        QImage image(window.size(), QImage::Format_RGB32);
        QPainter p(&image);
        p.translate(-window.topLeft());
        p.setClipRect(window); // as a window's paint is clipped
        s.renderer.drawScene(p, s.scene.scene(), RenderArea{window.topLeft(), window.size(), false}, {});
        s.layout.endPaint();
    }
    EXPECT_EQ(s.layout.labelImageCount(), 1);
    EXPECT_EQ(s.draw(), both);
    EXPECT_EQ(s.layout.labelImageCount(), 2);
}

TEST(LayerLabels, TheTrackedMainLayerLabelIsInverted) {
    LabelScene s;
    s.state.map.mainLayer = 1;
    s.state.settings.labelStyle.squareFrame = 1;
    const TextStyle& style = s.state.settings.labelStyle;
    const QRgb back = rgbOfColour(style.backColor);
    const QRgb inverted = qRgb(255 - qRed(back), 255 - qGreen(back), 255 - qBlue(back));
    s.state.settings.trackMainLayer = 1;
    QImage image = s.draw();
    // The scene draws the main layer last; find its label by layer.
    const int main = s.scene.scene().entry(0).layer == 1 ? 0 : 1;
    EXPECT_EQ(image.pixel(s.label(main).topLeft() + QPoint(2, 2)), inverted);
    EXPECT_EQ(image.pixel(s.label(1 - main).topLeft() + QPoint(2, 2)), back);
    s.state.settings.trackMainLayer = 0;
    image = s.draw();
    EXPECT_EQ(image.pixel(s.label(0).topLeft() + QPoint(2, 2)), back);
    EXPECT_EQ(image.pixel(s.label(1).topLeft() + QPoint(2, 2)), back);
}

} // namespace
} // namespace wl
