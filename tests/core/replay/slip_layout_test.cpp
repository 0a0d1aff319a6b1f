// Slips on the replay area: where node and free slips appear at different zooms, what a change of
// one repaints, how they are painted (size, selection border, caption, picture key, the display
// switches) and what lies under a point.
#include "core/replay/render_fixture.h"
#include "replay/layer_labels.h"
#include "replay/slip_layout.h"
#include "settings/settings_store.h"
#include "support/settings_sandbox.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace wl;
using wl::test::RenderFixture;

namespace {

// Checks slips both as rectangles and as pixels. SlipScene ties a replay state to a renderer and a
// SlipLayout that read the same state, so a test changes the state and then asks for a rectangle,
// a hit or a captured picture. Geometry calls work from the state alone, whereas drawing and hit
// tests also need a frame shown first, through showEntries, showNodeSlip or UpdateFrame. Colours
// are picked so that a single pixel tells slip, border and map apart.
const QRgb kMapColour = qRgb(255, 255, 255);
const QRgb kBack = qRgb(255, 0, 0);

QImage filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Puts red in the lowest byte and blue in the third, the reverse of QRgb: pure blue, 0x0000FF in
// the low bytes of a QRgb, becomes 0xFF0000.
Colour colourOf(QRgb rgb) {
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// The renderer and both layouts hold on to the state of the base class, which is constructed
// before them. The settings sandbox is the first member, so it is in place before they are built
// and outlives them.
struct SlipScene : RenderFixture {
    test::SettingsSandbox settingsSandbox;
    SceneRenderer renderer{state, map};
    LabelLayout labels{state, 96};
    SlipLayout slips{state, 96};
    // Index of the slip treated as current, -1 for none. The lambda given to attachSlips reads it
    // through this, so a test may change it after construction, and the scene must not be copied
    // or moved.
    int current = -1;

    SlipScene() : RenderFixture(400, 300, filled(400, 300, kMapColour)) {
        // This becomes layer 0, the one that addNode(0, ...) and showNodeSlip rely on.
        addLayer(filled(20, 20, qRgb(0, 0, 0)));
        attachSlips(renderer, slips, [this] { return current; });
        EXPECT_TRUE(map.prepare(state));
    }

    // A text slip with a square red box and nothing to say, so only the box shows.
    int addSlip(int left, int top, int w, int h, int node = -1) {
        const int s = state.slipCount++;
        SlipRecord& slip = state.slips[s];
        slip = SlipRecord{};
        // For a free slip, left and top are its corner on the map. For a node slip they are the
        // offset of the slip's centre from the node: -100, -100 with 60 x 40 at node (200, 150)
        // centres it on (100, 50), giving (70, 30, 130, 70).
        slip.rect[0] = left;
        slip.rect[1] = top;
        slip.rect[2] = left + w;
        slip.rect[3] = top + h;
        slip.node = static_cast<int16_t>(node);
        slip.pictureTransparentColor = kNoColour;
        slip.style = defaultLabelStyle();
        slip.style.backColor = colourOf(kBack);
        // Frame and background share one colour and the corners are square, so pixels close to an
        // edge or corner can be tested like those in the middle.
        slip.style.frameColor = colourOf(kBack);
        slip.style.frameWidth = 1;
        slip.style.squareFrame = 1;
        return s;
    }

    // The node slip of node 0 (at 200, 150) shown in the one frame.
    void showNodeSlip(int slip) {
        test::loadFrames(state, frames, {{FrameEntry::make(200, 150, 0, 0, slip)}}, 0);
        // The measurer needs the slip layout as well as the labels, because the slip rectangles of
        // the scene's entries are worked out during UpdateFrame.
        SceneLayoutMeasurer measurer(labels, &slips);
        scene.UpdateFrame(state, frames, true, measurer);
    }
};

// The size is scaled on its own and cut to whole pixels: 61 x 21 at 0.5 becomes 30 x 10, which is
// then added to the scaled corner (5, 10).
TEST(ScaleRectTest, ScalesTheCornerAndTheSizeSeparately) {
    EXPECT_EQ(scaleRect(0.5f, {10, 20, 71, 41}), (DocRect{5, 10, 35, 20}));
    EXPECT_EQ(scaleRect(2.0f, {-3, 0, 2, 1}), (DocRect{-6, 0, 4, 2}));
}

// Zoom moves the node but scales neither the offset nor the slip. At zoom 2 the node is at (400,
// 300), so the centre is (300, 200) and the slip (270, 180, 330, 220). The result is then pushed
// inside the zoomed map: at 0.5 the map is 200 x 150, so a slip 60 wide can start no further right
// than 140.
TEST(SlipGeometryTest, NodeSlipsStandAtTheirOffsetAndArePulledBackOntoTheMap) {
    struct Case {
        int offsetX, offsetY;
        float zoom;
        DocRect expected;
    } cases[] = {
        {-100, -100, 1.0f, {70, 30, 130, 70}}, {-100, -100, 2.0f, {270, 180, 330, 220}},
        {0, 400, 1.0f, {170, 260, 230, 300}}, // dropped below the map: drawn at its bottom edge
        {-250, 0, 1.0f, {0, 130, 60, 170}},   // left of the map
        {300, -300, 0.5f, {140, 0, 200, 40}}, // right of and above the half-size map
    };
    for (const Case& c : cases) {
        SlipScene f;
        f.addNode(0, 200, 150, 0);
        const int s = f.addSlip(c.offsetX, c.offsetY, 60, 40, 0);
        f.state.map.zoom = c.zoom;
        EXPECT_EQ(f.slips.slipViewRect(s), c.expected) << c.offsetX << "," << c.offsetY << " @" << c.zoom;
        // The stored offset keeps the value it was given.
        EXPECT_EQ(f.state.slips[s].rect[1], c.offsetY);
    }
}

// Below zoom 1 corner and size both shrink. Above it the centre is scaled and the size stays:
// centre (130, 120) at zoom 2 becomes (260, 240), and taking off half of 60 x 40 gives (230, 220).
TEST(SlipGeometryTest, FreeSlipsScaleWithTheMapUpToFullSizeAndKeepTheirSizeAbove) {
    SlipScene f;
    const int s = f.addSlip(100, 100, 60, 40);
    f.state.map.zoom = 0.5f;
    EXPECT_EQ(f.slips.freeSlipRect(s), (DocRect{50, 50, 80, 70}));
    f.state.map.zoom = 2.0f;
    EXPECT_EQ(f.slips.freeSlipRect(s), (DocRect{230, 220, 290, 260}));
    // For a free slip this call gives only the box at the origin, so its place has to come from
    // freeSlipRect.
    EXPECT_EQ(f.slips.slipViewRect(s), (DocRect{0, 0, 60, 40}));
}

TEST(SlipGeometryTest, TheExtentHasFivePixelsAroundAndRoomForAPictureCaption) {
    SlipScene f;
    f.addNode(0, 200, 150, 0);
    const int s = f.addSlip(-100, -100, 60, 40, 0);
    EXPECT_EQ(f.slips.slipExtent(s), (DocRect{65, 25, 135, 75}));
    // The caption place counts for picture slips. It adds 70 pixels on its side of the extent, 25
    // - 70 = -45 above or 75 + 70 = 145 below, and the result is not clipped to the map.
    f.state.slips[s].hasPicture = 1;
    f.state.slips[s].captionPlace = 1;
    EXPECT_EQ(f.slips.slipExtent(s), (DocRect{65, -45, 135, 75}));
    f.state.slips[s].captionPlace = 2;
    EXPECT_EQ(f.slips.slipExtent(s), (DocRect{65, 25, 135, 145}));
    // With its node's icon square (20 x 20 around 200, 150).
    EXPECT_EQ(f.slips.extentWithNode(s), (DocRect{65, 25, 210, 160}).united({190, 140, 210, 160}));
}

TEST(SlipDrawingTest, AFreeSlipIsDrawnAtHalfSizeAtHalfZoomAndAtItsOwnSizeAtDoubleZoom) {
    SlipScene f;
    f.addSlip(100, 100, 60, 40);
    // Free slips belong to no frame entry, so an empty frame is enough to draw them.
    f.showEntries({});
    f.state.map.zoom = 0.5f;
    QImage image = f.capture(f.renderer);
    EXPECT_EQ(image.pixel(52, 52), kBack);
    EXPECT_EQ(image.pixel(78, 68), kBack);
    EXPECT_EQ(image.pixel(82, 72), kMapColour);
    f.state.map.zoom = 2.0f;
    image = f.capture(f.renderer);
    EXPECT_EQ(image.pixel(231, 221), kBack);
    EXPECT_EQ(image.pixel(288, 258), kBack);
    EXPECT_EQ(image.pixel(228, 240), kMapColour);
    EXPECT_EQ(image.pixel(292, 240), kMapColour);
}

TEST(SlipDrawingTest, TheStoredSwitchesHideFreeAndNodeSlips) {
    SlipScene f;
    // The node names slip 1 because the free slip is added first and takes index 0; swapping the
    // two addSlip calls would break the link.
    f.addNode(0, 200, 150, 1);
    f.addSlip(10, 10, 30, 30);
    f.addSlip(-100, -100, 60, 40, 0);
    f.showNodeSlip(1);
    EXPECT_EQ(f.capture(f.renderer).pixel(20, 20), kBack);
    EXPECT_EQ(f.capture(f.renderer).pixel(75, 35), kBack);
    // The switches are written after the scene was drawn once, so this also shows that they are
    // looked up anew for later drawing and hit tests.
    settings::writeInt(settings::kFixedSlipDsp, 0);
    settings::writeInt(settings::kNodeSlipDsp, 0);
    const QImage image = f.capture(f.renderer);
    EXPECT_EQ(image.pixel(20, 20), kMapColour);
    EXPECT_EQ(image.pixel(75, 35), kMapColour);
    // Slips that are not drawn cannot be hit either.
    EXPECT_EQ(f.slips.hitNodeSlip(f.scene.scene(), {100, 50}), -1);
}

TEST(SlipDrawingTest, SelectedSlipsStandOnANavyOrMagentaCheckeredBorder) {
    for (const bool isCurrent : {true, false}) {
        SlipScene f;
        f.addNode(0, 200, 150, 0);
        const int s = f.addSlip(-100, -100, 60, 40, 0);
        f.state.slips[s].selected = 1;
        f.current = isCurrent ? s : -1;
        f.showNodeSlip(s);
        const QImage image = f.capture(f.renderer);
        const QRgb ink = isCurrent ? qRgb(0, 0, 128) : qRgb(255, 0, 255);
        // The 5-pixel border around (70, 30, 130, 70) alternates ink and white.
        const QRgb a = image.pixel(66, 50);
        const QRgb b = image.pixel(67, 50);
        // Either phase of the checker pattern passes; what matters is that neighbouring pixels
        // differ and one has the expected ink.
        EXPECT_TRUE((a == ink && b == kMapColour) || (a == kMapColour && b == ink)) << isCurrent;
        // The border starts at 70 - 5 = 65, so x = 64 must still be map.
        EXPECT_EQ(image.pixel(64, 50), kMapColour);
        EXPECT_EQ(image.pixel(100, 50), kBack);
    }
}

TEST(SlipDrawingTest, APictureSlipShowsItsCaptionAboveBelowOrNotAtAll) {
    for (const int place : {0, 1, 2}) {
        SlipScene f;
        f.addNode(0, 200, 150, 0);
        const int s = f.addSlip(-100, -60, 60, 40, 0); // centre (100, 90): rect (70, 70, 130, 110)
        SlipRecord& slip = f.state.slips[s];
        slip.hasPicture = 1;
        slip.captionPlace = static_cast<int16_t>(place);
        slip.style.textColor = 0; // black
        std::strcpy(slip.text, "WWWW");
        f.state.slipPictures[s] = Picture::fromImage(filled(10, 10, qRgb(0, 255, 0)));
        f.showNodeSlip(s);
        const QImage image = f.capture(f.renderer);
        // Tells whether a pixel in rows top to bottom - 1, within the slip's own columns, differs
        // from the map. The bands used below stay two pixels clear of the slip, which covers rows
        // 70 to 109, so the picture itself cannot count as a caption.
        auto inked = [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 70; x < 130; ++x)
                    if (image.pixel(x, y) != kMapColour)
                        return true;
            return false;
        };
        EXPECT_EQ(inked(40, 68), place == 1) << place;
        EXPECT_EQ(inked(112, 140), place == 2) << place;
        // The picture is stretched over the slip.
        EXPECT_EQ(image.pixel(75, 75), qRgb(0, 255, 0));
    }
}

TEST(SlipDrawingTest, APictureKeyColourLetsTheMapShowThroughAndTheMarkSitsBottomRight) {
    SlipScene f;
    const int s = f.addSlip(100, 100, 40, 40);
    SlipRecord& slip = f.state.slips[s];
    slip.hasPicture = 1;
    slip.style.frameWidth = 0;
    QImage picture = filled(4, 4, qRgb(0, 0, 255));
    // Stretched from 4 x 4 to 40 x 40, each source pixel covers 10 x 10. The green one fills 100
    // to 109 both ways, and (120, 115) falls on a key-coloured one, where the map shows and not
    // the slip's red background.
    picture.setPixel(0, 0, qRgb(0, 255, 0));
    slip.pictureTransparentColor = colourOf(qRgb(0, 0, 255));
    f.state.slipPictures[s] = Picture::fromImage(picture);
    f.showEntries({});
    const QImage image = f.capture(f.renderer);
    EXPECT_EQ(image.pixel(101, 101), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(120, 115), kMapColour);
    // The preview mark: navy edge at the slip's bottom-right corner.
    EXPECT_EQ(image.pixel(139, 139), qRgb(0, 0, 128));
    EXPECT_EQ(f.slips.hitZoomMark(f.scene.scene(), {135, 135}), s);
    EXPECT_EQ(f.slips.hitZoomMark(f.scene.scene(), {125, 125}), -1);
}

TEST(SlipHitTest, NodeSlipsAreHitTopmostFirstAndMarksOnlyOnPictureSlips) {
    SlipScene f;
    f.addLayer(filled(20, 20, qRgb(0, 0, 0)));
    f.addNode(0, 200, 150, 0);
    f.addNode(1, 210, 150, 1);
    f.addSlip(-100, -100, 60, 40, 0); // (70, 30, 130, 70)
    f.addSlip(-100, -100, 60, 40, 1); // (80, 30, 140, 70)
    // Entry order decides the stacking. The slips overlap from x = 80 to 130, and there the later
    // entry, with slip 1, is hit; x = 75 lies in slip 0 alone.
    test::loadFrames(f.state, f.frames,
                     {{FrameEntry::make(200, 150, 0, 0, 0), FrameEntry::make(210, 150, 0, 1, 1)}}, 0);
    SceneLayoutMeasurer measurer(f.labels, &f.slips);
    f.scene.UpdateFrame(f.state, f.frames, true, measurer);
    DocRect hit;
    EXPECT_EQ(f.slips.hitNodeSlip(f.scene.scene(), {100, 50}, &hit), 1);
    EXPECT_EQ(hit, (DocRect{80, 30, 140, 70}));
    EXPECT_EQ(f.slips.hitNodeSlip(f.scene.scene(), {75, 50}), 0);
    EXPECT_EQ(f.slips.hitNodeSlip(f.scene.scene(), {150, 50}), -1);
    EXPECT_EQ(f.slips.hitZoomMark(f.scene.scene(), {135, 65}), -1);
    // The same point now hits the mark without another UpdateFrame, since the picture flag is read
    // from the state at the time of the call.
    f.state.slips[1].hasPicture = 1;
    EXPECT_EQ(f.slips.hitZoomMark(f.scene.scene(), {135, 65}), 1);
    // The icons span x 190 to 210 and 200 to 220, so 215 and 195 each lie in just one of them.
    EXPECT_EQ(SlipLayout::hitIcon(f.scene.scene(), {215, 155}), 1);
    EXPECT_EQ(SlipLayout::hitIcon(f.scene.scene(), {195, 155}), 0);
    EXPECT_EQ(SlipLayout::hitIcon(f.scene.scene(), {250, 155}), -1);
}

} // namespace
