// Zoom and scrolling arithmetic of the replay view.
#include "replay/zoom.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Without a document the size is a fixed 100 x 100, whatever the map, zoom and bar say. With one,
// only the map is scaled and the bar is added unscaled: 1000 * 0.5 + 80 = 580.
TEST(RenderZoom, DocumentSizeAddsTheBarBelowTheZoomedMap) {
    EXPECT_EQ(documentSize(false, 2000, 1000, 2.0f, 80), QSize(100, 100));
    EXPECT_EQ(documentSize(true, 2000, 1000, 0.5f, 80), QSize(1000, 580));
    EXPECT_EQ(documentSize(true, 333, 333, 1.5f, 0), QSize(499, 499)); // truncated
}

// The bar takes its height from the client before the quotients are compared: WidthLimits gives
// min(1000 / 2000, 700 / 1000) = 0.5, HeightLimits min(1000 / 500, 700 / 1400) = 0.5. With the bar
// taller than the window the height left is negative, so the result is held at kMinimumZoom.
struct FitCase {
    const char* name;
    int clientW, clientH, bar, mapW, mapH;
    float zoom;
};

class RenderZoomFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(RenderZoomFit, SmallerQuotientWins) {
    const FitCase& c = GetParam();
    EXPECT_FLOAT_EQ(fitZoom(c.clientW, c.clientH, c.bar, c.mapW, c.mapH), c.zoom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderZoomFit,
    ::testing::Values(FitCase{"WidthLimits", 1000, 800, 100, 2000, 1000, 0.5f},
                      FitCase{"HeightLimits", 1000, 800, 100, 500, 1400, 0.5f},
                      FitCase{"Enlarges", 1000, 800, 0, 250, 100, 4.0f},
                      FitCase{"ZeroWidthMapKeepsOne", 1000, 800, 0, 0, 100, 1.0f},
                      FitCase{"BarTallerThanWindowHeldAtMinimum", 1000, 50, 100, 500, 500, kMinimumZoom}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(RenderZoom, PlainZoomKeepsTheCentredMapPoint) {
    ZoomInput in;
    in.client = QRect(0, 0, 600, 400);
    in.scroll = QPoint(0, 0); // centre (300, 200) shows map point (300, 200) at zoom 1
    in.oldZoom = 1.0f;
    in.newZoom = 2.0f;
    in.mapWidth = 2000;
    in.mapHeight = 1500;
    in.barHeight = 50;
    const ZoomPlan plan = planZoom(in);
    EXPECT_FLOAT_EQ(plan.zoom, 2.0f);
    // The target is the document point to bring to the centre, not a scroll offset; a scroll
    // position showing it there would be (300, 200).
    EXPECT_EQ(plan.target, QPoint(600, 400));
    EXPECT_EQ(plan.documentSize, QSize(4000, 3050));
}

TEST(RenderZoom, FitRemembersTheCentreAndLeavingItReturnsThere) {
    ZoomInput in;
    in.client = QRect(0, 0, 1000, 800);
    in.fitArea = QSize(1000, 800);
    in.scroll = QPoint(700, 300); // centre: map (1200, 700) at zoom 1
    in.oldZoom = 1.0f;
    // Has no effect while fitToWindow is set: the expected zoom is min(1000 / 2000, (800 - 100) /
    // 1000) = 0.5.
    in.newZoom = 10.0f;
    in.fitToWindow = true;
    in.mapWidth = 2000;
    in.mapHeight = 1000;
    in.barHeight = 100;
    const ZoomPlan fitted = planZoom(in);
    EXPECT_FLOAT_EQ(fitted.zoom, 0.5f);
    EXPECT_EQ(fitted.anchor, QPoint(1200, 700));

    ZoomInput back = in;
    back.fitToWindow = false;
    back.newZoom = 1.0f;
    // Makes the plan start from the anchor instead of the view's centre, which at scroll (0, 0)
    // and zoom 0.5 would be map point (1000, 800).
    back.keepAnchor = true;
    back.oldZoom = fitted.zoom;
    back.scroll = QPoint(0, 0);
    back.anchor = fitted.anchor;
    const ZoomPlan unfitted = planZoom(back);
    EXPECT_FLOAT_EQ(unfitted.zoom, 1.0f);
    EXPECT_EQ(unfitted.target, QPoint(1200, 700));
    EXPECT_EQ(unfitted.anchor, QPoint(1200, 700)); // the scaled point is remembered

    // A later zoom with the anchor kept scales the remembered document point again.
    back.anchor = unfitted.anchor;
    // oldZoom is still 0.5 here, yet the target is the anchor times the new zoom alone: (1200 * 2,
    // 700 * 2).
    back.newZoom = 2.0f;
    EXPECT_EQ(planZoom(back).target, QPoint(2400, 1400));
}

struct ComfortCase {
    const char* name;
    QPoint point; // document pixels; the view shows (1000, 1000) .. (1800, 1600)
    bool inside;
};

class RenderZoomComfort : public ::testing::TestWithParam<ComfortCase> {};

// The margins leave x 1100 to 1700 and y 1150 to 1450 as the comfort zone, and the cases lie 10
// pixels to either side of its limits. A point outside yields a scroll target, a point inside
// none.
TEST_P(RenderZoomComfort, MarginsAreHundredSidewaysAndHundredFiftyUpAndDown) {
    const ComfortCase& c = GetParam();
    const QRect client(0, 0, 800, 600);
    const QPoint scroll(1000, 1000);
    EXPECT_EQ(inComfortZone(client, scroll, c.point), c.inside);
    ScrollInput in;
    in.point = c.point;
    in.client = client;
    in.scroll = scroll;
    in.documentSize = QSize(5000, 5000);
    in.hasHorizontalBar = in.hasVerticalBar = true;
    in.barHeight = 60;
    const auto target = scrollTarget(in);
    EXPECT_EQ(target.has_value(), !c.inside);
    if (target) {
        // The point goes to the middle of the client, lowered by half the bar's height (60 / 2 =
        // 30) because the bar covers the bottom. NinetyFromLeft gives (690, 1030).
        EXPECT_EQ(*target, QPoint(c.point.x() - 400, 30 + c.point.y() - 300));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderZoomComfort,
                         ::testing::Values(ComfortCase{"NinetyFromLeft", {1090, 1300}, false},
                                           ComfortCase{"HundredTenFromLeft", {1110, 1300}, true},
                                           ComfortCase{"NinetyFromRight", {1710, 1300}, false},
                                           ComfortCase{"HundredFortyFromTop", {1400, 1140}, false},
                                           ComfortCase{"HundredSixtyFromTop", {1400, 1160}, true},
                                           ComfortCase{"HundredFortyFromBottom", {1400, 1460}, false}),
                         [](const ::testing::TestParamInfo<ComfortCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(RenderZoom, ScrollingNeedsARoomyDocumentAndScrollBars) {
    ScrollInput in;
    // The point lies within the comfort margins at scroll (0, 0), so the second half gets a target
    // only because of this.
    in.force = true;
    in.point = QPoint(300, 300);
    in.client = QRect(0, 0, 800, 600);
    in.documentSize = QSize(800, 600);
    EXPECT_FALSE(scrollTarget(in).has_value()); // the map fits: never scrolls
    in.documentSize = QSize(2000, 600);
    in.hasHorizontalBar = true;
    // Without a vertical bar y stays 0, although the centring formula would give 50 + 300 - 300 =
    // 50.
    in.hasVerticalBar = false;
    in.barHeight = 100;
    EXPECT_EQ(scrollTarget(in), QPoint(-100, 0)); // clamped by the scroll bar afterwards
}

TEST(RenderZoom, TheSliderStepsThroughHalfAndWholeZoomsAndStopsAtItsEnds) {
    const struct {
        int position, step;
        // Positions run from 0 to 6; a step that would leave this range gives no position rather
        // than the nearest end.
        std::optional<int> next;
    } steps[] = {{1, 1, 2}, {1, -1, 0}, {0, -1, std::nullopt}, {6, 1, std::nullopt}, {5, 1, 6}, {3, -2, 1}};
    for (const auto& c : steps)
        EXPECT_EQ(steppedSliderPosition(c.position, c.step), c.next) << c.position << " " << c.step;
    EXPECT_FLOAT_EQ(sliderZoom(0), 0.5f);
    EXPECT_FLOAT_EQ(sliderZoom(4), 4.0f);
    EXPECT_EQ(sliderPositionOfZoom(0.5f), 0);
    // A zoom between two positions takes the lower one, even where the higher is nearer.
    EXPECT_EQ(sliderPositionOfZoom(2.7f), 2);
}

TEST(RenderZoom, CentreMapPointUsesTheOldZoom) {
    // The scroll offset is in pixels of the old zoom, so half the client is added before dividing:
    // (100 + 300) / 2 = 200 and (50 + 200) / 2 = 125.
    EXPECT_EQ(mapPointAtCentre(QRect(0, 0, 601, 401), QPoint(100, 50), 2.0f), QPoint(200, 125));
}

} // namespace
} // namespace wl
