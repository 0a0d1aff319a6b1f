#pragma once
// The pointer shapes of the replay view, drawn for this program (32 x 32 with their hot spots).
#include <QCursor>

namespace wl::ui {

enum class ViewCursor {
    Arrow,            // the platform arrow
    NoEntry,          // red no-entry circle: a slip cannot be dropped here (hot spot 0, 0)
    PointingHand,     // a slip, label or icon that reacts to a click (6, 0)
    Grabbing,         // the map is being dragged (10, 8)
    Move,             // a selected slip that can be dragged (8, 8)
    PointingHandPlus, // a picture slip's preview mark (6, 0)
};

QCursor viewCursor(ViewCursor shape);
// The hot spot of a drawn shape (for tests).
QPoint viewCursorHotSpot(ViewCursor shape);

} // namespace wl::ui
