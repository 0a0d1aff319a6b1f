/*
 * Converts between packed colour integers and QColor, and paints date cells without calling the
 * base class, so just the background and the text are drawn.
 */
#include "ui/list/date_column_delegate.h"

#include "imaging/readable_colour.h"
#include "settings/settings_store.h"

#include <QPainter>

namespace wl::ui {

// Red is the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33. The top byte is
// ignored.
QColor colourFromBgr(int32_t bgr) {
    const auto value = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Alpha is dropped and the top byte stays zero, so the result is never negative.
int32_t bgrFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
                                (static_cast<uint32_t>(rgb.blue()) << 16));
}

DateColumnDelegate::DateColumnDelegate(const Colours& colours, QObject* parent)
    : QStyledItemDelegate(parent), colours_(colours) {}

void DateColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor back = selected ? colours_.highlight : colourFromBgr(settings::readListDateColumnColour());
    const QColor fore = selected ? colours_.highlightedText : readableTextOn(back, colours_.windowText);
    // The view paints its other cells with the same painter, so the pen and font set here must be
    // undone by restore.
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setPen(fore);
    painter->setFont(option.font);
    // Right-aligned, kept 5 pixels off the cell's right edge.
    painter->drawText(option.rect.translated(-5, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace wl::ui
