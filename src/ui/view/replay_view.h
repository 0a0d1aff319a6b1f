#pragma once
// The replay area: a scrolling view over the background map scaled by one zoom factor. It paints the
// scene of the shown frame through the core scene renderer, follows the main layer, and keeps the
// playback bar over its bottom edge (as a child pane, so it moves with the view).
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "replay/rebuild.h"

namespace wl {
struct ReplayState;
class SceneRenderer;
class SceneMeasurer;
} // namespace wl

class CQ40517View : public QAbstractScrollArea {
    Q_OBJECT
public:
    CQ40517View(wl::ReplayState& state, QWidget* parent = nullptr);
    ~CQ40517View() override;

    // Zoom operation of the bar, the wheel and the loaders. newZoom 10.0 remembers the map point at
    // the window centre as the anchor (fit-to-window being switched on); keepAnchor returns to it.
    void setZoom(float newZoom, bool keepAnchor, bool force);
    // Scrolls so that document point (x, y) is centred above the bar; without force only when the
    // point has left the comfort zone.
    void scrollToPoint(bool force, int x, int y);
    // Renders the background map once at map size; false after message 30001 when it cannot.
    bool prepareMapImage();
    // Releases the map image (a new empty document), so that the guide is drawn again.
    void releaseMapImage();
    // Called by the readers once layerCount is known, before the icon images are prepared. The icon
    // pixels are the layers' own icon images, sized to each icon; what is left to do here is to
    // forget every turned icon made from the previous file's icons.
    bool allocateIconPixels(int layerCount);
    // Decodes the shown frame into the scene and repaints exactly what changed; true when rebuilt.
    bool updateFrame(bool force);
    // View initialisation for the document in the replay state: the scrollable size from the map and
    // the zoom (100 x 100 with nothing loaded) and the scroll position saved with the document.
    void initializeView();
    // The frame table, the statistics and the scene of the shown frame.
    wl::ReplayFrames& frames() { return frames_; }
    const wl::ReplayFrames& frames() const { return frames_; }
    // Measures label and slip rectangles for the frame update (labels and slips supply theirs);
    // nullptr: labels and slips take no room.
    void setSceneMeasurer(wl::SceneMeasurer* measurer);
    // Puts the playback bar over the bottom of the client area and lets it lay out its controls.
    void placeBar();
    // Writes "%d%%" of trunc(zoom x 100) through the zoom-text hook.
    void showZoomText();

    // The playback bar that lies over the bottom of the view (owned by whoever created it; the view
    // reparents it to itself). Its height is barHeight().
    void setBar(QWidget* bar);
    QWidget* bar() const;
    int barHeight() const { return barHeight_; }
    void setBarHeight(int height);
    // Run by placeBar after the bar got its geometry, with the bar width: lays out the bar's controls.
    void setBarLayoutHook(std::function<void(int width)> hook);
    // Receives the zoom percentage text for the bar's control 1008.
    void setZoomTextHook(std::function<void(const QString&)> hook);
    // Trackbar position 0..6 of the bar's zoom slider, read and moved by Ctrl+wheel.
    void setZoomSliderHooks(std::function<int()> position, std::function<void(int)> setPosition);
    // Left edge, in view coordinates, of the ribbon element that sets the first time-series file;
    // nothing when it is not visible. The guide points at it.
    void setGuideAnchorProvider(std::function<std::optional<int>()> provider);
    // Called after the zoom changed (the ruler window re-anchors).
    void setZoomChangedHook(std::function<void()> hook);

    // Display state of this view.
    bool showRoutes() const { return showRoutes_; }
    void setShowRoutes(bool on);
    bool showGuide() const { return showGuide_; }
    void setShowGuide(bool on);
    bool isNight() const { return isNight_; }
    void setNight(bool night);
    bool guideShown() const { return guideShown_; }

    // The small pictures slips draw with: the zoom mark (11 x 11) and the two 2 x 2 checker patterns.
    // Made once when the view is created.
    bool createViewSurfaces();
    const QImage& zoomMark() const { return zoomMark_; }
    const QImage& checkerPattern(bool dark) const { return dark ? darkChecker_ : lightChecker_; }

    wl::SceneRenderer& renderer();
    QPoint scrollPosition() const;
    QPoint zoomAnchor() const { return anchor_; }
    // Document rectangle (zoomed map pixels) last invalidated by updateFrame, before scrolling.
    QRect lastInvalidated() const { return lastInvalidated_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyDocumentSize(QSize size);
    bool hasHorizontalBar() const;
    bool hasVerticalBar() const;
    void runGuideBlink();
    std::optional<int> guideAnchor() const;

    wl::ReplayState& state_;
    std::unique_ptr<wl::SceneRenderer> renderer_;
    wl::ReplayFrames frames_;
    std::unique_ptr<wl::SceneMeasurer> emptyMeasurer_;
    wl::SceneMeasurer* measurer_ = nullptr;
    QSize documentSize_{100, 100};
    QImage zoomMark_;
    QImage darkChecker_;
    QImage lightChecker_;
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
    bool guideBlinkPending_ = false;
    bool guideInverted_ = false;
    std::function<void(int)> barLayoutHook_;
    std::function<void(const QString&)> zoomTextHook_;
    std::function<int()> sliderPosition_;
    std::function<void(int)> setSliderPosition_;
    std::function<std::optional<int>()> guideAnchorProvider_;
    std::function<void()> zoomChangedHook_;
};
