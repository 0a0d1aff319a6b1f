/*
 * Prepares a slip's stored picture, size and colours for drawPictureFitted, which does the fitting
 * and drawing. The size comes from the slip's rectangle, not from the picture's own pixels.
 */
#include "replay/fitted_slip_picture.h"

#include "imaging/picture_draw.h"
#include "model/colour.h"

#include <algorithm>
#include <limits>

namespace wl {
namespace {

// A side of a stored rectangle; the difference of two 32-bit fields may not fit in 32 bits.
int side(int32_t from, int32_t to) {
    // Going from -2000000000 to 2000000000 gives 4000000000, which is clamped to 2147483647; a
    // reversed pair gives 0.
    const int64_t length = static_cast<int64_t>(to) - from;
    return static_cast<int>(std::clamp<int64_t>(length, 0, std::numeric_limits<int>::max()));
}

} // namespace

QSize slipPictureSize(const SlipRecord& slip) {
    return QSize(side(slip.rect[0], slip.rect[2]), side(slip.rect[1], slip.rect[3]));
}

QRect drawFittedSlipPicture(QPainter& painter, const ReplayState& state, int slip, const QRect& box,
                            std::optional<Colour> outline) {
    // The count and both lists are checked separately, because the index is used on slips as well
    // as slipPictures and either may be shorter than slipCount.
    if (slip < 0 || slip >= state.slipCount || static_cast<std::size_t>(slip) >= state.slips.size() ||
        static_cast<std::size_t>(slip) >= state.slipPictures.size())
        return QRect();
    const SlipRecord& record = state.slips[static_cast<std::size_t>(slip)];
    std::optional<QRgb> transparent;
    // kNoColour has to stay an empty optional; converted like a colour, it would make some real
    // colour transparent.
    if (record.pictureTransparentColor != kNoColour)
        transparent = qColourOf(record.pictureTransparentColor).rgb();
    std::optional<QColor> frame;
    if (outline)
        frame = qColourOf(*outline);
    return drawPictureFitted(painter, state.slipPictures[static_cast<std::size_t>(slip)],
                             slipPictureSize(record), box, transparent, frame);
}

} // namespace wl
