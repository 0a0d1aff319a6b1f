#pragma once
// CRulerDlg: a floating frame the user moves and stretches over the replay area to measure it. It
// shows the real-world width of what it covers along its top, the height down its left side and the
// diagonal in its middle, in the distance style chosen from its context menu. Whatever moves it (the
// mouse, the arrow keys, the main window, the view's size, the bar's height) it stays inside the
// replay area above the playback bar. Its place and size are stored when it goes.
#include "replay/ruler_geometry.h"

#include <QPoint>
#include <QWidget>
#include <optional>

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CQ40517View;

class CRulerDlg : public QWidget {
    Q_OBJECT
public:
    // At the stored place and size; not shown.
    CRulerDlg(wl::ReplayDocument& replay, CQ40517View& view);
    ~CRulerDlg() override;

    // The room on the screen: the view's client area above the bar.
    QRect area() const;
    // KeepRulerInside: at wanted (or where it is), shrunk to the room and moved into it, repainted.
    // A hidden ruler is fitted but stays hidden.
    void keepInside(std::optional<QPoint> wanted = std::nullopt);
    // 315: show when hidden, hide when shown.
    void toggle();
    // 316: shown at the room's bottom-left corner, 160 x 40.
    void showAtHome();
    // The scale or the replay changed: new texts.
    void refresh();
    wl::RulerTexts texts() const;
    static int distanceStyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Moving, Resizing };
    bool loaded() const;
    void describe();
    void openMenu(QPoint globalPos);

    wl::ReplayDocument& replay_;
    CQ40517View& view_;
    Drag drag_ = Drag::None;
    wl::RulerZone zone_ = wl::kRulerInterior;
    QPoint pressPoint_;
};

} // namespace wl::ui
