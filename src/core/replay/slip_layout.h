#pragma once
// Slips (sticky notes) on the replay area: where each one appears (slipViewRect, slipExtent, the free
// slip's screen rectangle), how it is painted, and what lies under a point. The view, wayloom-cli
// render and the captures all draw slips through here, so a slip looks the same wherever it is drawn.
#include "model/replay_state.h"
#include "replay/doc_rect.h"
#include "replay/scene.h"
#include "replay/slip_images.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <functional>

class QPainter;

namespace wl {

// A slip's stored rectangle, its corners kept within +-2^24 so that sums cannot overflow (the values
// come from files).
DocRect storedSlipRect(const SlipRecord& slip);

// scaleRect: a map rectangle in zoomed document pixels; the size is scaled on its own, so that equal
// rectangles stay equal wherever they lie.
DocRect scaleRect(float zoom, const DocRect& mapRect);

// The display switches of the slips in the settings store, read at every use.
bool freeSlipsEnabled();
bool nodeSlipsEnabled();
bool previewMarksEnabled();

class SlipLayout {
public:
    SlipLayout(const ReplayState& state, int dpiY);

    // Whether free (node) slips are drawn at all: the replay's switch and the stored one.
    bool freeSlipsShown() const;
    bool nodeSlipsShown() const;

    // slipViewRect: a free slip's size at (0, 0); a node slip centred at its offset from the zoomed
    // node, shifted (not resized) to lie inside the zoomed map.
    DocRect slipViewRect(int slip) const;
    // slipExtent: the slip with 5 pixels around it and a picture slip's caption room; what a change
    // of the slip repaints.
    DocRect slipExtent(int slip) const;
    // Where a free slip is drawn: scaled with the map up to 100 %, at its own size (same centre) above.
    DocRect freeSlipRect(int slip) const;
    // The icon square of a node slip's node (side drawWidth of the node's layer, centred on the
    // node's zoomed position); empty for a free slip.
    DocRect nodeIconSquare(int slip) const;
    // The extent together with the node's icon square: what moving or removing the slip repaints.
    DocRect extentWithNode(int slip) const;

    // Paints one slip into r (document pixels): box, picture with its preview mark, caption or text.
    void paintSlip(QPainter& painter, int slip, const QRect& r);
    // Draws one slip into r as it looks (withText false: its box only), laying its text out afresh:
    // what paintSlip copies from the slip's image where it keeps one.
    void drawSlip(QPainter& painter, int slip, const QRect& r, bool withText);
    // One paint ended: images of slips long not painted are let go (SlipImages::endPaint).
    void endPaint() { images_.endPaint(); }
    qsizetype slipImageCount() const { return images_.count(); }
    // drawFreeSlips: every free slip in index order (later ones cover earlier ones).
    void drawFreeSlips(QPainter& painter);
    // drawNodeSlips: the slip of every scene entry in scene order; selected slips on a checkered
    // border (navy for the current slip, magenta for the others).
    void drawNodeSlips(QPainter& painter, const Scene& scene, int currentSlip);

    // Hit tests in document pixels; scene entries from the last to the first (topmost first).
    // hitNodeSlip also gives the rectangle the slip was hit in.
    int hitNodeSlip(const Scene& scene, QPoint point, DocRect* rect = nullptr) const;
    int hitZoomMark(const Scene& scene, QPoint point) const;
    static int hitIcon(const Scene& scene, QPoint point);
    static int hitLabel(const Scene& scene, QPoint point);

private:
    bool validSlip(int slip) const;
    float zoom() const;
    // The slip picture prepared for r's size (keyed, stretched or smoothed); null when it cannot be.
    QImage preparedPicture(int slip, QSize size);

    struct PreparedPicture {
        qint64 imageKey = 0;
        QSize size;
        Colour key = kNoColour;
        QImage image;
    };

    const ReplayState& state_;
    int dpiY_;
    QImage keyedZoomMark_;
    QImage navyChecker_;
    QImage magentaChecker_;
    QHash<int, PreparedPicture> prepared_;
    SlipImages images_;
};

// The frame update's measurer: label rectangles from labels, node slip rectangles from slips (none
// without a slip layout).
class LabelLayout;
class SceneLayoutMeasurer final : public SceneMeasurer {
public:
    SceneLayoutMeasurer(LabelLayout& labels, const SlipLayout* slips) : labels_(labels), slips_(slips) {}
    DocRect labelRect(int layer, int cx, int cy) override;
    DocRect slipViewRect(int slip) override { return slips_ ? slips_->slipViewRect(slip) : DocRect{}; }
    DocRect slipExtent(int slip) override { return slips_ ? slips_->slipExtent(slip) : DocRect{}; }

private:
    LabelLayout& labels_;
    const SlipLayout* slips_;
};

class SceneRenderer;
// Makes the renderer draw the slips through layout; currentSlip tells which selected slip is current
// (none without it).
void attachSlips(SceneRenderer& renderer, SlipLayout& layout, std::function<int()> currentSlip = {});

} // namespace wl
