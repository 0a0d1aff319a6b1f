/*
 * Places, draws and caches the name labels of the layers' icons. drawLabel takes the text and
 * width that measuredName keeps per layer, has labelRectOfWidth turn them into a rectangle, and
 * copies the picture that labelImage drew once for that layer. They read the settings through
 * state_ on every call, so a changed style or name takes effect at the next one. labelImage needs
 * font_ to exist already, which the metrics() call inside measuredName sees to; endPaint after
 * each paint ages the cached pictures.
 */
#include "replay/layer_labels.h"

#include "imaging/picture_draw.h"
#include "model/colour.h"
#include "replay/scene_renderer.h"
#include "text/cp932.h"

#include <QPainter>
#include <cstring>

namespace wl {
namespace {

// Compares just the fields the font is made from, so a change of colour, margin or alignment keeps
// the font and the widths measured with it.
bool sameFont(const TextStyle& a, const TextStyle& b) {
    return a.fontBold == b.fontBold && a.fontPointSize == b.fontPointSize &&
           std::memcmp(a.fontFace, b.fontFace, sizeof a.fontFace) == 0;
}

} // namespace

// Since y grows downward, position 1 at distance 10 gives (10, -10), to the right and up. The
// diagonals move the full distance on both axes, so they end up about 14 away.
QPoint labelOffset(int position, int distance) {
    const int d = distance;
    switch (position) {
    case 1:
        return {d, -d};
    case 2:
        return {d, 0};
    case 3:
        return {d, d};
    case 4:
        return {0, d};
    case 5:
        return {-d, d};
    case 6:
        return {-d, 0};
    case 7:
        return {-d, -d};
    case 8:
        return {0, -d};
    default:
        return {0, 0};
    }
}

LabelLayout::LabelLayout(const ReplayState& state, int dpiY) : state_(state), dpiY_(dpiY) {}

const QFontMetrics& LabelLayout::metrics() {
    const TextStyle& style = state_.settings.labelStyle;
    if (!font_ || !sameFont(style, fontStyle_)) {
        font_ = makeFont(fromCp932Field(style.fontFace, sizeof style.fontFace), style.fontPointSize,
                         style.fontBold != 0, dpiY_);
        metrics_.emplace(mapFontMetrics(*font_));
        fontStyle_ = style;
        ++fontGeneration_;
    }
    return *metrics_;
}

const LabelLayout::MeasuredName* LabelLayout::measuredName(int layer) {
    if (layer < 0 || layer >= state_.layerCount || static_cast<std::size_t>(layer) >= state_.layers.size())
        return nullptr;
    const QFontMetrics& m = metrics();
    if (names_.size() < state_.layers.size())
        names_.resize(state_.layers.size());
    const LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
    MeasuredName& measured = names_[static_cast<std::size_t>(layer)];
    const bool sameBytes = std::memcmp(measured.raw, record.name, sizeof record.name) == 0;
    if (!sameBytes) {
        std::memcpy(measured.raw, record.name, sizeof record.name);
        measured.text = fromCp932Field(record.name, sizeof record.name);
    }
    // A new entry holds zero bytes, which an empty name can match, but its generation of -1 equals
    // no generation of a font, so the width is measured all the same.
    if (!sameBytes || measured.fontGeneration != fontGeneration_) {
        measured.width = m.horizontalAdvance(measured.text);
        measured.fontGeneration = fontGeneration_;
    }
    return &measured;
}

DocRect LabelLayout::labelRect(const QString& name, int cx, int cy) {
    return labelRectOfWidth(metrics().horizontalAdvance(name), cx, cy);
}

// The halves are whole numbers. With width 41, height 12, margin 2, position 2, distance 20 and
// the icon at (100, 100), the centre is (120, 100) and the edges are left 95, top 92, right 145
// and bottom 108.
DocRect LabelLayout::labelRectOfWidth(int textWidth, int cx, int cy) {
    const ReplaySettings& s = state_.settings;
    const QFontMetrics& m = metrics();
    const int w = textWidth;
    const int h = m.height();
    const QPoint centre = QPoint(cx, cy) + labelOffset(s.labelPosition, s.labelDistance);
    const int margin = s.labelStyle.margin;
    return {centre.x() - w / 2 - margin - 3, centre.y() - h / 2 - margin, centre.x() + w / 2 + margin + 3,
            centre.y() + h / 2 + margin};
}

DocRect LabelLayout::labelRect(int layer, int cx, int cy) {
    const MeasuredName* name = measuredName(layer);
    return labelRectOfWidth(name ? name->width : 0, cx, cy);
}

void LabelLayout::drawLabel(QPainter& painter, int layer, const QRect& drawnIcon) {
    const ReplaySettings& s = state_.settings;
    const MeasuredName* measured = measuredName(layer);
    if (!measured)
        return;
    const QString& name = measured->text;
    const DocRect r = labelRectOfWidth(measured->width, drawnIcon.left() + drawnIcon.width() / 2,
                                       drawnIcon.top() + drawnIcon.height() / 2);
    if (r.isEmpty())
        return;
    const QRect box = r.toQRect();
    // A tick repaints a small area: labels outside it cost no text layout.
    if (painter.hasClipping() && !painter.clipBoundingRect().intersects(QRectF(box)))
        return;
    painter.drawImage(box.topLeft(), labelImage(layer, name, box.size()));
    if (s.trackMainLayer && layer == state_.map.mainLayer) {
        // Inverted, so the followed layer stands out from all the others.
        painter.save();
        // This mode flips what is already on the target and ignores the fill colour. The cached
        // picture stays uninverted, so it still fits when tracking ends or the main layer changes.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(box, Qt::black);
        painter.restore();
    }
}

const QImage& LabelLayout::labelImage(int layer, const QString& name, QSize size) {
    // A label looks the same wherever its icon is: drawn once, then copied on every paint.
    const TextStyle& style = state_.settings.labelStyle;
    CachedLabel& cached = images_[layer];
    cached.lastPaint = paints_;
    // A new entry has a null image, whose size differs from the non-empty one drawLabel passes, so
    // the first call for a layer draws.
    if (cached.name == name && cached.image.size() == size &&
        std::memcmp(&cached.style, &style, sizeof style) == 0)
        return cached.image;
    cached.name = name;
    cached.style = style;
    cached.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    cached.image.fill(Qt::transparent);
    QPainter painter(&cached.image);
    painter.setFont(*font_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect box(QPoint(0, 0), size);
    if (style.frameWidth != 0) {
        // The stroke stays inside the box, as the label rectangle is also what gets repainted.
        const int pen = style.frameWidth;
        painter.setPen(
            QPen(wl::qColourOf(style.frameColor), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(wl::qColourOf(style.backColor));
        // Half the pen on each side: a pen of 3 insets the path by 1.5, and its stroke covers the
        // outer 3 pixels of the box.
        const QRectF inner = QRectF(box).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
        if (style.squareFrame)
            painter.drawRect(inner);
        else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawRoundedRect(inner, 2.5, 2.5);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    const QRect text = box.adjusted(style.margin, style.margin, -style.margin, -style.margin);
    const Qt::Alignment align = style.textAlign == 0   ? Qt::AlignLeft
                                : style.textAlign == 2 ? Qt::AlignRight
                                                       : Qt::AlignHCenter;
    painter.setPen(wl::qColourOf(style.textColor));
    painter.drawText(text, static_cast<int>(align | Qt::AlignTop | (style.wordWrap ? Qt::TextWordWrap : 0)),
                     name);
    return cached.image;
}

// Counts paints, so it belongs after the drawing. At count 128 the pictures with lastPaint below
// 64 go and one last drawn at 64 stays until the sweep at 192; the first sweep, at 64, removes
// nothing.
void LabelLayout::endPaint() {
    if (++paints_ % kSweepPaints != 0)
        return;
    for (auto it = images_.begin(); it != images_.end();)
        it = it->lastPaint < paints_ - kSweepPaints ? images_.erase(it) : std::next(it);
}

// The painter keeps a reference to layout, which must therefore live as long as the renderer can
// call it.
void attachLabels(SceneRenderer& renderer, LabelLayout& layout) {
    renderer.labelPainter = [&layout](QPainter& painter, int, const SceneEntry& entry, const QRect& drawn) {
        layout.drawLabel(painter, entry.layer, drawn);
    };
}

} // namespace wl
