#pragma once
// Dragging a node slip across the replay view: an outline of the slip's size follows the pointer
// over the map and the drop moves the slip through the document. Moving the outline paints only the
// pixels under its old and new edges, put back from the scene saved at its first move.
#include "replay/doc_rect.h"
#include "ui/view/view_cursors.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

class QPainter;

namespace wl {
class ReplayDocument;
class ReplayRenderer;
} // namespace wl

namespace wl::ui {

class CQ40517View;

class SlipDrag {
public:
    SlipDrag(wl::ReplayDocument& replay, wl::ReplayRenderer& renderer, CQ40517View& view);

    bool active() const { return active_; }
    // The outline in window coordinates; empty when none is shown.
    QRect outline() const { return frame_; }

    // A press on the current slip, hit in hitRect at documentPoint: the drag starts.
    void start(const wl::DocRect& hitRect, QPoint documentPoint);
    // The pointer moved to windowPoint: the outline follows, kept over the zoomed map.
    void move(QPoint windowPoint);
    // The button came up at windowPoint: a drag that moved drops the slip there; a mere click drops
    // nothing.
    void release(QPoint windowPoint);
    // A new replay: no drag, no outline.
    void cancel();
    // The outline no longer matches the scene (the zoom changed): it and the saved pixels go.
    void forgetOutline();

    // The pointer during the drag: the move shape inside the map, no entry outside it.
    ViewCursor pointerShape(QPoint documentPoint) const;

    // A paint of region: when it covers nothing but the outline's edges, the pixels saved under them
    // are put back and true comes back; otherwise the saved pixels are dropped and the caller paints
    // the scene.
    bool restoreUnderOutline(QPainter& painter, const QRegion& region);
    // The outline over whatever was painted.
    void paintOutline(QPainter& painter) const;

private:
    void saveUnderlay();
    void drop(QPoint documentPoint);

    wl::ReplayDocument& replay_;
    wl::ReplayRenderer& renderer_;
    CQ40517View& view_;
    bool active_ = false;
    bool moved_ = false; // a press without a move drops nothing
    // The pointer's offset from the slip centre at the press, and that centre.
    QPoint grabOffset_;
    QPoint grabCentre_;
    QRect frame_;
    // The scene under the outline, saved at its first move; dropped by any other paint.
    QImage underlay_;
    QRegion outlineRegion_;
};

} // namespace wl::ui
