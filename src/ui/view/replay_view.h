#pragma once
// The replay area: a scrolling view over the background map scaled by one zoom factor. It shows the
// replay document: it paints the scene of the shown frame through its replay renderer, follows the
// main layer, and keeps the playback bar over its bottom edge (as a child pane, so it moves with the
// view). It listens to the document and decodes the shown frame afresh whenever it changes; the zoom
// and the slip selection it changes go through the document's operations.
#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/replay_document.h"
#include "replay/doc_rect.h"
#include "replay/scene_renderer.h"

class QPainter;

namespace wl {
class ReplayRenderer;
class Scene;
class SlipLayout;
class SlipSelection;
} // namespace wl

namespace wl::ui {

class ViewCommands;
class SlipCommands;
class SlipDrag;

class CQ40517View : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CQ40517View(wl::ReplayDocument& replay, QWidget* parent = nullptr);
    ~CQ40517View() override;

    // Zoom operation of the bar, the wheel and the loaders. newZoom 10.0 remembers the map point at
    // the window centre as the anchor (fit-to-window being switched on); keepAnchor returns to it.
    void setZoom(float newZoom, bool keepAnchor, bool force);
    // Scrolls so that document point (x, y) is centred above the bar; without force only when the
    // point has left the comfort zone.
    void scrollToPoint(bool force, int x, int y);
    wl::ReplayDocument& replay() const { return replay_; }
    // Decodes the shown frame into the scene and repaints exactly what changed; true when rebuilt.
    bool updateFrame(bool force);
    // View initialisation for the document in the replay state: the scrollable size from the map and
    // the zoom (100 x 100 with nothing loaded) and the scroll position saved with the document. Before
    // the view is first shown it waits for its real size.
    void initializeView();
    // After an import: the model's zoom applied (forced) and the stored scroll position. Before the
    // view is first shown it waits for its real size.
    void applyZoomAndScroll();
    // The document is being saved: the model takes the view's current scroll position.
    void storeScrollPosition();
    // Centres the view on a node's map position times the zoom, forcing the scroll.
    void centreOnNode(int node);
    // Puts the playback bar over the bottom of the client area and lets it lay out its controls.
    void placeBar();
    // The centre line: a red cross over the middle of the replay area above the bar, shown for one
    // second (input held back meanwhile) and then painted away.
    void flashCentreLine();
    bool centreLineShown() const { return centreLineShown_; }
    // Announces "%d%%" of trunc(zoom x 100) for the bar's zoom text (zoomTextChanged).
    void showZoomText();

    // The playback bar that lies over the bottom of the view (owned by whoever created it; the view
    // puts it over its viewport). Its height is barHeight().
    void setBar(QWidget* bar);
    QWidget* bar() const;
    int barHeight() const { return barHeight_; }
    // The part of the view that shows the map, on the screen: the client area above the bar.
    QRect replayAreaOnScreen() const;
    void setBarHeight(int height);
    // Position 0..6 of the zoom slider (0: 50 %, n: n x 100 %), kept here because Ctrl+wheel steps it;
    // the bar's slider shows it and sets it when the user drags.
    int zoomSliderPosition() const { return zoomSliderPosition_; }
    void setZoomSliderPosition(int position);
    // The zoom controls of the bar. Each does nothing and returns false unless a replay with a
    // background map is loaded. A slider position (leaving fit-to-window, back to the anchor) and a
    // step of it (nothing past either end); fit-to-window switched on (the zoom in force is
    // remembered) or off (back to the remembered zoom at the anchor); 100 %.
    bool zoomToSliderPosition(int position);
    bool stepZoom(int step);
    bool setFitToWindow(bool on);
    bool resetZoom();
    // The zoom in force before fit-to-window was switched on.
    float zoomBeforeFit() const { return zoomBeforeFit_; }
    // Left edge, in view coordinates, of the ribbon element that sets the first time-series file;
    // nothing when it is not visible. The guide points at it.
    void setGuideAnchorProvider(std::function<std::optional<int>()> provider);

    // Display state of this view.
    bool showRoutes() const { return showRoutes_; }
    void setShowRoutes(bool on);
    bool showGuide() const { return showGuide_; }
    void setShowGuide(bool on);
    bool isNight() const { return isNight_; }
    void setNight(bool night);
    bool guideShown() const { return guideShown_; }

    // What the view draws with: the scene of the shown frame and the slip layout.
    const wl::Scene& scene() const;
    const wl::SlipLayout& slips() const;
    // The scene as the window shows it (scrolled, with this view's display state), clipped by the
    // painter; with options of a caller's own (captures leave the guide out).
    void drawScene(QPainter& painter);
    void drawScene(QPainter& painter, const wl::RenderOptions& options);
    // What pictures of the replay show of the view's display state: its routes and night, no guide.
    wl::RenderOptions captureOptions() const;
    // The display switches of the "View" popup, shared with the ribbon.
    ViewCommands& commands() { return *commands_; }
    SlipCommands& slipCommands() { return *slipCommands_; }
    // Opens the "View" popup at a global point and runs the chosen command once it is gone.
    void showViewMenu(const QPoint& globalPos);
    // Opens the "Slip" popup at a global point and runs the chosen command once it is gone.
    void showSlipMenu(const QPoint& globalPos);

    // Slips: the one the Slip commands act on (-1 none), and the selection cleared of it.
    int currentSlip() const;
    void resetSlipSelection();
    // The label style dialog for the labels, its preview showing layer's icon and name.
    void editLabelStyle(int layer);
    // A slip's rectangle changed outside a frame update: the scene takes its new place.
    void refreshSlipRect(int slip);
    // Repaints a rectangle of the document (zoomed map pixels) at once.
    void repaintDocumentRect(const wl::DocRect& rect);
    // The outline that follows a dragged slip, in window coordinates; empty when none is shown.
    QRect dragOutline() const;
    bool slipDragging() const;
    bool mapDragging() const { return mapDrag_; }
    QPoint scrollPosition() const;
    QPoint zoomAnchor() const { return anchor_; }
    // Document rectangle (zoomed map pixels) last invalidated by updateFrame, before scrolling.
    QRect lastInvalidated() const { return lastInvalidated_; }

signals:
    // placeBar gave the bar its geometry: the bar lays out its controls for this width.
    void barLayoutRequested(int width);
    // The zoom percentage text for the bar's control 1008.
    void zoomTextChanged(const QString& text);
    // Ctrl+wheel or a zoom control moved the zoom slider.
    void zoomSliderPositionChanged(int position);
    // The zoom changed (the ruler window re-anchors).
    void zoomChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Placement { None, Initialize, ZoomAndScroll };

    void onReplayLoaded(wl::ReplayDocument::LoadKind kind);
    // The Slip popup over a node slip at windowPoint, else the View popup; both at globalPoint.
    void openPopupAt(QPoint windowPoint, QPoint globalPoint);
    bool deferUntilShown(Placement placement);
    void applyDocumentSize(QSize size);
    bool hasHorizontalBar() const;
    bool hasVerticalBar() const;
    void runGuideBlink();
    wl::RenderOptions renderOptions() const;
    std::optional<int> guideAnchor() const;
    bool zoomable() const;
    // Mouse work on slips and the map (replay_view_mouse.cpp).
    QPoint documentPoint(QPoint windowPoint) const;
    void repaintSlips(const std::vector<int>& slips);
    void endMapDrag(QPoint windowPoint);
    void updatePointerShape(QPoint windowPoint);

    wl::ReplayDocument& replay_;
    const wl::ReplayState& state_;
    std::unique_ptr<wl::ReplayRenderer> renderer_;
    Placement pendingPlacement_ = Placement::None;
    std::unique_ptr<wl::SlipSelection> selection_;
    std::unique_ptr<SlipDrag> slipDrag_;
    std::unique_ptr<ViewCommands> commands_;
    std::unique_ptr<SlipCommands> slipCommands_;
    QSize documentSize_{100, 100};
    // Map drag: the window point of the press.
    bool mapDrag_ = false;
    // The wheel turned while the right button was held: that button's release opens no popup.
    bool rightWheelScrolled_ = false;
    QPoint pressPoint_;
    QPointer<QWidget> bar_;
    int barHeight_ = 0;
    QSize lastClientSize_;
    QPoint anchor_;
    QRect lastInvalidated_;
    bool settingBars_ = false;
    bool showRoutes_ = true;
    bool showGuide_ = true;
    bool isNight_ = false;
    bool guideShown_ = false;
    bool centreLineShown_ = false;
    bool guideBlinkPending_ = false;
    bool guideInverted_ = false;
    int zoomSliderPosition_ = 1;
    float zoomBeforeFit_ = 1.0f;
    std::function<std::optional<int>()> guideAnchorProvider_;
};

} // namespace wl::ui
