#pragma once
// The playback bar over the bottom of the replay view: the clock controls (play/pause, direction, five
// speeds, the reproduction time, the frame counter), the zoom controls, the information popup, the
// centre line, the three dates and the time strip. It owns the playback timer and nothing else of the
// replay: every change goes through the replay document (the zoom through the view), and the controls
// follow their signals so that they always show the state in effect.
#include "document/replay_document.h"
#include "ui/base/tick_timer.h"

#include <QWidget>
#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QSlider;
class QToolButton;

namespace wl::ui {

class CQ40517View;
class CTimeStrip;

class CUnderBar : public QWidget {
    Q_OBJECT
public:
    CUnderBar(wl::ReplayDocument& replay, CQ40517View& view, QWidget* parent = nullptr);
    ~CUnderBar() override;

    // The off-screen images of the strip; false when their memory was refused (the bar is unusable).
    bool createSurfaces();
    // The height the view gives the bar: five times the height of the fit-to-window button.
    int preferredHeight() const;

    // barLayout: the controls placed for the bar's width, the markers and the activity bars redrawn.
    void layoutControls(int width);

    // The clock's readouts: the frame counter "shown / total" and the three dates in the date style.
    void refreshFrameReadouts();
    void refreshDateLabels();
    void clearReadouts();

    // One expiry of the playback timer (the timer calls it; tests may too).
    void tick();

    CTimeStrip* strip() const { return strip_; }
    TickTimer& timer() const { return *timer_; }
    // A control by its id (bar_ids.h).
    QWidget* control(int id) const;

signals:
    // The clock ran past an end with end action 1: the previous or next document is to be run.
    void chainRequested(wl::ChainDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createControls();
    void placeControls();
    // A picture-only button of the bar (a plain tool button unless one is given).
    QToolButton* pictureButton(int id, int tipId, QToolButton* button = nullptr);
    void describe(QWidget* widget, int id, const QString& tip);
    void connectReplay();
    void syncTimer();
    void syncClockControls();
    void syncZoomControls();
    void placeDateLabels(int width);
    void onReplayLoaded(wl::ReplayDocument::LoadKind kind);
    void onRebuilt(bool placeMarkers);
    // The view's day or night for the shown frame, where day/night colouring is on.
    void showDayOrNight();
    void onReproductionTimeChosen(int index);
    void openReproductionTimes();
    void zoomTo(int position);
    void showInformation();
    bool loaded() const;

    wl::ReplayDocument& replay_;
    const wl::ReplaySettings& s_;
    CQ40517View& view_;
    std::unique_ptr<TickTimer> timer_;
    CTimeStrip* strip_ = nullptr;
    QFrame* separator_ = nullptr;
    QToolButton* zoomDown_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* zoomUp_ = nullptr;
    QLabel* zoomText_ = nullptr;
    QToolButton* fit_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QComboBox* times_ = nullptr;
    QToolButton* information_ = nullptr;
    QToolButton* centreLine_ = nullptr;
    QToolButton* playPause_ = nullptr;
    std::array<QToolButton*, 5> speeds_{};
    QButtonGroup* speedGroup_ = nullptr;
    QToolButton* direction_ = nullptr;
    QLabel* counter_ = nullptr;
    std::array<QLabel*, 3> dates_{};
    bool syncing_ = false;
    bool resizing_ = false;
    int pressY_ = 0;
    bool popupPending_ = false;
};

} // namespace wl::ui
