/*
 * Works out where slips lie in zoomed document pixels, paints them, and finds which one lies under
 * a point. Positions start from the clamped stored corners and the current zoom, and are computed
 * afresh from the replay state on every call. Painting runs from drawFreeSlips or drawNodeSlips
 * through paintSlip, which first tries the slip's kept image and otherwise calls drawSlip. Hit
 * tests on node slips read the rectangles held in the scene entries, while drawing computes them
 * anew, so the two agree only while the scene matches the current state and zoom.
 */
#include "replay/slip_layout.h"

#include "imaging/picture_draw.h"
#include "model/colour.h"
#include "replay/frame_clock.h"
#include "replay/layer_labels.h"
#include "replay/scene_renderer.h"
#include "replay/scene_renderer_guide.h"
#include "settings/settings_store.h"
#include "text/cp932.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace wl {
namespace {

// With corners within 2^24, a width is at most 2^25 and a centre plus half a width stays near
// 2^26, far below the limit of a 32-bit int.
constexpr int kCoordinateLimit = 1 << 24;
constexpr int kMarkSize = 11;
constexpr int kCaptionRoom = 70;

// The clamp is done on the 64-bit value before narrowing, so a huge product of zoom and coordinate
// ends at the limit instead of wrapping.
int truncated(float v) {
    return static_cast<int>(std::clamp<int64_t>(truncToInt64(v), -kCoordinateLimit, kCoordinateLimit));
}

// The zoom mark with its white ground left out, as it is put over a picture.
QImage keyedMark() {
    return withoutKeyColour(zoomMarkPicture(), qRgb(255, 255, 255))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// QRect::right() is left + width - 1, while the right edge of a DocRect lies one past the last
// pixel. That is why the drawing code adds 1 to right() and bottom() where it needs the outer
// edge.
QRect paintRect(const DocRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// A painter without clipping leaves nothing outside, so everything is drawn. With clipping, an
// empty rectangle intersects nothing and counts as outside.
bool outsideClip(const QPainter& painter, const DocRect& r) {
    return painter.hasClipping() && !painter.clipBoundingRect().intersects(QRectF(paintRect(r)));
}

// Any value other than 0 and 2 centres the text, so an unexpected number from a file still gives a
// usable alignment.
Qt::Alignment alignmentOf(int textAlign) {
    return textAlign == 0 ? Qt::AlignLeft : textAlign == 2 ? Qt::AlignRight : Qt::AlignHCenter;
}

} // namespace

// Each corner is clamped alone and the corners are not put in order, so a record with right before
// left keeps that order.
DocRect storedSlipRect(const SlipRecord& slip) {
    auto clamp = [](int32_t v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); };
    return {clamp(slip.rect[0]), clamp(slip.rect[1]), clamp(slip.rect[2]), clamp(slip.rect[3])};
}

DocRect scaleRect(float zoom, const DocRect& r) {
    const int left = truncated(zoom * static_cast<float>(r.left));
    const int top = truncated(zoom * static_cast<float>(r.top));
    return {left, top, left + truncated(zoom * static_cast<float>(r.width())),
            top + truncated(zoom * static_cast<float>(r.height()))};
}

bool freeSlipsEnabled() {
    return settings::readInt(settings::kFixedSlipDsp) != 0;
}

bool nodeSlipsEnabled() {
    return settings::readInt(settings::kNodeSlipDsp) != 0;
}

// Only the value 1 turns the marks on, unlike the two switches above, which accept any value but
// 0.
bool previewMarksEnabled() {
    return settings::readInt(settings::kPicZoom) == 1;
}

// The state is kept by reference and must outlive the layout. The mark and checker pictures are
// built once here because they do not depend on the state.
SlipLayout::SlipLayout(const ReplayState& state, int dpiY)
    : state_(state), dpiY_(dpiY), keyedZoomMark_(keyedMark()), navyChecker_(checkerPattern(true)),
      magentaChecker_(checkerPattern(false)) {}

// The count and the vector are separate, so an index must be within both. The test for negatives
// comes first because -1 would turn into a huge unsigned value in the cast.
bool SlipLayout::validSlip(int slip) const {
    return slip >= 0 && slip < state_.slipCount && static_cast<std::size_t>(slip) < state_.slips.size();
}

// Zero, negative, infinite and NaN zooms all fall back to 1; NaN already fails the comparison with
// 0.
float SlipLayout::zoom() const {
    const float z = state_.map.zoom;
    return (z > 0.0f && qIsFinite(z)) ? z : 1.0f;
}

bool SlipLayout::freeSlipsShown() const {
    return state_.settings.showFreeSlips != 0 && freeSlipsEnabled();
}

bool SlipLayout::nodeSlipsShown() const {
    return state_.settings.showLinkedSlips != 0 && nodeSlipsEnabled();
}

// For a node slip, the stored left and top are the offset of its centre from the node, not a
// corner. With the node at (100, 50), zoom 2 and stored (10, -5, 70, 35), the centre is (210, 95)
// and the rectangle (180, 75, 240, 115). On a map 110 wide, zoomed to 220, it then shifts left by
// 20 to end at 220.
DocRect SlipLayout::slipViewRect(int slip) const {
    if (!validSlip(slip))
        return {};
    const SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    const DocRect stored = storedSlipRect(record);
    const int w = stored.width();
    const int h = stored.height();
    const int node = record.node;
    if (node < 0)
        return {0, 0, w, h};
    if (node >= state_.nodeCount || static_cast<std::size_t>(node) >= state_.nodes.size())
        return {};
    const NodeRecord& n = state_.nodes[static_cast<std::size_t>(node)];
    const float z = zoom();
    // Only the node's position is multiplied by the zoom; the offset and the slip's size stay in
    // screen pixels.
    const int cx = stored.left + truncated(static_cast<float>(n.x) * z);
    const int cy = stored.top + truncated(z * static_cast<float>(n.y));
    DocRect r{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    // Kept on the zoomed map: shifted, never resized.
    const int left =
        std::min(std::max(r.left, 0), truncated(static_cast<float>(state_.map.mapWidth) * z) - r.width());
    // The limit at the far edge is applied last and wins, for left as for top. A slip 140 high on
    // a zoomed map 100 high gets top -40, so its bottom edge stays on the map.
    const int top =
        std::min(std::max(r.top, 0), truncated(static_cast<float>(state_.map.mapHeight) * z) - r.height());
    return r.translated(left - r.left, top - r.top);
}

DocRect SlipLayout::slipExtent(int slip) const {
    if (!validSlip(slip))
        return {};
    const SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    const DocRect stored = storedSlipRect(record);
    int cx = 0;
    int cy = 0;
    if (record.node >= 0) {
        const DocRect view = slipViewRect(slip);
        cx = (view.left + view.right) / 2;
        cy = (view.top + view.bottom) / 2;
    } else {
        // The centre follows the zoom but the size below does not shrink, so under 100 % the
        // extent is larger than the rectangle freeSlipRect gives.
        const float z = zoom();
        cx = truncated(static_cast<float>((stored.left + stored.right) / 2) * z);
        cy = truncated(z * static_cast<float>((stored.top + stored.bottom) / 2));
    }
    // Five pixels on each side also cover the checkered border of a selected slip and the picture
    // frame drawn one pixel outside the rectangle. A width of 60 gives 35 on each side of the
    // centre.
    const int hw = (stored.width() + 10) / 2;
    const int hh = (stored.height() + 10) / 2;
    int above = 0;
    int below = 0;
    // Only picture slips have a caption outside their rectangle; places 1 and 2 mean above and
    // below, as in drawSlip.
    if (record.hasPicture != 0) {
        above = record.captionPlace == 1 ? kCaptionRoom : 0;
        below = record.captionPlace == 2 ? kCaptionRoom : 0;
    }
    return {cx - hw, cy - hh - above, cx + hw, cy + hh + below};
}

// Stored (10, 20, 30, 60) becomes (5, 10, 15, 30) at zoom 0.5. At zoom 2 its centre (20, 40) moves
// to (40, 80) and the size stays 20 x 40, giving (30, 60, 50, 100).
DocRect SlipLayout::freeSlipRect(int slip) const {
    if (!validSlip(slip))
        return {};
    const DocRect stored = storedSlipRect(state_.slips[static_cast<std::size_t>(slip)]);
    const float z = zoom();
    if (z <= 1.0f)
        return scaleRect(z, stored);
    const int cx = truncated(z * static_cast<float>((stored.left + stored.right) / 2));
    const int cy = truncated(z * static_cast<float>((stored.top + stored.bottom) / 2));
    const int hw = stored.width() / 2;
    const int hh = stored.height() / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

DocRect SlipLayout::nodeIconSquare(int slip) const {
    if (!validSlip(slip))
        return {};
    const int node = state_.slips[static_cast<std::size_t>(slip)].node;
    if (node < 0 || node >= state_.nodeCount || static_cast<std::size_t>(node) >= state_.nodes.size())
        return {};
    const NodeRecord& n = state_.nodes[static_cast<std::size_t>(node)];
    const int layer = layerOfNode(state_, n);
    if (layer < 0)
        return {};
    const int side = state_.layers[static_cast<std::size_t>(layer)].drawWidth;
    const float z = zoom();
    // Right and bottom are later taken as left and top plus the whole side, so an odd side is
    // kept: 33 reaches from 16 before the centre to 17 after it.
    const int left = truncated(z * static_cast<float>(n.x)) - side / 2;
    const int top = truncated(z * static_cast<float>(n.y)) - side / 2;
    return {left, top, left + side, top + side};
}

DocRect SlipLayout::extentWithNode(int slip) const {
    return slipExtent(slip).united(nodeIconSquare(slip));
}

// The slip index must already be valid, as only the picture list is checked against it here.
QImage SlipLayout::preparedPicture(int slip, QSize size) {
    if (static_cast<std::size_t>(slip) >= state_.slipPictures.size() || size.isEmpty())
        return {};
    const Picture& picture = state_.slipPictures[static_cast<std::size_t>(slip)];
    if (!picture.hasImage())
        return {};
    const Colour key = state_.slips[static_cast<std::size_t>(slip)].pictureTransparentColor;
    const QImage& source = picture.image();
    // A first request inserts an empty entry, whose null image counts as a miss. Each slip keeps
    // one prepared picture, so a new size, key colour or source image replaces the old one.
    PreparedPicture& cached = prepared_[slip];
    if (cached.imageKey == source.cacheKey() && cached.size == size && cached.key == key &&
        !cached.image.isNull())
        return cached.image;
    // Smooth scaling is used only without a key colour. It would blend key pixels with their
    // neighbours, and the blended ones would no longer match the key and would stay as a fringe.
    QImage image;
    if (key == kNoColour) {
        // Without a key colour the picture is stretched in halftone mode.
        image = source.convertToFormat(QImage::Format_RGB32)
                    .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        // A keyed copy stretches pixel for pixel and leaves the key colour out.
        image = withoutKeyColour(source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                                 qColourOf(key).rgb());
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    cached = {source.cacheKey(), size, key, image};
    return image;
}

// SlipImages::paint has painted nothing when it returns false, so the fallback never draws a slip
// twice.
void SlipLayout::paintSlip(QPainter& painter, int slip, const QRect& r) {
    if (!validSlip(slip) || r.isEmpty())
        return;
    const SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    // Laid out once and copied on every paint where the copy is what drawing would give.
    const auto draw = [this, slip](QPainter& p, const QRect& at, bool withText) {
        drawSlip(p, slip, at, withText);
    };
    if (!images_.paint(painter, slip, record, r, draw))
        drawSlip(painter, slip, r, true);
}

// The index is not checked here, so callers must pass a valid slip. Box, picture and text are
// drawn in that order, each over the one before.
void SlipLayout::drawSlip(QPainter& painter, int slip, const QRect& r, bool withText) {
    const SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    const TextStyle& style = record.style;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor frameColour = qColourOf(style.frameColor);
    if (style.frameWidth != 0) {
        // The frame switch draws the box and its fill: a slip without frame has no background.
        painter.setPen(QPen(frameColour, 1));
        painter.setBrush(qColourOf(style.backColor));
        // A one pixel pen draws the outline one pixel wider than the rectangle given, so the box
        // is reduced by 1 to stay inside r. Were it to reach past r, SlipImages would refuse to
        // keep the slip.
        if (style.squareFrame != 0) {
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        } else {
            // The half pixel inset puts the middle of the pen on pixel centres, so the straight
            // edges stay sharp and only the corners are smoothed.
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    if (record.hasPicture != 0) {
        const QImage picture = preparedPicture(slip, r.size());
        if (!picture.isNull()) {
            painter.drawImage(r.topLeft(), picture);
            // With r starting at x 100 and 60 wide, right() is 159 and the mark starts at 149, the
            // same square that hitZoomMark tests.
            if (previewMarksEnabled())
                painter.drawImage(r.right() + 1 - kMarkSize, r.bottom() + 1 - kMarkSize, keyedZoomMark_);
            // The picture has covered the frame drawn with the box, so it is drawn again one pixel
            // outside r: for x from 100 to 159, the lines lie at 99 and 160.
            if (style.frameWidth != 0) {
                painter.setPen(QPen(frameColour, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r.adjusted(-1, -1, 0, 0));
            }
        }
    }

    // The box-only pass needs its own restore to balance the save above.
    if (!withText) {
        painter.restore();
        return;
    }
    const QFont font = makeFont(fromCp932Field(style.fontFace, sizeof style.fontFace), style.fontPointSize,
                                style.fontBold != 0, dpiY_);
    const QFontMetrics metrics = mapFontMetrics(font);
    const int lineHeight = metrics.height();
    QString text = fromCp932Field(record.text, sizeof record.text);
    // Without the carriage returns, a CR LF pair counts as a single line break.
    text.remove(QLatin1Char('\r'));
    painter.setFont(font);
    painter.setPen(qColourOf(style.textColor));
    const Qt::Alignment align = alignmentOf(style.textAlign);
    if (record.hasPicture != 0) {
        // The band stays empty for any caption place but 1 and 2, and then no caption is drawn.
        // With r.top() 100, margin 4 and line height 14, a caption above starts at 82.
        QRect band;
        if (record.captionPlace == 1)
            band = QRect(r.left(), r.top() - style.margin - lineHeight, r.width(), lineHeight);
        else if (record.captionPlace == 2)
            band = QRect(r.left(), r.bottom() + 1 + style.margin, r.width(), lineHeight);
        if (!band.isEmpty()) {
            // Line breaks become spaces because the band is only one line high; what does not fit
            // its width ends in an ellipsis.
            const QString line = text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            painter.drawText(band, static_cast<int>(align | Qt::AlignTop),
                             metrics.elidedText(line, Qt::ElideRight, band.width()));
        }
    } else {
        const QRect inner = r.adjusted(style.margin, style.margin, -style.margin, -style.margin);
        painter.drawText(
            inner, static_cast<int>(align | Qt::AlignTop | (style.wordWrap ? Qt::TextWordWrap : 0)), text);
    }
    painter.restore();
}

void SlipLayout::drawFreeSlips(QPainter& painter) {
    if (!freeSlipsShown())
        return;
    for (int s = 0; s < state_.slipCount && static_cast<std::size_t>(s) < state_.slips.size(); ++s) {
        if (state_.slips[static_cast<std::size_t>(s)].node >= 0)
            continue;
        const DocRect r = freeSlipRect(s);
        // A picture slip's caption lies outside its rectangle.
        if (outsideClip(painter, r.widened(kCaptionRoom)))
            continue;
        paintSlip(painter, s, paintRect(r));
    }
}

void SlipLayout::drawNodeSlips(QPainter& painter, const Scene& scene, int currentSlip) {
    if (!nodeSlipsShown())
        return;
    for (int i = 0; i < scene.count(); ++i) {
        const int s = scene.entry(i).slip;
        if (!validSlip(s))
            continue;
        // The rectangle comes out empty when the slip's node is out of range, and such a slip is
        // skipped.
        const DocRect r = slipViewRect(s);
        if (r.isEmpty() || outsideClip(painter, r.widened(kCaptionRoom)))
            continue;
        // The checker must go down before the slip, which then leaves only its border visible. A
        // slip without a frame has no fill, so the pattern also shows behind its text.
        if (state_.slips[static_cast<std::size_t>(s)].selected != 0) {
            painter.fillRect(paintRect(r.widened(5)),
                             QBrush(s == currentSlip ? navyChecker_ : magentaChecker_));
        }
        paintSlip(painter, s, paintRect(r));
    }
}

int SlipLayout::hitNodeSlip(const Scene& scene, QPoint point, DocRect* rect) const {
    // Slips that are not drawn cannot be picked up.
    if (!nodeSlipsShown())
        return -1;
    for (int i = scene.count() - 1; i >= 0; --i) {
        const SceneEntry& entry = scene.entry(i);
        if (validSlip(entry.slip) && entry.slipRect.contains(point.x(), point.y())) {
            // The caller's rectangle is written only on a hit and keeps its old value otherwise.
            if (rect)
                *rect = entry.slipRect;
            return entry.slip;
        }
    }
    return -1;
}

int SlipLayout::hitZoomMark(const Scene& scene, QPoint point) const {
    auto markOf = [](const DocRect& r) {
        return DocRect{r.right - kMarkSize, r.bottom - kMarkSize, r.right, r.bottom};
    };
    // Node slips are tried first, so a mark found on one ends the search before the free slips.
    if (nodeSlipsShown()) {
        for (int i = scene.count() - 1; i >= 0; --i) {
            const SceneEntry& entry = scene.entry(i);
            if (validSlip(entry.slip) && state_.slips[static_cast<std::size_t>(entry.slip)].hasPicture != 0 &&
                markOf(entry.slipRect).contains(point.x(), point.y()))
                return entry.slip;
        }
    }
    if (freeSlipsShown()) {
        for (int s = 0; s < state_.slipCount && static_cast<std::size_t>(s) < state_.slips.size(); ++s) {
            if (state_.slips[static_cast<std::size_t>(s)].node < 0 &&
                markOf(freeSlipRect(s)).contains(point.x(), point.y()))
                return s;
        }
    }
    return -1;
}

// The result is the layer of the entry hit, not its place in the scene.
int SlipLayout::hitIcon(const Scene& scene, QPoint point) {
    for (int i = scene.count() - 1; i >= 0; --i)
        if (scene.entry(i).iconRect.contains(point.x(), point.y()))
            return scene.entry(i).layer;
    return -1;
}

int SlipLayout::hitLabel(const Scene& scene, QPoint point) {
    for (int i = scene.count() - 1; i >= 0; --i)
        if (scene.entry(i).labelRect.contains(point.x(), point.y()))
            return scene.entry(i).layer;
    return -1;
}

DocRect SceneLayoutMeasurer::labelRect(int layer, int cx, int cy) {
    return labels_.labelRect(layer, cx, cy);
}

// The renderer keeps a reference to layout, which must stay alive as long as these painters can be
// called.
void attachSlips(SceneRenderer& renderer, SlipLayout& layout, std::function<int()> currentSlip) {
    renderer.freeSlipPainter = [&layout](QPainter& painter) { layout.drawFreeSlips(painter); };
    renderer.nodeSlipPainter = [&layout, currentSlip = std::move(currentSlip)](QPainter& painter,
                                                                               const Scene& scene) {
        // The current slip is asked for at each paint, so a changed selection shows without
        // attaching again. Without a callback, -1 matches no slip and every selected one gets the
        // magenta pattern.
        layout.drawNodeSlips(painter, scene, currentSlip ? currentSlip() : -1);
    };
}

} // namespace wl
