/*
 * Paints one frame of the replay into a QPainter in document pixels, reading the model through
 * const references and the positions from the scene. drawScene sets the order: background and map,
 * free slips, routes, connector lines, icons with labels, node slips; slips and labels are left to
 * callbacks that may be empty. Three kinds of work are kept between paints: the folded background,
 * map and routes, the routes alone on a transparent layer, and the turned icons. Each is found
 * again by a key or fingerprint of its inputs, so a new input must join that key. collectRoutes
 * must fill the shared route buffers before strokeRoutes reads them.
 */
#include "replay/scene_renderer.h"

#include "imaging/picture_draw.h"
#include "model/replay_state.h"
#include "replay/icon_rotation.h"
#include "replay/map_image.h"
#include "replay/scene_renderer_guide.h"
#include "replay/zoom.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtGlobal>
#include <cmath>

namespace wl {

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of QRgb: 0xB37E57 becomes red 87,
// green 126, blue 179.
QColor colourOf(Colour c) {
    const auto v = static_cast<uint32_t>(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QRgb rgbOf(Colour c) {
    const auto v = static_cast<uint32_t>(c);
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Route pen 0xB37E57 and slip connector pen 0x804000 (0x00BBGGRR).
const QColor kRouteColour(87, 126, 179);
const QColor kConnectorColour(0, 64, 128);

// Cosmetic keeps the line one device pixel wide whatever transform the painter carries.
QPen hairPen(const QColor& colour) {
    QPen pen(colour);
    pen.setWidth(1);
    pen.setCosmetic(true);
    return pen;
}

// Zero, negative, infinite and NaN zooms all become 1; NaN fails the first comparison. Later
// divisions by the zoom rely on this.
float usableZoom(float zoom) {
    return (zoom > 0.0f && qIsFinite(zoom)) ? zoom : 1.0f;
}

} // namespace

// Covers the same fields as the key's defaulted operator==. A field added to the key belongs here
// too, or keys differing only in it will share a hash.
size_t qHash(const TurnedIconKey& k, size_t seed) noexcept {
    return qHashMulti(seed, k.imageKey, k.sourceX, k.width, k.height, k.direction, k.colour, k.drawWidth,
                      k.drawHeight);
}

// The counter moves before the frame is drawn: with frameCount 3 a counter at 0 yields 1, then 2,
// then 0. A counter left beyond the last frame, as after the count shrank, also returns to 0, and
// a frameCount below 1 counts as a single frame.
int advanceIconFrame(LayerRecord& layer) {
    const int frames = std::max<int>(layer.frameCount, 1);
    if (frames == 1 || layer.currentFrame >= frames - 1)
        layer.currentFrame = 0;
    else
        ++layer.currentFrame;
    return layer.currentFrame;
}

SceneRenderer::SceneRenderer(const ReplayState& state, const MapImage& map, IconFrameAdvance advance)
    : state_(state), map_(map), advanceIconFrame_(std::move(advance)), guideArrow_(guideArrowPicture()),
      guideFileSet_(guideFileSetPicture()) {
    turned_.setMaxCost(kTurnedIconCacheBytes);
}

// The delegated constructor keeps only a const view of the state, so the writable reference lives
// in the lambda. The lambda does not check its index; drawIcons has tested it against layerCount
// before calling.
SceneRenderer::SceneRenderer(ReplayState& state, const MapImage& map)
    : SceneRenderer(state, map, [&state](int layer) {
          return advanceIconFrame(state.layers[static_cast<std::size_t>(layer)]);
      }) {}

SceneRenderer::~SceneRenderer() = default;

// The keys come from the cache itself and nothing is inserted meanwhile, so object() finds an
// entry for each of them.
qsizetype SceneRenderer::turnedIconPixelBytes() const {
    qsizetype bytes = 0;
    for (const TurnedIconKey& key : turned_.keys())
        bytes += turned_.object(key)->image.sizeInBytes();
    return bytes;
}

void SceneRenderer::forgetTurnedIcons() {
    turned_.clear();
}

void SceneRenderer::drawScene(QPainter& painter, const Scene& scene, const RenderArea& area,
                              const RenderOptions& options) {
    // Without a ready map or loaded settings only the background is painted, and this is the one
    // path of drawScene on which the guide pictures may appear.
    const ReplaySettings& settings = state_.settings;
    if (!map_.isReady() || !settings.loaded) {
        fillBackground(painter, area, options, true);
        return;
    }
    const QSize zoomed =
        zoomedMapSize(state_.map.mapWidth, state_.map.mapHeight, usableZoom(state_.map.zoom));
    const QRect visible = area.wholeMap ? QRect(QPoint(0, 0), area.client) : QRect(area.scroll, area.client);
    // By night the map is ANDed with the background colour, so the background has to be painted
    // first even where the map covers the whole window.
    const bool night = settings.dayNightEnabled && options.isNight;
    const bool freeSlips = state_.slipCount > 0 && settings.showFreeSlips && freeSlipPainter;
    const bool routes = state_.nodeCount > 0 && options.showRoutes;
    // Free slips lie between the map and the routes: with any of them the parts are drawn in turn.
    const bool folded =
        !area.wholeMap && !(freeSlips && hasFreeSlips()) && drawFoldedBase(painter, area, night, routes);
    if (!folded) {
        // By day the area colour shows wherever the visible area reaches past the map (beside it, or
        // below it where the bar's extra scroll room is).
        if (night || !QRect(QPoint(0, 0), zoomed).contains(visible))
            fillBackground(painter, area, options, false);
        drawMap(painter, area, night);
        if (freeSlips)
            freeSlipPainter(painter);
    }
    if (state_.nodeCount > 0) {
        // A successful fold already holds the routes, so drawing them again would be wasted. If
        // folding was refused, nothing was drawn by it and the routes follow here, above any free
        // slips.
        if (routes && !folded) {
            if (area.wholeMap)
                drawRoutes(painter); // drawn once anyway
            else
                drawRoutesThroughLayer(painter);
        }
        // The connectors go before the icons and node slips, so that their ends disappear beneath
        // both.
        if (settings.showLinkedSlips)
            drawSlipConnectors(painter, scene);
    }
    if (scene.count() > 0)
        drawIcons(painter, scene);
    if (state_.slipCount > 0 && settings.showLinkedSlips && nodeSlipPainter)
        nodeSlipPainter(painter, scene);
}

// Fills the visible part with the area colour, or white before settings are loaded, and optionally
// adds the guide. The painter's state is restored, so the modes set here do not leak into later
// steps.
void SceneRenderer::fillBackground(QPainter& painter, const RenderArea& area, const RenderOptions& options,
                                   bool guideAllowed) {
    const QRect visible = area.wholeMap ? QRect(QPoint(0, 0), area.client) : QRect(area.scroll, area.client);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(visible,
                     state_.settings.loaded ? colourOf(state_.settings.areaBackColor) : QColor(Qt::white));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (guideAllowed && options.showGuide && options.guideX) {
        const int x = *options.guideX;
        // The guide is anchored to the window, so the scroll position is added back. With guideX
        // 100 and scroll (50, 20) the arrow lands at (142, 20) and the flash rectangle at (142,
        // 54) in document pixels.
        const QPoint origin = visible.topLeft();
        painter.drawImage(origin + QPoint(x - 8, 0), guideArrow_);
        const QRect flash = guideFlashRect(x).translated(origin);
        painter.drawImage(flash.topLeft(), guideFileSet_);
        if (options.guideInverted) {
            // This raster operation inverts what is already on the device; the brush colour plays
            // no part in it.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter.fillRect(flash, Qt::black);
        }
    }
    painter.restore();
}

// Returns a reference to the single kept copy, which the next call with another size or map
// generation replaces.
const QImage& SceneRenderer::shrunkMap(QSize size) {
    if (shrunk_.size() != size || shrunkGeneration_ != map_.generation()) {
        shrunkGeneration_ = map_.generation();
        // True area averaging: every map pixel contributes to the shrunk one it falls in.
        shrunk_ = map_.image()
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    }
    return shrunk_;
}

void SceneRenderer::drawMap(QPainter& painter, const RenderArea& area, bool andWithBackground) {
    const QImage& map = map_.image();
    const int mapWidth = state_.map.mapWidth;
    const int mapHeight = state_.map.mapHeight;
    if (mapWidth <= 0 || mapHeight <= 0)
        return;
    const float zoom = usableZoom(state_.map.zoom);
    const QSize zoomed = zoomedMapSize(mapWidth, mapHeight, zoom);
    // The part to draw is cut to the zoomed map and then to the clip, so a small repaint costs
    // only its own pixels.
    QRect target = area.wholeMap ? QRect(QPoint(0, 0), zoomed) : QRect(area.scroll, area.client);
    target &= QRect(QPoint(0, 0), zoomed);
    if (painter.hasClipping())
        target &= painter.clipBoundingRect().toAlignedRect();
    if (target.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(1.0);
    // By night each map pixel is ANDed with the background: a white map pixel leaves the night
    // colour, a black one stays black. By day the map simply replaces what is there.
    painter.setCompositionMode(andWithBackground ? QPainter::RasterOp_SourceAndDestination
                                                 : QPainter::CompositionMode_Source);
    if (map.isNull()) {
        // A map without a picture is white; ANDed with the night colour it leaves that colour alone.
        if (!andWithBackground)
            painter.fillRect(target, Qt::white);
    } else if (zoom < 1.0f && map.width() >= zoomed.width() && map.height() >= zoomed.height()) {
        painter.drawImage(target.topLeft(), shrunkMap(zoomed), target);
    } else if (zoom == 1.0f && map.size() == zoomed) {
        painter.drawImage(target.topLeft(), map, target);
    } else {
        // The image may be smaller than the map (a picture kept at its own size): one image pixel
        // then covers several map pixels.
        const double scaleX = double(zoom) * mapWidth / map.width();
        const double scaleY = double(zoom) * mapHeight / map.height();
        // Leads the target back to image pixels. For a map 2000 wide at zoom 2 whose image is 1000
        // wide, scaleX is 4, so document x 400 reads from image x 100. Smoothing is off, so
        // enlarged pixels keep hard edges.
        const QRectF source(target.x() / scaleX, target.y() / scaleY, target.width() / scaleX,
                            target.height() / scaleY);
        painter.drawImage(QRectF(target), map, source);
    }
    painter.restore();
}

size_t SceneRenderer::collectRoutes() {
    const int layerCount = std::max(state_.layerCount, 0);
    const float zoom = usableZoom(state_.map.zoom);
    // Two passes over the nodes: each layer's count, then its points in node order.
    routeLengths_.assign(static_cast<size_t>(layerCount), 0);
    for (int n = 0; n < state_.nodeCount; ++n) {
        const int layer = layerOfNode(state_, state_.nodes[n]);
        if (layer >= 0 && state_.layers[layer].shown)
            ++routeLengths_[static_cast<size_t>(layer)];
    }
    // Running totals give each layer its first slot: lengths 3, 0, 2 give slots 0, 3, 3 and a
    // total of 5. The second pass uses the slots as write cursors, so afterwards they stand at 3,
    // 3, 5 and no longer mark the starts.
    routeSlots_.resize(routeLengths_.size());
    int total = 0;
    for (size_t l = 0; l < routeLengths_.size(); ++l) {
        routeSlots_[l] = total;
        total += routeLengths_[l];
    }
    routePoints_.resize(static_cast<size_t>(total));
    // The test here must stay the same as in the counting pass, otherwise a layer would write past
    // its slots into those of the next.
    for (int n = 0; n < state_.nodeCount; ++n) {
        const NodeRecord& node = state_.nodes[n];
        const int layer = layerOfNode(state_, node);
        if (layer >= 0 && state_.layers[layer].shown)
            routePoints_[static_cast<size_t>(routeSlots_[static_cast<size_t>(layer)]++)] =
                QPoint(static_cast<int>(zoom * node.x), static_cast<int>(node.y * zoom));
    }
    // The hash of the points seeds that of the lengths. Both are needed, as the same points split
    // differently between layers make different lines.
    const size_t points = qHashBits(routePoints_.data(), routePoints_.size() * sizeof(QPoint));
    return qHashBits(routeLengths_.data(), routeLengths_.size() * sizeof(int), points);
}

// Draws whatever collectRoutes last left in the buffers, one polyline per layer, so that routes of
// different layers are never joined.
void SceneRenderer::strokeRoutes(QPainter& painter) const {
    painter.save();
    painter.setPen(hairPen(kRouteColour));
    const QPoint* points = routePoints_.data();
    for (const int length : routeLengths_) {
        if (length >= 2)
            painter.drawPolyline(points, length);
        // The step is taken for a lone point as well; skipping it would shift the points of all
        // later layers.
        points += length;
    }
    painter.restore();
}

void SceneRenderer::drawRoutes(QPainter& painter) {
    collectRoutes();
    strokeRoutes(painter);
}

// Keeps the stroked lines on a transparent image as large as the device. Only a raster device
// moved by whole pixels qualifies, since a scaled, turned or fractionally shifted painter could
// not be matched by a plain copy.
void SceneRenderer::drawRoutesThroughLayer(QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const bool raster = device && device->devType() == QInternal::Image;
    const bool translated = toDevice.type() <= QTransform::TxTranslate &&
                            toDevice.dx() == std::floor(toDevice.dx()) &&
                            toDevice.dy() == std::floor(toDevice.dy());
    if (!raster || !translated) {
        drawRoutes(painter);
        return;
    }
    const QSize deviceSize(device->width(), device->height());
    const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    const size_t key = collectRoutes();
    // The offset counts as well as the fingerprint, so scrolling strokes the layer anew.
    if (routeLayer_.size() != deviceSize || routeLayerOffset_ != offset || routeLayerKey_ != key) {
        if (routeLayer_.size() != deviceSize)
            routeLayer_ = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        // If the image cannot be allocated, the lines go straight onto the painter.
        if (routeLayer_.isNull()) {
            drawRoutes(painter);
            return;
        }
        routeLayer_.fill(Qt::transparent);
        // No clip is set on this painter: the whole layer is stroked, so a later paint with
        // another clip can use it too.
        QPainter layer(&routeLayer_);
        layer.translate(offset);
        strokeRoutes(layer);
        routeLayerOffset_ = offset;
        routeLayerKey_ = key;
    }
    // The layer in document pixels, cut to what this paint repaints.
    QRect part(-offset, deviceSize);
    if (painter.hasClipping())
        part &= painter.clipBoundingRect().toAlignedRect();
    if (part.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    // The source rectangle is the same part in device pixels: with offset (-300, -100), document
    // point (300, 100) is read from layer pixel (0, 0).
    painter.drawImage(part.topLeft(), routeLayer_, part.translated(offset));
    painter.restore();
}

// A negative node marks a free slip. The count is held to the size of the vector, so a larger
// slipCount reads nothing beyond it.
bool SceneRenderer::hasFreeSlips() const {
    const int count = std::min<int>(state_.slipCount, static_cast<int>(state_.slips.size()));
    for (int s = 0; s < count; ++s)
        if (state_.slips[static_cast<size_t>(s)].node < 0)
            return true;
    return false;
}

// Returning true means the base is finished, even when the clip left nothing to copy; false means
// the painter is untouched and the caller must draw the parts itself.
bool SceneRenderer::drawFoldedBase(QPainter& painter, const RenderArea& area, bool night, bool withRoutes) {
    const QTransform toDevice = painter.deviceTransform();
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const bool raster = device && device->devType() == QInternal::Image;
    const bool translated = toDevice.type() <= QTransform::TxTranslate &&
                            toDevice.dx() == std::floor(toDevice.dx()) &&
                            toDevice.dy() == std::floor(toDevice.dy());
    if (!raster || !translated)
        return false;
    // The cast is valid because the raster test above has established that the device is a QImage.
    const auto* deviceImage = static_cast<const QImage*>(device);
    const QSize deviceSize = deviceImage->size();
    const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    const QRect window(area.scroll, area.client);
    // This also fills the route buffers for strokeRoutes below. Without routes the key is 0, and
    // withRoutes is hashed separately so that the two cases stay apart.
    const size_t routeKey = withRoutes ? collectRoutes() : 0;
    const float zoom = usableZoom(state_.map.zoom);
    // Holds what the fold is drawn from. Device size is missing because it is compared directly
    // against base_ in the next condition.
    const size_t key =
        qHashMulti(routeKey, withRoutes, night, static_cast<uint32_t>(state_.settings.areaBackColor), zoom,
                   map_.generation(), state_.map.mapWidth, state_.map.mapHeight, offset.x(), offset.y(),
                   window.x(), window.y(), window.width(), window.height(), int(deviceImage->format()));
    if (base_.size() != deviceSize || base_.format() != deviceImage->format() || baseKey_ != key) {
        if (base_.size() != deviceSize || base_.format() != deviceImage->format())
            base_ = QImage(deviceSize, deviceImage->format());
        if (base_.isNull())
            return false;
        // The parts drawn as a paint of the whole window draws them, onto a device of the same size
        // at the same place: the routes are clipped to the device before they are stepped.
        QPainter fold(&base_);
        fold.translate(offset);
        fold.setClipRect(window);
        const QSize zoomed = zoomedMapSize(state_.map.mapWidth, state_.map.mapHeight, zoom);
        // The same test as in drawScene for the unfolded case; the two must agree, or the edges
        // past the map would differ between both ways.
        if (night || !QRect(QPoint(0, 0), zoomed).contains(window))
            fillBackground(fold, area, RenderOptions{}, false);
        drawMap(fold, area, night);
        if (withRoutes)
            strokeRoutes(fold);
        // The painter has to let go of base_ before the image is read below, and the key is stored
        // only once the drawing is complete.
        fold.end();
        baseKey_ = key;
    }
    // The folded image in document pixels, cut to what this paint repaints.
    QRect part = window & QRect(-offset, deviceSize);
    // The part is already limited to the window, because pixels of base_ outside it were clipped
    // away and are not defined by the fold.
    if (painter.hasClipping())
        part &= painter.clipBoundingRect().toAlignedRect();
    if (part.isEmpty())
        return true;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    painter.drawImage(part.topLeft(), base_, part.translated(offset));
    painter.restore();
    return true;
}

void SceneRenderer::drawSlipConnectors(QPainter& painter, const Scene& scene) {
    const float zoom = usableZoom(state_.map.zoom);
    painter.save();
    painter.setPen(hairPen(kConnectorColour));
    for (int i = 0; i < scene.count(); ++i) {
        const SceneEntry& entry = scene.entry(i);
        // Entries without a slip, or whose slip takes no room, get no line.
        if (entry.slip == -1 || entry.slipRect.isEmpty())
            continue;
        const QPoint slipCentre((entry.slipRect.left + entry.slipRect.right) / 2,
                                (entry.slipRect.top + entry.slipRect.bottom) / 2);
        // Only the node position is multiplied by the zoom; the slip rectangle is used as it
        // stands.
        painter.drawLine(slipCentre, QPoint(static_cast<int>(zoom * entry.position.x()),
                                            static_cast<int>(entry.position.y() * zoom)));
    }
    painter.restore();
}

// Cuts one frame out of the layer's icon strip, turns it if direction is not negative, scales and
// keys it, and keeps the result. An unknown layer, a null image or a zero image height gives an
// empty result, which is not cached.
SceneRenderer::DrawnIcon SceneRenderer::drawnIcon(int layerIndex, int sourceX, int direction) {
    if (layerIndex < 0 || layerIndex >= state_.layerCount ||
        static_cast<size_t>(layerIndex) >= state_.layerIconImages.size())
        return {};
    const QImage& icon = state_.layerIconImages[layerIndex];
    const LayerRecord& layer = state_.layers[layerIndex];
    if (icon.isNull() || layer.imageHeight == 0)
        return {};
    const int frames = std::max(layer.frameCount, 1);
    // The frames lie side by side: a strip 96 wide with 3 frames gives 32 per frame.
    const int fw = layer.imageWidth / frames;
    const int fh = layer.imageHeight;
    const TurnedIconKey key{icon.cacheKey(), sourceX,         fw, fh, direction, layer.transparentColor,
                            layer.drawWidth, layer.drawHeight};
    if (const DrawnIcon* cached = turned_.object(key))
        return *cached;

    QImage source;
    int dw = 0;
    int dh = 0;
    if (direction >= 0) {
        source = rotateIcon(icon, sourceX, fw, fh, -direction / 10.0);
        // A turned icon's bounding box differs from the frame, so it is scaled by the height ratio
        // on both axes instead of being forced to drawWidth x drawHeight. With drawHeight 16 and
        // imageHeight 32, a turned box of 45 x 45 becomes 22 x 22, fractions cut off.
        const float s = static_cast<float>(layer.drawHeight) / static_cast<float>(layer.imageHeight);
        dw = static_cast<int>(source.width() * s);
        dh = static_cast<int>(s * source.height());
    } else {
        source = icon.copy(sourceX, 0, fw, fh);
        dw = layer.drawWidth;
        dh = layer.drawHeight;
    }
    DrawnIcon drawn;
    // The size is recorded even if no image results, since drawIcons centres by it and passes it
    // on to the label painter.
    drawn.size = QSize(std::max(dw, 0), std::max(dh, 0));
    if (dw > 0 && dh > 0 && !source.isNull()) {
        if (layer.transparentColor == kNoColour) {
            // Without a key colour the icon is stretched in halftone mode.
            QImage scaled = (source.size() == drawn.size)
                                ? source
                                : source.scaled(drawn.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The step through RGB32 drops any alpha, so an icon without a key colour covers its
            // whole rectangle.
            drawn.image = scaled.convertToFormat(QImage::Format_RGB32)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        } else {
            // A keyed copy stretches pixel for pixel and leaves the key colour out.
            const QImage scaled =
                source.size() == drawn.size
                    ? source
                    : source.scaled(drawn.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            // Scaling without smoothing comes first, because smoothing would mix the key colour
            // into neighbouring pixels before it is taken out.
            drawn.image = withoutKeyColour(scaled, rgbOf(layer.transparentColor))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    // Counted in bytes: a small icon counted as a whole kilobyte let the cache hold twice its bound.
    const qsizetype cost = drawn.image.sizeInBytes() + kTurnedIconEntryBytes;
    // The cache owns the new object and may delete it at once if its cost exceeds the bound, so
    // the local copy is returned rather than the inserted one. Both share their pixels.
    turned_.insert(key, new DrawnIcon(drawn), cost);
    return drawn;
}

void SceneRenderer::drawIcons(QPainter& painter, const Scene& scene) {
    const float zoom = usableZoom(state_.map.zoom);
    const bool labels = state_.settings.showLabels && labelPainter;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    for (int i = 0; i < scene.count(); ++i) {
        const SceneEntry& entry = scene.entry(i);
        const int L = entry.layer;
        // Skipped entries leave their layer's counter alone, as this test stands before the
        // advance.
        if (L < 0 || L >= state_.layerCount || static_cast<size_t>(L) >= state_.layerIconImages.size() ||
            state_.layerIconImages[L].isNull())
            continue;
        const LayerRecord& layer = state_.layers[L];
        const int cx = static_cast<int>(zoom * entry.position.x());
        const int cy = static_cast<int>(zoom * entry.position.y());

        // The picture changes on every paint.
        const int frames = std::max<int>(layer.frameCount, 1);
        // The counter moves once per entry drawn. For frame 2 of a strip with 32-pixel frames the
        // source starts at x 64.
        const int sourceX = advanceIconFrame_(L) * (layer.imageWidth / frames);

        // Layers that do not follow the heading pass -1, so one cached picture per frame serves
        // every direction.
        const DrawnIcon drawn = drawnIcon(L, sourceX, layer.rotateWithHeading == 1 ? entry.direction : -1);
        const int dw = drawn.size.width();
        const int dh = drawn.size.height();
        // Centres the picture on the node with integer halves: width 33 at cx 100 starts at 84.
        const int left = cx - dw / 2;
        const int top = cy - dh / 2;
        if (!drawn.image.isNull())
            painter.drawImage(left, top, drawn.image);
        // The label painter is called even when the picture is null; the rectangle may then be
        // empty but still lies at the node.
        if (labels)
            labelPainter(painter, i, entry, QRect(left, top, dw, dh));
    }
    painter.restore();
}

} // namespace wl
