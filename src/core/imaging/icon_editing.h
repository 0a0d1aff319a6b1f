#pragma once
// The icon editor's rules, without a window: the icon fields it edits on a copy, the limits (an icon
// image of at most 1500 x 150, frames of at most 150 pixels, 1 to 10 frames, a drawn width of 10 up to
// the width spin's limit), the drawn height derived from the width, and the geometry of its previews
// and of the rotation test.
#include "model/records.h"
#include "text/result.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace wl {

constexpr int kMaxIconFrames = 10;
constexpr int kMaxIconFrameWidth = 150;
constexpr int kMinIconDrawWidth = 10;
// The rotation surface: the diagonal of a 150 x 150 frame, truncated.
constexpr int kIconRotationSide = 212;

// The icon fields of a layer the editor works on.
struct IconFields {
    int frameCount = 1;
    int rotateWithHeading = 2; // 1 turns with the heading; anything else does not
    int imageWidth = 0;
    int imageHeight = 0;
    int drawWidth = 0;
    int drawHeight = 0;
    Colour transparentColor = kNoColour;
    int dataSize = 0;
};

IconFields iconFieldsOf(const LayerRecord& layer);

// (imageWidth - 1) / 150 + 1: one frame is at most 150 pixels wide. At least 1.
int minimumFrameCount(int imageWidth);

// imageHeight x (drawWidth / frame width), the ratio in single precision, truncated toward zero; 0 when
// a frame has no width.
int derivedDrawHeight(int imageWidth, int imageHeight, int frameCount, int drawWidth);

// The editor's working copy with its rules. Nothing here touches a layer: the caller hands the fields
// back on OK.
class IconEditing {
public:
    // Opening: the frame count raised to the minimum, the width spin at 10..150, the drawn height derived.
    explicit IconEditing(const IconFields& fields);

    const IconFields& fields() const { return fields_; }
    int minimumFrames() const { return minimumFrameCount(fields_.imageWidth); }
    int frameWidth() const { return fields_.frameCount > 0 ? fields_.imageWidth / fields_.frameCount : 0; }
    // The width spin's range is kMinIconDrawWidth .. widthLimit().
    int widthLimit() const { return widthLimit_; }
    // Whether the animation test has more than one frame to show.
    bool animates() const { return fields_.frameCount > 1; }

    // A width stepped or typed: limited to the spin's range, the drawn height derived again.
    void setDrawWidth(int width);
    // A frame count stepped or typed: limited to minimumFrames()..10; the width spin then reaches the
    // frame width, and a larger drawn width is lowered to it; the drawn height derived again.
    void setFrameCount(int count);
    void setRotateWithHeading(bool on) { fields_.rotateWithHeading = on ? 1 : 2; }
    // A colour chosen in the dialog; true when it differs from the one shown.
    bool setTransparentColor(Colour colour);
    // A new image of size, its transparent colour (none becomes white) and its saved size: the frame
    // count is raised to the new minimum; the drawn size and the width spin's range stay as they were.
    void replaceImage(QSize size, Colour transparent, int dataSize);

private:
    int framesWithinLimits(int count) const;
    void deriveHeight();

    IconFields fields_;
    int widthLimit_ = kMaxIconFrameWidth;
};

// The message of an icon image, stored or loaded, beyond 1500 x 150: msg::kSizeTooLarge with
// "イメージサイズ W × H".
Result iconImageSizeRefusal(QSize size);

// The angle of point seen from centre, against straight up (the reference point 100 pixels above
// centre): 0 above, -pi/2 to the right, -pi below, pi/2 to the left. Divisions by zero follow IEEE
// rules (atan of an infinity is +-pi/2); the centre itself gives 0.
double angleBetween(QPoint centre, QPoint point);

// The memory image's place in area: the whole icon image scaled into 90 % of the area keeping its
// aspect ratio, centred.
QRect memoryImageRect(QSize image, const QRect& area);

// A rectangle of size centred in area (sizes in whole pixels, offsets halves truncated).
QRect centredIn(QSize size, const QRect& area);

} // namespace wl
