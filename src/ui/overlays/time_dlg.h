#pragma once
// CTimeDlg: the small floating window that shows the replay time of the shown frame in large yellow
// seven-segment digits on black. It stands anywhere on the desktop (dragged, or moved with the arrow
// keys), hides on a double-click, and offers the date styles it shares with the playback bar in its
// context menu. Its text follows the shown frame while it is visible; its place is stored when it
// goes and read when it comes.
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CTimeDlg : public QWidget {
    Q_OBJECT
public:
    // Placed at the stored place (kept whole on the desktop) with the size of dateStyle; not shown.
    CTimeDlg(wl::ReplayDocument& replay, int dateStyle, QWidget* owner);
    ~CTimeDlg() override;

    const QString& timeText() const { return timeText_; }
    int dateStyle() const { return dateStyle_; }
    // The date style changed (here or in the bar): the size of the new style, the place kept.
    void setDateStyle(int style);
    // RefreshFrameReadouts' part: the text of the shown frame, repainted, while the window is visible.
    void refresh();
    // 32808: hide when visible, else show with the current time.
    void toggle();
    // 32810: shown with the current time at the screen position (50, 50).
    void showAtHome();
    void showWithTime();
    // The desktop the window stays on.
    static QRect desktop();
    // Where the main window shows the map, on the screen: a window that has never stored its place
    // opens beside the main window or over the map, covering none of its controls.
    void setReplayArea(std::function<QRect()> area) { replayArea_ = std::move(area); }
    // The main window moved or changed its size: a window placed by the program, and not moved since,
    // is placed again by the same rule.
    void followMainWindow();

signals:
    // A date style was chosen from the context menu; whoever keeps the style applies it.
    void dateStyleChosen(int style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveOnDesktop(QPoint wanted);
    void openMenu(QPoint globalPos);
    void describe();
    void placeFirstTime();

    wl::ReplayDocument& replay_;
    int dateStyle_ = 1;
    QString timeText_;
    bool dragging_ = false;
    QPoint pressPoint_;
    // No place was stored: the first showing chooses one.
    bool unplaced_ = false;
    std::function<QRect()> replayArea_;
    std::optional<QPoint> autoPlace_; // where the program placed it last
};

} // namespace wl::ui
