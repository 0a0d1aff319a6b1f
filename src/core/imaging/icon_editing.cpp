/*
 * Holds the rules for editing a layer's icon and the geometry of showing it. IconEditing works on
 * its own copy of the fields that iconFieldsOf takes from a layer, and its setters keep the frame
 * count and drawn width within limits. The drawn height is not set directly but follows from the
 * image size, frame count and drawn width. The remaining functions keep no state and compute
 * angles and rectangles for the previews.
 */
#include "imaging/icon_editing.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <algorithm>
#include <cmath>

namespace wl {

IconFields iconFieldsOf(const LayerRecord& layer) {
    IconFields fields;
    fields.frameCount = layer.frameCount;
    fields.rotateWithHeading = layer.rotateWithHeading;
    fields.imageWidth = layer.imageWidth;
    fields.imageHeight = layer.imageHeight;
    fields.drawWidth = layer.drawWidth;
    fields.drawHeight = layer.drawHeight;
    fields.transparentColor = layer.transparentColor;
    fields.dataSize = layer.iconDataSize;
    return fields;
}

int minimumFrameCount(int imageWidth) {
    // A width of 150 gives 1 frame and 151 gives 2.
    return imageWidth <= 0 ? 1 : (imageWidth - 1) / kMaxIconFrameWidth + 1;
}

int derivedDrawHeight(int imageWidth, int imageHeight, int frameCount, int drawWidth) {
    // Whole-pixel division drops any remainder. An image of 128 x 33 with 2 frames has frames 64
    // wide; drawn 32 wide, the ratio is 0.5 and the height 16.5 becomes 16.
    const int frameWidth = frameCount > 0 ? imageWidth / frameCount : 0;
    if (frameWidth <= 0)
        return 0;
    const float ratio = static_cast<float>(drawWidth) / static_cast<float>(frameWidth);
    return static_cast<int>(static_cast<float>(imageHeight) * ratio);
}

// The drawn width is taken as given, and the width limit stays at 150 even for narrower frames
// until setFrameCount is called.
IconEditing::IconEditing(const IconFields& fields) : fields_(fields) {
    fields_.frameCount = framesWithinLimits(fields_.frameCount);
    deriveHeight();
}

int IconEditing::framesWithinLimits(int count) const {
    // std::clamp needs its lower bound not above its upper one. An image 3000 wide needs 20
    // frames, more than the usual 10, so the upper bound rises with it.
    return std::clamp(count, minimumFrames(), std::max(minimumFrames(), kMaxIconFrames));
}

void IconEditing::deriveHeight() {
    fields_.drawHeight =
        derivedDrawHeight(fields_.imageWidth, fields_.imageHeight, fields_.frameCount, fields_.drawWidth);
}

void IconEditing::setDrawWidth(int width) {
    fields_.drawWidth = std::max(kMinIconDrawWidth, std::min(width, widthLimit_));
    deriveHeight();
}

void IconEditing::setFrameCount(int count) {
    fields_.frameCount = framesWithinLimits(count);
    // Must follow the new frame count, which frameWidth() reads. An image 120 wide in 4 frames
    // gives a limit of 30, so a drawn width of 50 drops to 30.
    widthLimit_ = std::max(kMinIconDrawWidth, frameWidth());
    if (fields_.drawWidth > widthLimit_)
        fields_.drawWidth = widthLimit_;
    deriveHeight();
}

bool IconEditing::setTransparentColor(Colour colour) {
    if (colour == fields_.transparentColor)
        return false;
    fields_.transparentColor = colour;
    return true;
}

void IconEditing::replaceImage(QSize size, Colour transparent, int dataSize) {
    fields_.imageWidth = size.width();
    fields_.imageHeight = size.height();
    fields_.transparentColor = transparent == kNoColour ? Colour(0xFFFFFF) : transparent;
    fields_.dataSize = dataSize;
    // The minimum depends on the image width, so the new size has to be stored first. The drawn
    // height keeps its old value until the next setDrawWidth or setFrameCount.
    fields_.frameCount = framesWithinLimits(fields_.frameCount);
}

Result iconImageSizeRefusal(QSize size) {
    return Result::failure(
        msg::kSizeTooLarge,
        stringText(strings::kDetailImageSizeTooLarge).arg(size.width()).arg(size.height()) +
            QLatin1Char('\n'),
        MessageIcon::Error);
}

double angleBetween(QPoint centre, QPoint point) {
    // The reference point lies straight up, so its division is 0 / -100 ... as written for any reference.
    const QPoint reference(centre.x(), centre.y() - 100);
    const double referenceAngle =
        std::atan(double(reference.y() - centre.y()) / double(reference.x() - centre.x()));
    const double pointAngle = std::atan(double(point.y() - centre.y()) / double(point.x() - centre.x()));
    double theta = referenceAngle - pointAngle;
    // atan covers only half a turn, so points left of the centre need the other half added:
    // directly left, -pi/2 - 0 + pi gives pi/2.
    if (point.x() < centre.x())
        theta += M_PI;
    if (reference.x() < centre.x())
        theta += M_PI;
    // The centre itself has no direction (0 / 0): upright.
    return std::isnan(theta) ? 0.0 : theta;
}

QRect memoryImageRect(QSize image, const QRect& area) {
    if (image.width() <= 0 || image.height() <= 0)
        return QRect(area.center(), QSize(0, 0));
    // Fits the height first and falls back to the width if that is too wide: 300 x 100 in a 200 x
    // 200 area starts at 1.8, then takes 0.6, giving 180 x 60.
    double scale = 0.9 * area.height() / image.height();
    if (image.width() * scale >= 0.9 * area.width())
        scale = 0.9 * area.width() / image.width();
    const QSize size(static_cast<int>(image.width() * scale), static_cast<int>(image.height() * scale));
    return centredIn(size, area);
}

QRect centredIn(QSize size, const QRect& area) {
    // A size larger than the area gives a negative offset, so the rectangle sticks out on both
    // sides.
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace wl
