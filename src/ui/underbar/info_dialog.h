#pragma once
// The small popup of the playback bar's information button: the replay clock and the statistics of
// the frame table, as a snapshot taken when it opens. A click anywhere on it closes it.
#include <QDialog>
#include <QRect>

class QLabel;

namespace wl::ui {

class CInfoDlg : public QDialog {
    Q_OBJECT
public:
    struct Snapshot {
        bool loaded = false;
        int totalFrames = 0;
        int shownFrame = 0;
        float secondsPerFrame = 0.0f;
        int maxIconCount = 0;
        int maxIconFrame = 0;
    };

    // buttonLeft: screen x of the information button's left edge; barRect: the playback bar's
    // rectangle in screen coordinates. The popup's bottom sits one pixel above the bar.
    CInfoDlg(const Snapshot& snapshot, int buttonLeft, const QRect& barRect, QWidget* parent = nullptr);

    // The text of control 1050 to 1054.
    QString controlText(int id) const;

    // Where the popup goes for a given size (screen coordinates).
    static QPoint popupPosition(QSize size, int buttonLeft, const QRect& barRect);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* labels_[5] = {};
};

} // namespace wl::ui
