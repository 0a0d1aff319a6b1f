#pragma once
// Paints the two date columns of the list itself: the selected row in the highlight colours, every
// other row on the date-column colour of the settings, read at every cell paint so that a change
// shows at the next repaint.
#include <QColor>
#include <QStyledItemDelegate>

namespace wl::ui {

// 0x00BBGGRR as a QColor.
QColor colourFromBgr(int32_t bgr);
int32_t bgrFromColour(const QColor& colour);

class DateColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Colours {
        QColor windowText;
        QColor window;
        QColor highlightedText;
        QColor highlight;
    };

    DateColumnDelegate(const Colours& colours, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Colours colours_;
};

} // namespace wl::ui
