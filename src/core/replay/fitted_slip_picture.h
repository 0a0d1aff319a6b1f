#pragma once
// A slip's picture as the slip dialogs show it: fitted into an area of the dialog.
#include "model/replay_state.h"

#include <QRect>
#include <QSize>
#include <optional>

class QPainter;

namespace wl {

// The size a slip's picture is shown at: the slip's rectangle, right - left by bottom - top (no
// area when the rectangle is turned inside out).
QSize slipPictureSize(const SlipRecord& slip);

// Draws the picture of slip into box at the slip's size when that fits, else scaled down keeping its
// proportions; centred; the slip's pictureTransparentColor left out (none when -1); with outline, a
// one-pixel frame of that colour around it. Returns the rectangle the picture occupies: empty, with
// nothing drawn, when the index is out of range or the slip has no decoded picture.
QRect drawFittedSlipPicture(QPainter& painter, const ReplayState& state, int slip, const QRect& box,
                            std::optional<Colour> outline);

} // namespace wl
