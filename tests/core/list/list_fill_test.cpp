/*
 * Checks how the nodes of a replay become the rows of the time list. The fixture's builder writes
 * layers and nodes into the state, and FillList turns them into rows, completing missing times and
 * working out distances, headings and speeds. Tests read raw numbers through rows() and the
 * displayed texts through cellText. The route functions beneath the list are checked on their own
 * at the end.
 */
#include "list/list_fill.h"
#include "list/ole_date.h"
#include "list/route_geometry.h"

#include <gtest/gtest.h>

#include "support/replay_builder.h"

#include <cstring>

namespace wl {
namespace {

// Dates count in days, so 1.0 / 24 is an hour and 1.0 / 86400 a second; this one shows as
// 2024.05.17 06:00:00.
const double kDay = test::ReplayBuilder::day();

class ListFill : public ::testing::Test {
protected:
    int addLayer(const char* name, double base, int shown = 1) { return builder.addLayer(name, base, shown); }
    void addNode(int layer, int x, int y, int arrival, int departure, int slip = -1) {
        builder.addNode(layer, x, y, arrival, departure, slip);
    }

    bool fill(const ListStyles& styles = {}, const LayerRowsSink& sink = {}) {
        return FillList(table, state, styles, sink);
    }

    QString cell(int row, int column) const { return table.cellText(row, column); }

    ReplayState state;
    test::ReplayBuilder builder{state};
    ListTable table;
};

TEST_F(ListFill, CompletesTimesDistancesHeadingsAndSpeeds) {
    const int a = addLayer("walker", kDay);
    addNode(a, 0, 0, 50, 50);
    addNode(a, 0, 0, 60, 60); // repeated position: no row
    addNode(a, 3, 4, 100, 100, 0);
    addNode(a, 3, 0, 0, 0);
    addNode(a, 3, 3, 0, 0);
    addNode(a, 0, 3, 0, 0);
    addNode(a, 0, 0, 120, 130);
    addNode(a, 5, 5, 0, 0); // after the last timed node
    builder.addSlip("ab\r\ncd efghijkl");
    // Row times are seconds from this moment; being equal to the layer's base, it leaves the node
    // times unshifted.
    state.settings.dataFirstTime = TimeValue{kDay, 0};
    ListStyles styles;
    styles.speedStyle = 3;
    ASSERT_TRUE(fill(styles));
    ASSERT_EQ(table.rowCount(), 7);

    // A row's distance, duration and heading belong to the step that leads to it. The 13 m are 4 +
    // 3 + 3 + 3, at 20 / 13 s a metre. The steps take 6.15, 4.62 and 4.62 s: 6 s, then 4 s, then 4
    // s plus one carried second, which gives 106, 110 and 115. The node after the last timed one
    // takes that node's departure, 130.
    struct Expect {
        int64_t arrival, departure, distance, total, duration;
        const char* speed;
        const char* direction;
    };
    // Untimed rows share the 20 s from 100 to 120 along 13 m; fractions carry into the third.
    const Expect expect[] = {
        {0, 0, 0, 0, 0, "0", ""},          {100, 100, 5, 5, 100, "0.2", "24"},
        {106, 106, 4, 9, 6, "2.4", "0"},   {110, 110, 3, 12, 4, "2.7", "31"},
        {115, 115, 3, 15, 5, "2.2", "47"}, {120, 130, 3, 18, 5, "2.2", "0"},
        {130, 130, 7, 25, 0, "", "23"},
    };
    for (int r = 0; r < 7; ++r) {
        const ListRow& row = table.rows()[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.arrival, expect[r].arrival) << r;
        EXPECT_EQ(row.departure, expect[r].departure) << r;
        EXPECT_EQ(row.distance, expect[r].distance) << r;
        EXPECT_EQ(row.total, expect[r].total) << r;
        if (r > 0) {
            EXPECT_EQ(row.duration, expect[r].duration) << r;
        }
        // Speeds are in km/h here: 4 m in 6 s is 2.4, and 3 m in 4 s is 2.7.
        EXPECT_EQ(cell(r, kColSpeed), QString::fromLatin1(expect[r].speed)) << r;
        EXPECT_EQ(cell(r, kColDirection), QString::fromLatin1(expect[r].direction)) << r;
        EXPECT_EQ(cell(r, kColNo), QString::number(r + 1));
    }
    EXPECT_EQ(cell(0, kColDuration), "0");
    EXPECT_EQ(cell(0, kColArrival), "2024.05.17 06:00:00");
    EXPECT_EQ(cell(1, kColArrival), "2024.05.17 06:01:40");
    EXPECT_EQ(cell(5, kColDeparture), "2024.05.17 06:02:10");
    EXPECT_EQ(cell(0, kColLongitude), "139.000000");
    EXPECT_EQ(cell(0, kColLatitude), "36.000000");
    // The line break becomes one space, and ten characters are kept before the ellipsis.
    EXPECT_EQ(cell(1, kColArticle), QString::fromUtf8("ab cd efgh…"));
    EXPECT_EQ(cell(1, kColSlipIndex), "000");
    EXPECT_EQ(cell(2, kColSlipIndex), "   ");
    EXPECT_EQ(cell(2, kColArticle), "");
    // Node 1 repeated a position and got no row, so from here on the node index runs ahead of the
    // row index.
    EXPECT_EQ(cell(1, kColNodeIndex), "2");
    EXPECT_EQ(cell(1, kColLayerName), "walker");
}

TEST_F(ListFill, ACarryOfExactlyOneSecondIsNotYetASecond) {
    // Three untimed rows share the 6 s from 100 to 106 along 4 m: 1.5 s a metre. The fractions carry
    // 0.5, then exactly 1.0 (kept: only more than a second is taken), then 1.5 (taken).
    const int a = addLayer("carrier", kDay);
    addNode(a, 0, 0, 0, 0);
    addNode(a, 1, 0, 100, 100);
    addNode(a, 2, 0, 0, 0);
    addNode(a, 3, 0, 0, 0);
    addNode(a, 4, 0, 0, 0);
    addNode(a, 5, 0, 106, 106);
    state.settings.dataFirstTime = TimeValue{kDay, 0};
    ASSERT_TRUE(fill());
    ASSERT_EQ(table.rowCount(), 6);
    // Each step adds 1 whole second and 0.5 to the carry: 101 with 0.5, 102 with 1.0, then 102 + 1
    // + 1 = 104 with 0.5 left. The row at 106 has its own time.
    const int64_t expected[] = {0, 100, 101, 102, 104, 106};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(table.rows()[static_cast<std::size_t>(r)].arrival, expected[r]) << r;
}

TEST_F(ListFill, ShiftsLayersOntoTheCommonTimelineAndSkipsHiddenLayers) {
    const int a = addLayer("late", kDay);
    const int hidden = addLayer("hidden", kDay - 1.0, 0);
    const int b = addLayer("early", kDay - 1.0 / 24);
    addNode(a, 10, 10, 0, 0);
    addNode(hidden, 1, 1, 0, 0);
    addNode(b, 10, 10, 0, 0); // same position as in the other layer: a row of its own
    addNode(b, 10, 10, 5, 5);
    addNode(a, 20, 10, 30, 40);
    addNode(hidden, 2, 2, 9, 9);
    // The timeline starts with the early layer, an hour before the late one, so the late layer's
    // times move by 3600 s: its node at 30 arrives at 3630. The hidden layer is a day earlier
    // still and plays no part.
    state.settings.dataFirstTime = TimeValue{kDay - 1.0 / 24, 0};
    ListStyles styles;
    styles.dateStyle = 7;
    styles.distanceStyle = 5;
    ASSERT_TRUE(fill(styles));
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.rows()[0].arrival, 3600);
    EXPECT_EQ(table.rows()[1].arrival, 3630);
    EXPECT_EQ(table.rows()[1].departure, 3640);
    EXPECT_EQ(cell(1, kColArrival), "06:00:30");
    // This distance style shows 10 m as 0.010, while the total stays in metres.
    EXPECT_EQ(cell(1, kColDistance), "0.010");
    EXPECT_EQ(cell(1, kColTotal), "10");
    // Rows go layer by layer, not by time, so the earlier layer comes last. It keeps its index 2
    // although the hidden layer has no rows, and its distance starts again from 0.
    EXPECT_EQ(cell(2, kColLayerIndex), "2");
    EXPECT_EQ(cell(2, kColArrival), "05:00:00");
    EXPECT_EQ(cell(2, kColDistance), "0.000");
}

TEST_F(ListFill, NodesOfNoLayerHaveNoRows) {
    const int a = addLayer("a", kDay);
    // A record past the count that looks like a shown layer, as a previous file may leave behind.
    addLayer("stale", kDay);
    // The record stays in the array with its shown flag set; only the count says that it is no
    // longer a layer.
    state.layerCount = 1;
    addNode(a, 0, 0, 0, 0);
    addNode(1, 500, 500, 10, 10); // the stale record's index
    addNode(a, 30, 40, 20, 20);
    addNode(999, 700, 700, 30, 30);
    addNode(65535, 900, 900, 40, 40);
    addNode(a, 60, 80, 60, 60);
    state.settings.dataFirstTime = TimeValue{kDay, 0};
    std::vector<int> layers;
    ASSERT_TRUE(fill({}, [&layers](const ListTable&, int, int, int layer) {
        layers.push_back(layer);
        return true;
    }));
    // The sink is called once, for the real layer; the stale record gets no call.
    EXPECT_EQ(layers, std::vector<int>{a});
    ASSERT_EQ(table.rowCount(), 3);
    const int nodes[] = {0, 2, 5};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table.rows()[static_cast<std::size_t>(r)].nodeIndex, nodes[r]) << r;
        EXPECT_EQ(table.rows()[static_cast<std::size_t>(r)].layerIndex, a) << r;
    }
    // The route runs from one node of the layer to the next, not through the others.
    EXPECT_EQ(table.rows()[1].distance, 50);
    // Two steps of 30 by 40 are 50 m each; passing through the stray nodes would give far more.
    EXPECT_EQ(table.rows()[2].total, 100);
}

TEST_F(ListFill, ZeroDistanceBetweenAnchorsSharesTheTimeByRows) {
    state.map.mapRealWidth = 0; // every distance rounds to 0 m
    state.map.mapRealHeight = 0;
    const int a = addLayer("a", kDay);
    addNode(a, 0, 0, 0, 0);
    addNode(a, 10, 0, 100, 100);
    addNode(a, 20, 0, 0, 0);
    addNode(a, 30, 0, 0, 0);
    addNode(a, 40, 0, 130, 130);
    state.settings.dataFirstTime = TimeValue{kDay, 0};
    ASSERT_TRUE(fill());
    // With no length to share by, the 30 s from 100 to 130 are split evenly over three steps of 10
    // s.
    EXPECT_EQ(table.rows()[2].arrival, 110);
    EXPECT_EQ(table.rows()[3].arrival, 120);
    EXPECT_EQ(cell(3, kColSpeed), "0");
}

TEST_F(ListFill, AMapWithoutSizeGivesDefinedValues) {
    // A scale is a real size divided by the map's size, so a size of 0 needs a defined result.
    // Distances become 0, and positions fall back to the coordinates of the map's origin.
    state.map.mapWidth = 0;
    state.map.mapHeight = 0;
    const int a = addLayer("a", kDay);
    addNode(a, 0, 0, 0, 0);
    addNode(a, 10, 5, 10, 10);
    state.settings.dataFirstTime = TimeValue{kDay, 0};
    ASSERT_TRUE(fill());
    EXPECT_EQ(cell(1, kColDistance), "0");
    EXPECT_EQ(cell(1, kColLongitude), "139.000000");
    EXPECT_EQ(cell(1, kColLatitude), "36.000000");
}

TEST_F(ListFill, AFailingBuilderStopsTheFillWithRawNumbers) {
    const int a = addLayer("a", kDay);
    const int b = addLayer("b", kDay);
    addNode(a, 0, 0, 0, 0);
    addNode(a, 3000, 4000, 70, 80);
    addNode(b, 5, 5, 0, 0);
    state.settings.dataFirstTime = TimeValue{kDay - 1.0 / 86400, 0};
    std::vector<int> calls;
    const bool ok = fill({}, [&calls](const ListTable&, int first, int count, int layer) {
        // Packs the three arguments into one number: first row 0, count 2, layer 0 gives 20, and
        // first row 2, count 1, layer 1 gives 211.
        calls.push_back(first * 100 + count * 10 + layer);
        return layer == 0;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, (std::vector<int>{20, 211}));
    EXPECT_FALSE(table.displayFormatted());
    // The refusal came before the texts were formatted, so the cells show plain seconds and
    // metres. The timeline starts one second before the layer's base, hence 70 + 1 = 71.
    EXPECT_EQ(cell(1, kColArrival), "71");
    EXPECT_EQ(cell(1, kColDistance), "5000");
}

TEST(RouteGeometry, HeadingsAndDistances) {
    struct Case {
        int dx, dy, direction;
    };
    // Screen y grows downwards, so dy = -5 points up and gives 0. Values grow clockwise through
    // right, down and left; no movement also gives 0.
    const Case cases[] = {{0, -5, 0}, {5, 0, 15},   {0, 5, 31}, {-5, 0, 47},
                          {5, -5, 7}, {-5, -5, 54}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Direction(100, 100, 100 + c.dx, 100 + c.dy), c.direction) << c.dx << "," << c.dy;
    // Each coordinate is scaled and truncated before the difference.
    const MapScale half{0.5f, 0.5f};
    // Halved and truncated, 1 becomes 0 and 2 becomes 1, so this step measures 1 and the next,
    // from 0 to 0, measures 0.
    EXPECT_EQ(Distance(half, 1, 0, 2, 0), 1);
    EXPECT_EQ(Distance(half, 0, 0, 1, 0), 0);
    // The result does not fit a signed 32-bit integer. The squares add up to 8e18, just inside the
    // signed 64-bit range, and the root is truncated.
    EXPECT_EQ(Distance(MapScale{1.0f, 1.0f}, 0, 0, 2000000000, 2000000000), 2828427124);
}

} // namespace
} // namespace wl
