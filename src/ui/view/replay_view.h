#pragma once
// The replay area: a scrolling view over the background map scaled by one zoom factor. It shows the
// replay document: it paints the scene of the shown frame through the core scene renderer, follows the
// main layer, and keeps the playback bar over its bottom edge (as a child pane, so it moves with the
// view). It listens to the document and decodes the shown frame afresh whenever it changes.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/replay_document.h"
#include "replay/doc_rect.h"
#include "replay/scene_renderer.h"

namespace wl {
struct ReplayState;
class SceneMeasurer;
class LabelLayout;
class SlipLayout;
class SlipSelection;
} // namespace wl

namespace wl::ui {

class ViewCommands;
class SlipCommands;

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
    // Measures label and slip rectangles for the frame update; by default the layer labels and the
    // node slips take their real room. nullptr restores that default.
    void setSceneMeasurer(wl::SceneMeasurer* measurer);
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
    void setBarHeight(int height);
    // Position 0..6 of the zoom slider (0: 50 %, n: n x 100 %), kept here because Ctrl+wheel steps it;
    // the bar's slider shows it and sets it when the user drags.
    int zoomSliderPosition() const { return zoomSliderPosition_; }
    void setZoomSliderPosition(int position);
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

    wl::SceneRenderer& renderer();
    wl::LabelLayout& labels() { return *labels_; }
    const wl::SlipLayout& slips() const { return *slips_; }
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
    // Repaints a rectangle of the document (zoomed map pixels) at once.
    void repaintDocumentRect(const wl::DocRect& rect);
    // The outline that follows a dragged slip, in window coordinates; empty when none is shown.
    QRect dragOutline() const { return dragFrame_; }
    bool slipDragging() const { return slipDrag_; }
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
    // Ctrl+wheel moved the zoom slider.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Placement { None, Initialize, ZoomAndScroll };

    void onReplayLoaded(wl::ReplayDocument::LoadKind kind);
    bool deferUntilShown(Placement placement);
    void applyDocumentSize(QSize size);
    bool hasHorizontalBar() const;
    bool hasVerticalBar() const;
    void runGuideBlink();
    wl::RenderOptions renderOptions() const;
    // The scene as the window shows it, clipped by the painter.
    void drawSceneInto(QPainter& painter, const wl::RenderOptions& options);
    std::optional<int> guideAnchor() const;
    // Mouse work on slips and the map (replay_view_mouse.cpp).
    QPoint documentPoint(QPoint windowPoint) const;
    void repaintSlips(const std::vector<int>& slips);
    void moveDragOutline(QPoint windowPoint);
    void forgetDragOutline();
    void saveDragUnderlay();
    void dropSlip(QPoint documentPoint);
    void endMapDrag(QPoint windowPoint);
    void updatePointerShape(QPoint windowPoint);

    wl::ReplayDocument& replay_;
    wl::ReplayState& state_;
    std::unique_ptr<wl::SceneRenderer> renderer_;
    Placement pendingPlacement_ = Placement::None;
    std::unique_ptr<wl::LabelLayout> labels_;
    std::unique_ptr<wl::SlipLayout> slips_;
    std::unique_ptr<wl::SlipSelection> selection_;
    std::unique_ptr<wl::SceneMeasurer> defaultMeasurer_;
    std::unique_ptr<ViewCommands> commands_;
    std::unique_ptr<SlipCommands> slipCommands_;
    wl::SceneMeasurer* measurer_ = nullptr;
    QSize documentSize_{100, 100};
    // Slip drag: the pointer's offset from the slip centre at the press, and the outline drawn.
    bool slipDrag_ = false;
    bool slipMoved_ = false; // a press without a move drops nothing
    QPoint grabOffset_;
    QPoint grabCentre_;
    QRect dragFrame_;
    // The scene under the drag outline, saved at its first move: moving the outline restores the
    // pixels under its edges from here instead of drawing the scene again. Dropped by any other paint.
    QImage dragUnderlay_;
    QRegion outlineRegion_;
    // Map drag: the window point of the press.
    bool mapDrag_ = false;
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
    std::function<std::optional<int>()> guideAnchorProvider_;
};

} // namespace wl::ui
