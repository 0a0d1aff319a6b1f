#pragma once
// The one painter of the replay area. The view, the captures and the command line all draw through
// it, so what is saved is what is shown. It paints into any QPainter whose coordinates are document
// pixels (map pixels x zoom); the caller translates by the scroll position.
#include "replay/map_image.h"
#include "replay/scene.h"
#include <QCache>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace wl {

struct LayerRecord;
struct ReplayState;

// The icon animation of a layer: its counter moves on at every paint (1, 2, ..., frameCount - 1, 0,
// ...). Returns the frame to draw.
int advanceIconFrame(LayerRecord& layer);

// Which part of the document one paint shows.
struct RenderArea {
    QPoint scroll;         // document pixel shown at window (0, 0)
    QSize client;          // window client size
    bool wholeMap = false; // the whole zoomed map (captures): client is then the zoomed map size
};

// Display state that belongs to the view rather than to the replay.
struct RenderOptions {
    bool showRoutes = true;
    bool showGuide = true;
    bool isNight = false;
    std::optional<int> guideX;  // left edge of the file-setting command in window pixels
    bool guideInverted = false; // the File Set picture is shown inverted (blinking)
};

// What a prepared icon picture depends on; a changed icon image gets a new cache key of its own.
// Layers that share one icon image (one picture at one size) share what is drawn from it too.
struct TurnedIconKey {
    qint64 imageKey;
    int sourceX, width, height, direction, colour, drawWidth, drawHeight;
    bool operator==(const TurnedIconKey&) const = default;
};
size_t qHash(const TurnedIconKey& key, size_t seed = 0) noexcept;

class SceneRenderer {
public:
    // Moves a layer's animation counter on and returns the frame to draw (advanceIconFrame where the
    // counters are kept).
    using IconFrameAdvance = std::function<int(int layer)>;

    // Paints state over map (prepared by the replay document; both outlive the renderer); advance
    // moves the icons' animation counters on (the replay document's operation).
    SceneRenderer(const ReplayState& state, const MapImage& map, IconFrameAdvance advance);
    // The same over a model of the caller's own, whose counters move on in place.
    SceneRenderer(ReplayState& state, const MapImage& map);
    ~SceneRenderer();

    bool hasMapImage() const { return map_.isReady(); }

    // Forgets every turned icon (the icons of a previous file).
    void forgetTurnedIcons();
    // Bytes the turned-icon cache may hold, least recently drawn dropped first: room for every layer
    // of the largest replay at one heading each, so memory stays flat however long a replay plays.
    static constexpr int kTurnedIconCacheBytes = 16 * 1024 * 1024;
    // What one kept icon costs besides its pixels (the image's header, the cache's node and key).
    static constexpr int kTurnedIconEntryBytes = 256;
    // The pixels of every turned icon kept, and their number.
    qsizetype turnedIconPixelBytes() const;
    qsizetype turnedIconCount() const { return turned_.count(); }

    // The whole frame in its fixed order: background and map, free slips, routes, connector lines,
    // icons with their labels, node slips. The scene is in drawing order.
    void drawScene(QPainter& painter, const Scene& scene, const RenderArea& area,
                   const RenderOptions& options);

    void fillBackground(QPainter& painter, const RenderArea& area, const RenderOptions& options,
                        bool guideAllowed);
    // The route lines, stroked straight onto the painter.
    void drawRoutes(QPainter& painter);
    // The same pixels through a layer of the painter's device: the lines are stroked into it once
    // while the routes, the zoom and the device stay the same, and each paint composites only the
    // part it repaints. A painter that is not simply translated onto a raster device strokes them.
    void drawRoutesThroughLayer(QPainter& painter);
    void drawSlipConnectors(QPainter& painter, const Scene& scene);
    // Advances each drawn layer's animation counter.
    void drawIcons(QPainter& painter, const Scene& scene);

    // Window rectangle of the File Set picture for a guide anchored at x; the blinking inverts it.
    static QRect guideFlashRect(int x) { return {x - 8, 34, 32, 32}; }

    // Painters of the later layers of the picture. Labels are drawn right after each icon, for the
    // rectangle the icon was drawn in; index is the scene position.
    std::function<void(QPainter&)> freeSlipPainter;
    std::function<void(QPainter&, const Scene&)> nodeSlipPainter;
    std::function<void(QPainter&, int index, const SceneEntry& entry, const QRect& drawn)> labelPainter;

    // The prepared picture of one icon as drawn: turned, scaled to its drawn size and keyed.
    // Exposed for tests and the benchmark; null when the layer has no icon image.
    struct DrawnIcon {
        QImage image; // ARGB32 premultiplied; drawn at its own size
        QSize size;   // dw x dh (may be empty: nothing drawn)
    };
    DrawnIcon drawnIcon(int layer, int sourceX, int direction);

private:
    void drawMap(QPainter& painter, const RenderArea& area, bool andWithBackground);
    // The background, the map and the routes of the window, folded into one image of the painter's
    // device while none of them changes (routes, zoom, scroll, map, colours), so that a paint starts
    // with one plain copy of the part it repaints. False (nothing drawn) where the painter is not
    // simply translated onto a raster device: the caller then draws them one by one.
    bool drawFoldedBase(QPainter& painter, const RenderArea& area, bool night, bool withRoutes);
    // Whether any slip is a free slip (drawn between the map and the routes).
    bool hasFreeSlips() const;
    // The routes of the shown layers at the current zoom into routePoints_ (layer after layer, each
    // layer's count in routeLengths_); returns their fingerprint.
    size_t collectRoutes();
    void strokeRoutes(QPainter& painter) const;
    const QImage& shrunkMap(QSize size);

    const ReplayState& state_;
    const MapImage& map_;
    IconFrameAdvance advanceIconFrame_;
    QImage shrunk_; // area-averaged copy of the map at the current zoomed size (zoom below 1)
    qint64 shrunkGeneration_ = -1;
    QImage guideArrow_;
    QImage guideFileSet_;

    QCache<TurnedIconKey, DrawnIcon> turned_;

    std::vector<QPoint> routePoints_;
    std::vector<int> routeLengths_;
    std::vector<int> routeSlots_;
    // The routes stroked into a transparent copy of the device; the lines depend on the device's
    // size (lines are clipped to it before they are stepped) and on where the painter puts the
    // document on it.
    QImage routeLayer_;
    QPoint routeLayerOffset_;
    size_t routeLayerKey_ = 0;
    // The folded background, map and routes (drawFoldedBase), in the device's format, and what it
    // was drawn from.
    QImage base_;
    size_t baseKey_ = 0;
};

} // namespace wl
