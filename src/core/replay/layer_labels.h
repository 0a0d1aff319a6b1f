#pragma once
// Layer name labels: where the label of an icon goes (labelRect) and how it is drawn (drawLabel), in
// the one label style of the replay. The view, wayloom-cli render and the captures all draw through
// here, so a label looks the same wherever it is drawn.
#include "model/replay_state.h"
#include "replay/doc_rect.h"
#include "replay/scene.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace wl {

// Offset of the label centre from the icon centre for a label position (1 upper right, clockwise to
// 8 above; anything else: centred on the icon) at distance d.
QPoint labelOffset(int position, int distance);

// The label geometry of one replay at one resolution, with the label font made once.
class LabelLayout {
public:
    LabelLayout(const ReplayState& state, int dpiY);

    // labelRect: the name measured as one line (w x h) centred at the icon centre plus the offset, then
    // widened by margin + 3 left and right and by margin at the top and bottom. Empty when the font
    // could not be had.
    DocRect labelRect(const QString& name, int cx, int cy);
    DocRect labelRect(int layer, int cx, int cy);

    // drawLabel for the icon drawn at drawnIcon: box (rounded or square, none with frame width 0), the
    // name in the text colour with its alignment and wrapping, and the main layer's label inverted
    // while tracking is on.
    void drawLabel(QPainter& painter, int layer, const QRect& drawnIcon);

    // One paint ended. Every kSweepPaints paints the images of labels not drawn in the last
    // kSweepPaints paints are let go (layers far off screen); one is drawn afresh when it shows again.
    void endPaint();
    static constexpr int kSweepPaints = 64;
    qsizetype labelImageCount() const { return images_.size(); }

    // The style changed (or the dpi): the font is made afresh on next use.
    void invalidate() {
        font_.reset();
        images_.clear();
        names_.clear();
    }

private:
    // A layer's name decoded from its stored bytes and measured in the label font, kept until the
    // bytes or the font change: a playback tick then decodes and shapes no text.
    struct MeasuredName {
        char raw[sizeof LayerRecord::name]{};
        int fontGeneration = -1;
        QString text;
        int width = 0;
    };

    const QFontMetrics& metrics();
    const MeasuredName* measuredName(int layer);
    DocRect labelRectOfWidth(int textWidth, int cx, int cy);
    // The label of layer (box and name) drawn into an image of its size.
    const QImage& labelImage(int layer, const QString& name, QSize size);

    struct CachedLabel {
        QString name;
        TextStyle style{};
        QImage image;
        qint64 lastPaint = 0; // the paint it was last drawn in
    };

    const ReplayState& state_;
    int dpiY_;
    std::optional<QFont> font_;
    std::optional<QFontMetrics> metrics_;
    TextStyle fontStyle_{};
    int fontGeneration_ = 0;
    QHash<int, CachedLabel> images_;
    qint64 paints_ = 0;
    std::vector<MeasuredName> names_;
};

class SceneRenderer;
// Makes the renderer draw every icon's label through layout.
void attachLabels(SceneRenderer& renderer, LabelLayout& layout);

} // namespace wl
