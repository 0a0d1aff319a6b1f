// The ruler's zones, how moving and stretching keep it inside the replay area, and what it measures.
#include "replay/ruler_geometry.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(RulerGeometry, ZonesAreTheFourPixelBandsInTheirOrder) {
    const QSize client(150, 50);
    struct Case {
        QPoint point;
        RulerZone zone;
    } cases[] = {
        {{0, 0}, kRulerTopLeft},     {{3, 3}, kRulerTopLeft},     {{149, 49}, kRulerBottomRight},
        {{146, 0}, kRulerTopRight},  {{0, 46}, kRulerBottomLeft}, {{75, 0}, kRulerTop},
        {{75, 3}, kRulerTop},        {{75, 4}, kRulerInterior},   {{0, 25}, kRulerLeft},
        {{75, 49}, kRulerBottom},    {{149, 25}, kRulerRight},    {{146, 25}, kRulerRight},
        {{145, 25}, kRulerInterior}, {{-1, 25}, kRulerInterior},  {{75, -2}, kRulerInterior},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rulerZone(c.point, client), c.zone) << c.point.x() << "," << c.point.y();
    // A ruler narrower than two bands: the corner rules come first.
    EXPECT_EQ(rulerZone({5, 2}, QSize(8, 30)), kRulerTopRight);
}

TEST(RulerGeometry, KeepingInsideShrinksToTheAreaThenMovesIntoIt) {
    // The view's client area on the screen at (100, 200), 800 x 600, with a bar 100 high.
    const QRect area = rulerArea(QRect(100, 200, 800, 600), 100);
    EXPECT_EQ(area, QRect(100, 200, 800, 499));
    struct Case {
        QPoint wanted;
        QSize size;
        QRect placed;
    } cases[] = {
        {{150, 250}, {150, 50}, {150, 250, 150, 50}}, // inside: stays
        {{20, 250}, {150, 50}, {100, 250, 150, 50}},  // left of the view: at its left edge
        {{850, 690}, {150, 50}, {750, 649, 150, 50}}, // over the bar: just above it
        {{0, 0}, {1000, 700}, {100, 200, 800, 499}},  // larger than the area: shrunk to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepRulerInside(c.wanted, c.size, area), c.placed) << c.wanted.x() << "," << c.wanted.y();
    // The bar grows by 60: a ruler on its top edge is pushed up by as much.
    const QRect taller = rulerArea(QRect(100, 200, 800, 600), 160);
    EXPECT_EQ(keepRulerInside({750, 649}, {150, 50}, taller), QRect(750, 589, 150, 50));
}

TEST(RulerGeometry, StretchingFollowsTheGrabbedZoneWithinTheMinimumSize) {
    const QRect area(0, 0, 1000, 700);
    const QRect ruler(200, 200, 150, 50); // l 200, t 200, r 350, b 250
    struct Case {
        RulerZone zone;
        QPoint pointer;
        QRect result;
    } cases[] = {
        {kRulerRight, {400, 0}, {200, 200, 200, 50}},
        {kRulerLeft, {150, 0}, {150, 200, 200, 50}},
        {kRulerLeft, {300, 0}, {270, 200, 80, 50}}, // stops when the width reaches 80
        {kRulerBottom, {0, 300}, {200, 200, 150, 100}},
        {kRulerBottom, {0, 150}, {200, 200, 150, 20}}, // above the top: 20 high
        {kRulerTop, {0, 100}, {200, 100, 150, 150}},
        {kRulerTop, {0, 245}, {200, 230, 150, 20}},
        {kRulerTopLeft, {100, 100}, {100, 100, 250, 150}},
        {kRulerBottomRight, {500, 400}, {200, 200, 300, 200}},
        {kRulerTopRight, {500, 100}, {200, 100, 300, 150}},
        {kRulerBottomLeft, {100, 400}, {100, 200, 250, 200}},
        {kRulerRight, {5000, 0}, {200, 200, 800, 50}}, // the pointer is held inside the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(resizeRuler(ruler, c.zone, c.pointer, area), c.result) << c.zone;
}

TEST(RulerGeometry, MeasuresWidthHeightAndDiagonalInTheDistanceStyle) {
    MapSettings map{};
    map.mapWidth = 1000;
    map.mapRealWidth = 5000;
    map.mapHeight = 500;
    map.mapRealHeight = 2500;
    map.zoom = 1.0f;
    const QSize client(140, 60);
    struct Case {
        float zoom;
        int style;
        const char* across;
        const char* down;
        const char* diagonal;
    } cases[] = {
        {1.0f, 1, "700m", "300m", "761m"},          {1.0f, 3, "0.7km", "0.3km", "0.8km"},
        {2.0f, 1, "350m", "150m", "380m"},          {1.0f, 2, "0km", "0km", "0km"},
        {1.0f, 5, "0.700km", "0.300km", "0.761km"}, {1.0f, 9, "700m", "300m", "761m"},
    };
    for (const Case& c : cases) {
        map.zoom = c.zoom;
        const RulerTexts texts = rulerTexts(map, client, c.style);
        EXPECT_EQ(texts.across, QString::fromLatin1(c.across)) << c.zoom << " " << c.style;
        EXPECT_EQ(texts.down, QString::fromLatin1(c.down)) << c.zoom << " " << c.style;
        EXPECT_EQ(texts.diagonal, QString::fromLatin1(c.diagonal)) << c.zoom << " " << c.style;
    }
    // A map without pixels measures nothing rather than dividing by zero.
    map.mapWidth = 0;
    EXPECT_EQ(rulerTexts(map, client, 1).across, QStringLiteral("0m"));
}

} // namespace
} // namespace wl
