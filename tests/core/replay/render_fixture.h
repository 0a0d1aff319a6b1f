#pragma once
// A small loaded replay for drawing tests: a map, layers with icon images and a frame table whose
// shown frame holds exactly the entries a test asks for.
#include "document/replay_document.h"
#include "model/replay_state.h"
#include "replay/frame_scene.h"
#include "replay/map_image.h"
#include "replay/rebuild.h"
#include "replay/scene_renderer.h"
#include "support/document_access.h"

#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

namespace wl::test {

// Labels and slips take no room unless a test says otherwise.
class TestMeasurer : public SceneMeasurer {
public:
    DocRect labelRect(int, int, int) override { return {}; }
    DocRect slipViewRect(int slip) override {
        return slip < static_cast<int>(slipRects.size()) ? slipRects[slip] : DocRect{};
    }
    DocRect slipExtent(int slip) override { return slipViewRect(slip); }
    std::vector<DocRect> slipRects;
};

inline QRgb rgbOfColour(Colour c) {
    const auto v = static_cast<uint32_t>(c);
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Fills frames with a table of perFrame.size() frames holding the given entries (ascending layers
// within a frame), taken as a build (the scenes that follow the frames make room for the busiest
// frame), and sets the shown frame; the scene is decoded by the caller.
inline void loadFrames(ReplayState& state, ReplayFrames& frames,
                       const std::vector<std::vector<FrameEntry>>& perFrame, int shown) {
    const int total = static_cast<int>(perFrame.size());
    state.settings.totalFrames = total;
    frames.table().reset(total);
    size_t most = 0;
    int topLayer = -1;
    for (int f = 0; f < total; ++f) {
        most = std::max(most, perFrame[f].size());
        for (const FrameEntry& e : perFrame[f])
            topLayer = std::max(topLayer, e.layer());
    }
    // The table is built layer by layer, as the frame builder does.
    for (int layer = 0; layer <= topLayer; ++layer) {
        frames.table().beginLayer(layer);
        for (int f = 0; f < total; ++f)
            for (const FrameEntry& e : perFrame[f])
                if (e.layer() == layer)
                    frames.table().append(f, e);
    }
    frames.table().finish();
    frames.ComputeStatistics();
    state.settings.shownFrame = shown;
}

struct RenderFixture {
    // The model and its tables live in a replay document, as in the program, so that the view can show
    // them; renderer tests draw from a map image and a scene of their own.
    ReplayDocument document;
    ReplayState& state = writableState(document);
    ReplayFrames& frames = writableFrames(document);
    FrameScene scene;
    MapImage map;
    TestMeasurer measurer;

    // A loaded replay on a map of w x h; the background picture, when given, is stretched over it.
    explicit RenderFixture(int w = 400, int h = 300, const QImage& background = QImage()) {
        (void)allocateStore(state); // test stores are small enough to be had
        state.settings = defaultReplaySettings();
        state.settings.loaded = 1;
        state.settings.showLabels = 0;
        state.settings.trackMainLayer = 0;
        state.map = MapSettings{};
        state.map.zoom = 1.0f;
        state.map.mapWidth = w;
        state.map.mapHeight = h;
        if (!background.isNull()) {
            state.backgroundPicture = Picture::fromImage(background);
            state.map.hasBackground = 1;
        }
    }

    // A shown layer whose icon image is icon (all frames side by side).
    int addLayer(const QImage& icon, int frameCount = 1, bool rotate = false, Colour key = kNoColour,
                 int drawWidth = -1, int drawHeight = -1) {
        const int i = state.layerCount++;
        LayerRecord& layer = state.layers[i];
        layer = LayerRecord{};
        layer.frameCount = frameCount;
        layer.shown = 1;
        layer.rotateWithHeading = rotate ? 1 : 2;
        layer.transparentColor = key;
        layer.imageWidth = static_cast<uint16_t>(icon.width());
        layer.imageHeight = static_cast<uint16_t>(icon.height());
        layer.drawWidth = static_cast<uint16_t>(drawWidth >= 0 ? drawWidth : icon.width() / frameCount);
        layer.drawHeight = static_cast<uint16_t>(drawHeight >= 0 ? drawHeight : icon.height());
        state.layerIconImages[i] = icon.convertToFormat(QImage::Format_ARGB32);
        return i;
    }

    void addNode(int layer, int x, int y, int slip = -1) {
        NodeRecord& node = state.nodes[state.nodeCount++];
        std::memset(&node, 0, sizeof node);
        node.layer = static_cast<uint16_t>(layer);
        node.x = x;
        node.y = y;
        node.slip = slip;
    }

    // A table whose frames hold the given entries; shows frame `shown` (decoded with force).
    void setFrames(const std::vector<std::vector<FrameEntry>>& perFrame, int shown = 0) {
        loadFrames(state, frames, perFrame, shown);
        scene.UpdateFrame(state, frames, true, measurer);
    }
    void showEntries(const std::vector<FrameEntry>& entries) { setFrames({entries}); }

    // The whole zoomed map drawn as a capture would draw it.
    QImage capture(SceneRenderer& renderer, const RenderOptions& options = {}) {
        const QSize size(static_cast<int>(state.map.mapWidth * state.map.zoom),
                         static_cast<int>(state.map.zoom * state.map.mapHeight));
        return paint(renderer, RenderArea{QPoint(0, 0), size, true}, options);
    }

    // One paint of a window of area.client at area.scroll.
    QImage paint(SceneRenderer& renderer, const RenderArea& area, const RenderOptions& options = {}) {
        QImage image(area.client, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        QPainter p(&image);
        if (!area.wholeMap)
            p.translate(-area.scroll);
        renderer.drawScene(p, scene.scene(), area, options);
        return image;
    }
};

// An icon picture of frames side by side, frame k filled with colours[k].
inline QImage stripIcon(int frameWidth, int height, const std::vector<QRgb>& colours) {
    QImage icon(frameWidth * static_cast<int>(colours.size()), height, QImage::Format_ARGB32);
    for (size_t k = 0; k < colours.size(); ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                icon.setPixel(static_cast<int>(k) * frameWidth + x, y, colours[k]);
    return icon;
}

} // namespace wl::test
