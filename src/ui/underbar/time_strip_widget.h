#pragma once
// The time strip of the playback bar: the activity of every frame between the start and end markers,
// the current marker, the marker dates, and the mouse: marker drags, a click that plays or pauses, zone
// tooltips and the strip's context menu. The arithmetic is in core (replay/time_strip.h); this widget
// paints it and turns the mouse into replay document operations.
#include "document/replay_document.h"
#include "replay/time_strip.h"

#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class QMenu;

namespace wl::ui {

class CTimeStrip : public QWidget {
    Q_OBJECT
public:
    enum class Zone { Outside, Strip, StartMarker, CurrentMarker, EndMarker };

    explicit CTimeStrip(wl::ReplayDocument& replay, QWidget* parent = nullptr);

    // The strip image (screen width x 200) and the progress picture; false when the memory was refused.
    bool createSurfaces();

    // placeMarkers: the start and end marker rectangles from the replayed range (the whole strip
    // without data).
    void placeMarkers();
    // drawActivityBars: the strip image redrawn from the frame counts, between the marker centres.
    void drawActivityBars();
    // showBuildProgress: the first done / total of the progress picture, painted at once.
    void showBuildProgress(int done, int total);
    void endBuildProgress();
    // The current marker moved: the old and the new place are repainted at once.
    void repaintCurrentMarker();

    int dateStyle() const { return dateStyle_; }
    // Style 1 .. 8, written to the settings store at once.
    void setDateStyle(int style);

    // The strip in its own coordinates and the marker rectangles (for tests and the tooltips).
    wl::StripArea area() const;
    QRect startMarkerRect() const { return startRect_; }
    QRect endMarkerRect() const { return endRect_; }
    QRect currentMarkerRect() const;
    Zone zoneAt(QPoint p) const;
    QString zoneToolTip(Zone zone) const;
    const QImage& stripImage() const { return stripImage_; }

    // The context menu (built for each use; commands run after it closed) and its commands.
    QMenu* createContextMenu();
    void runCommand(int command);

signals:
    // A click on the strip outside the markers, with data loaded.
    void togglePlayRequested();
    // The date style changed: the labels above the strip follow.
    void dateStyleChanged(int style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Start, Current, End };

    bool loaded() const;
    static QRect markerRect(int centre, int top, int bottom);
    static int centreOf(const QRect& r) { return (r.left() + r.right() + 1) / 2; }
    void dragTo(int x);
    void dropRangeMarker();
    void showContextMenu(QPoint pos);
    void chooseTimelineColour();

    wl::ReplayDocument& replay_;
    const wl::ReplaySettings& s_;
    QImage stripImage_;
    QImage progressImage_;
    QRect startRect_;
    QRect endRect_;
    int currentX_ = 0;
    // A marker's date as text and its size in the marker font, kept while the date and the style stay:
    // a tick that repaints only the current marker lays out no text.
    struct DateText {
        double date = 0.0;
        int style = 0;
        QString text;
        QSize size;
    };
    const DateText& dateText(DateText& cached, const wl::TimeValue& value, const QFontMetrics& metrics);
    DateText startText_;
    DateText endText_;
    Drag drag_ = Drag::None;
    wl::TimeValue boundAtPress_{};
    QRect rectAtPress_;
    int progressDone_ = -1;
    int progressTotal_ = 0;
    int dateStyle_ = 1;
    Zone tipZone_ = Zone::Outside;
    int pendingCommand_ = 0;
};

} // namespace wl::ui
