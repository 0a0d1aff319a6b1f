// Turned icons as the scene draws them: which way the picture points for a heading, and the size it
// is drawn at, drawHeight / imageHeight times its turned size, whatever drawWidth says.
#include "core/replay/render_fixture.h"
#include "replay/scene_renderer.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::RenderFixture;

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kNose = qRgb(255, 0, 0);
constexpr QRgb kTail = qRgb(0, 0, 255);

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bounding box of every pixel of the capture that is not white.
QRect drawnBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(RenderTurnedIcon, ThePictureDrawnUpwardsTurnsClockwiseToTheHeading) {
    // A 20 x 40 picture: the upper half (the nose) red, the lower half blue.
    QImage icon(20, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            icon.setPixel(x, y, y < 20 ? kNose : kTail);
    const struct {
        int direction; // tenths of a radian clockwise from up
        QPoint nose;   // a point of the nose, from the icon centre on screen
    } cases[] = {{0, {0, -12}}, {15, {12, 0}}, {31, {0, 12}}, {47, {-12, 0}}};
    for (const auto& c : cases) {
        RenderFixture f(400, 300, solid(400, 300, kWhite));
        const int layer = f.addLayer(icon, 1, true);
        f.showEntries({FrameEntry::make(200, 150, c.direction, layer, -1)});
        SceneRenderer renderer(f.state, f.map);
        ASSERT_TRUE(f.map.prepare(f.state));
        const QImage image = f.capture(renderer);
        const QPoint centre(200, 150);
        EXPECT_EQ(image.pixel(centre + c.nose), kNose) << "direction " << c.direction;
        EXPECT_EQ(image.pixel(centre - c.nose), kTail) << "direction " << c.direction;
    }
}

TEST(RenderTurnedIcon, TheTurnedPictureIsScaledByDrawHeightOverImageHeight) {
    // Two 40 x 20 pictures side by side, drawn 40 x 60: the height scales by 3, the width by 1, the
    // whole image's width by 1/2. Only the height ratio may scale a turned picture.
    RenderFixture f(400, 300, solid(400, 300, kWhite));
    const int layer = f.addLayer(solid(80, 20, qRgb(0, 0, 0)), 2, true, 0xFFFFFF, 40, 60);
    const struct {
        int direction;
        QSize turned; // the picture turned, before scaling
    } cases[] = {{0, {40, 20}}, {15, {23, 41}}, {31, {41, 22}}};
    for (const auto& c : cases) {
        f.showEntries({FrameEntry::make(200, 150, c.direction, layer, -1)});
        SceneRenderer renderer(f.state, f.map);
        ASSERT_TRUE(f.map.prepare(f.state));
        const QSize drawn(c.turned.width() * 3, c.turned.height() * 3);
        EXPECT_EQ(renderer.drawnIcon(layer, 0, c.direction).size, drawn) << "direction " << c.direction;
        // Centred on the icon's place; the white corners of a turned picture are keyed out.
        const QRect box = drawnBox(f.capture(renderer));
        const QRect whole(200 - drawn.width() / 2, 150 - drawn.height() / 2, drawn.width(), drawn.height());
        EXPECT_TRUE(whole.contains(box)) << "direction " << c.direction;
        EXPECT_GE(box.width(), drawn.width() - 6) << "direction " << c.direction;
        EXPECT_GE(box.height(), drawn.height() - 6) << "direction " << c.direction;
    }
}

// Layers drawn from one icon image (a fleet with one picture) keep one drawn picture per frame and
// heading between them, the very one each would have alone; another size or key colour is another.
TEST(RenderTurnedIcon, LayersOfOneIconImageShareWhatIsDrawnFromIt) {
    QImage icon(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            icon.setPixel(x, y, qRgb(x * 6, y * 12, (x + y) * 4));
    RenderFixture f(400, 300, solid(400, 300, kWhite));
    const int first = f.addLayer(icon, 2, true, 0xFFFFFF, 30, 30);
    const int second = f.addLayer(icon, 2, true, 0xFFFFFF, 30, 30);
    const int larger = f.addLayer(icon, 2, true, 0xFFFFFF, 30, 40);
    const int keyed = f.addLayer(icon, 2, true, kNoColour, 30, 30);
    for (int layer : {second, larger, keyed})
        f.state.layerIconImages[layer] = f.state.layerIconImages[first]; // one image, as loading shares it
    SceneRenderer alone(f.state, f.map);
    const QImage firstAlone = alone.drawnIcon(first, 20, 15).image;
    const QImage secondAlone = SceneRenderer(f.state, f.map).drawnIcon(second, 20, 15).image;
    const QImage largerAlone = SceneRenderer(f.state, f.map).drawnIcon(larger, 20, 15).image;
    const QImage keyedAlone = SceneRenderer(f.state, f.map).drawnIcon(keyed, 20, 15).image;

    SceneRenderer renderer(f.state, f.map);
    EXPECT_EQ(renderer.drawnIcon(first, 20, 15).image, firstAlone);
    EXPECT_EQ(renderer.turnedIconCount(), 1);
    const QImage secondShared = renderer.drawnIcon(second, 20, 15).image;
    EXPECT_EQ(renderer.turnedIconCount(), 1);
    EXPECT_EQ(secondShared, secondAlone);
    EXPECT_EQ(secondShared.constBits(), renderer.drawnIcon(first, 20, 15).image.constBits());
    EXPECT_EQ(renderer.drawnIcon(larger, 20, 15).image, largerAlone);
    EXPECT_EQ(renderer.drawnIcon(keyed, 20, 15).image, keyedAlone);
    EXPECT_EQ(renderer.turnedIconCount(), 3);
    EXPECT_EQ(renderer.drawnIcon(second, 0, 15).image,
              SceneRenderer(f.state, f.map).drawnIcon(second, 0, 15).image);
    EXPECT_EQ(renderer.drawnIcon(second, 20, 16).image,
              SceneRenderer(f.state, f.map).drawnIcon(second, 20, 16).image);
    EXPECT_EQ(renderer.turnedIconCount(), 5);
}

// Small turned icons are counted by their bytes: the cache holds no more than its bound, however
// many layers and headings a long replay draws.
TEST(RenderTurnedIcon, TheKeptIconsStayWithinTheCacheBound) {
    RenderFixture f(400, 300, solid(400, 300, kWhite));
    for (int l = 0; l < 300; ++l)
        f.addLayer(solid(16, 16, qRgb(l % 256, 0, 0)), 1, true);
    SceneRenderer renderer(f.state, f.map);
    for (int l = 0; l < 300; ++l)
        for (int direction = 0; direction < 63; ++direction)
            ASSERT_FALSE(renderer.drawnIcon(l, 0, direction).image.isNull());
    const qsizetype kept =
        renderer.turnedIconPixelBytes() + renderer.turnedIconCount() * SceneRenderer::kTurnedIconEntryBytes;
    EXPECT_LE(kept, SceneRenderer::kTurnedIconCacheBytes);
    EXPECT_GT(kept, SceneRenderer::kTurnedIconCacheBytes - 64 * 1024) << "the bound is used";
}

} // namespace
} // namespace wl
