// The icon editor's rules: the fewest frames an image needs, the drawn height, the limits of the width
// and the frame count, a new image, and the angle of the rotation test.
#include "imaging/icon_editing.h"

#include "text/message_ids.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Checks the sizing rules as free functions and through IconEditing, which applies them to the
// IconFields it is built from. The constructor already raises the frame count and derives the
// height; setFrameCount and setDrawWidth then keep the drawn size in step, while replaceImage
// leaves it alone. The size refusal, the rotation angle and the memory image's rectangle are
// tested separately.
IconFields fields(int imageWidth, int imageHeight, int frames, int drawWidth) {
    IconFields f;
    f.imageWidth = imageWidth;
    f.imageHeight = imageHeight;
    f.frameCount = frames;
    f.drawWidth = drawWidth;
    return f;
}

TEST(IconEditing, TheFewestFramesKeepEveryFrameWithin150Pixels) {
    struct Case {
        int width, minimum;
    };
    // The width divided by 150 and rounded up, but at least 1: 151 needs 2 frames, and a width of
    // 0 still gets one.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{150, 1}, Case{151, 2}, Case{300, 2}, Case{600, 4},
                         Case{1499, 10}, Case{1500, 10}})
        EXPECT_EQ(minimumFrameCount(c.width), c.minimum) << c.width;
}

TEST(IconEditing, TheDrawnHeightFollowsTheWidthOfOneFrame) {
    // One frame is 300 / 2 = 150 wide and drawn at 75, so the height of 100 is halved.
    EXPECT_EQ(derivedDrawHeight(300, 100, 2, 75), 50);
    EXPECT_EQ(derivedDrawHeight(100, 33, 1, 50), 16) << "16.5 truncated";
    // 5 / 10 is 0 in whole pixels; the height is then 0 and nothing is divided by that width.
    EXPECT_EQ(derivedDrawHeight(5, 10, 10, 40), 0) << "a frame without width";
    IconEditing editing(fields(300, 100, 2, 75));
    EXPECT_EQ(editing.fields().drawHeight, 50);
}

TEST(IconEditing, FrameCountsStayBetweenTheMinimumAndTenAndPullTheWidthDown) {
    IconEditing editing(fields(600, 60, 1, 150));
    EXPECT_EQ(editing.fields().frameCount, 4) << "raised to the minimum on opening";
    EXPECT_EQ(editing.widthLimit(), 150);
    struct Step {
        int asked, frames, widthLimit, drawWidth;
    };
    // The steps run on one object, so their order counts: 5 frames allow 600 / 5 = 120, 11 is cut
    // to 10 and allows 60, and going back to 4 leaves the width at 60.
    for (const Step s : {Step{3, 4, 150, 150}, Step{5, 5, 120, 120}, Step{6, 6, 100, 100},
                         Step{11, 10, 60, 60}, Step{4, 4, 150, 60}}) {
        editing.setFrameCount(s.asked);
        EXPECT_EQ(editing.fields().frameCount, s.frames) << s.asked;
        EXPECT_EQ(editing.widthLimit(), s.widthLimit) << s.asked;
        EXPECT_EQ(editing.fields().drawWidth, s.drawWidth) << s.asked << ": lowered, never raised";
        EXPECT_EQ(editing.fields().drawHeight, derivedDrawHeight(600, 60, s.frames, s.drawWidth));
    }
    EXPECT_TRUE(editing.animates());
    for (const auto& [typed, width] : {std::pair{5, 10}, std::pair{149, 149}, std::pair{400, 150}}) {
        editing.setDrawWidth(typed);
        EXPECT_EQ(editing.fields().drawWidth, width) << typed;
    }
    IconEditing single(fields(150, 150, 1, 50));
    EXPECT_FALSE(single.animates());
    single.setFrameCount(0);
    EXPECT_EQ(single.fields().frameCount, 1);
}

TEST(IconEditing, ANewImageBringsItsMinimumItsColourAndItsSizeAndLeavesTheDrawnSize) {
    IconEditing editing(fields(100, 50, 1, 40));
    const int drawnHeight = editing.fields().drawHeight;
    editing.setRotateWithHeading(false);
    // Off is stored as 2, not as 0.
    EXPECT_EQ(editing.fields().rotateWithHeading, 2);
    editing.replaceImage(QSize(900, 90), kNoColour, 1234);
    const IconFields& f = editing.fields();
    EXPECT_EQ(f.imageWidth, 900);
    EXPECT_EQ(f.frameCount, 6);
    EXPECT_EQ(f.transparentColor, 0xFFFFFF) << "no colour found: white";
    EXPECT_EQ(f.dataSize, 1234);
    EXPECT_EQ(f.drawWidth, 40);
    // The height stays 20; derived anew, a frame of 150 by 90 drawn 40 wide would give 24.
    EXPECT_EQ(f.drawHeight, drawnHeight) << "derived again only when the width or frames change";
    EXPECT_EQ(editing.widthLimit(), 150);
    EXPECT_FALSE(editing.setTransparentColor(0xFFFFFF));
    EXPECT_TRUE(editing.setTransparentColor(0x00FF00));
    // The frame count is only raised: a narrower image keeps the six frames and the width's range.
    editing.replaceImage(QSize(120, 90), 0x0000FF, 99);
    EXPECT_EQ(editing.fields().frameCount, 6);
    // A limit taken from the new image would be 120 / 6 = 20 and force the drawn width of 40 down.
    EXPECT_EQ(editing.widthLimit(), 150);
    EXPECT_EQ(editing.fields().drawWidth, 40);
    EXPECT_EQ(editing.fields().transparentColor, 0x0000FF);
}

TEST(IconEditing, AnImageBeyondTheLimitIsRefusedWithItsSize) {
    const Result refused = iconImageSizeRefusal(QSize(1600, 100));
    EXPECT_EQ(refused.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(refused.detail(), QStringLiteral("イメージサイズ 1600 × 100\n"));
    EXPECT_EQ(refused.icon(), MessageIcon::Error);
}

TEST(IconEditing, TheRotationAngleIsMeasuredFromStraightUp) {
    const QPoint c(100, 100);
    struct Case {
        QPoint point;
        double theta;
    };
    // Counter-clockwise is positive on a screen whose y grows downwards. Straight down has to be
    // -pi, not +pi, and the centre itself gives 0.
    for (const Case k : {Case{{100, 40}, 0.0}, Case{{160, 100}, -M_PI / 2}, Case{{100, 160}, -M_PI},
                         Case{{40, 100}, M_PI / 2}, Case{{160, 40}, -M_PI / 4}, Case{{100, 100}, 0.0}})
        EXPECT_NEAR(angleBetween(c, k.point), k.theta, 1e-9) << k.point.x() << "," << k.point.y();
}

TEST(IconEditing, TheMemoryImageFillsNinetyPercentOfItsArea) {
    // Ninety percent of the area is 270 by 90. The width binds, so the height is 150 * 270 / 1500
    // = 27 and the top (100 - 27) / 2, truncated to 36. For the square image the height binds
    // instead.
    EXPECT_EQ(memoryImageRect(QSize(1500, 150), QRect(0, 0, 300, 100)), QRect(15, 36, 270, 27));
    EXPECT_EQ(memoryImageRect(QSize(100, 100), QRect(10, 10, 300, 100)), QRect(115, 15, 90, 90));
}

} // namespace
} // namespace wl
