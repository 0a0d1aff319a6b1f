// Tracks started together: each layer's times shifted by whole seconds so that its first time falls
// on the earliest first time, layers without times left alone, and a replay made so showing two rides
// of different days side by side.
#include "gps/track_replay.h"
#include "gps/track_replay_steps.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>

namespace wl {
namespace {

// The zero of the millisecond offsets in the cases below, in UTC so that no zone of the machine
// plays a part.
const QDateTime kT0(QDate(2024, 7, 20), QTime(0, 0), QTimeZone::utc());

// A node's arrival and departure in milliseconds after kT0; none: untimed.
struct Times {
    // Each may be missing by itself; {} in the tables is a node with neither.
    std::optional<qint64> arrival, departure;
};

// Builds one layer from its times. All four coordinates of a node are set to its index (0, 1, 2
// ...), so a node that was moved or swapped shows up in the comparison. A missing time leaves the
// QDateTime as PlannedNode makes it.
std::vector<PlannedNode> layerOf(const std::vector<Times>& times) {
    std::vector<PlannedNode> layer;
    int x = 0;
    for (const Times& t : times) {
        PlannedNode n;
        n.xm = n.ym = x;
        n.x = n.y = x++;
        if (t.arrival)
            n.arrival = kT0.addMSecs(*t.arrival);
        if (t.departure)
            n.departure = kT0.addMSecs(*t.departure);
        layer.push_back(n);
    }
    return layer;
}

// before and after run parallel: the same layers with the same number of nodes, only the times
// differ.
struct AlignCase {
    const char* name;
    std::vector<std::vector<Times>> before, after;
};

constexpr qint64 kDay = 86'400'000;

// A layer's start is the time of its first timed node in order, not its smallest time: in
// TimesBeforeTheFirstMoveWithIt the start 7'200'000 goes to 0 and the earlier 3'600'000 to
// -3'600'000. The shift is rounded to whole seconds: 200'400 is 100.4 s late and moves by 100 s to
// 100'400, while 300'500 is 200.5 s late and moves by 201 s to 99'500, half a second before the
// earliest start.
const AlignCase kAlignCases[] = {
    {"ALaterTrackMovesBackToTheEarliestStart",
     {{{100'000, 100'000}, {160'000, 170'000}}, {{3'700'000, 3'700'000}, {3'760'000, 3'770'000}}},
     {{{100'000, 100'000}, {160'000, 170'000}}, {{100'000, 100'000}, {160'000, 170'000}}}},
    {"TheEarliestNeedNotBeFirst",
     {{{kDay + 5'000, kDay + 5'000}}, {{0, 20'000}, {60'000, 60'000}}},
     {{{0, 0}}, {{0, 20'000}, {60'000, 60'000}}}},
    {"AnUntimedTrackIsLeftAlone",
     {{{}, {}}, {{100'000, 100'000}}, {{900'000, 900'000}}},
     {{{}, {}}, {{100'000, 100'000}}, {{100'000, 100'000}}}},
    {"ATrackStartsAtItsFirstTimedNode",
     {{{}, {500'000, 500'000}, {560'000, 560'000}}, {{100'000, 100'000}}},
     {{{}, {100'000, 100'000}, {160'000, 160'000}}, {{100'000, 100'000}}}},
    {"FractionsOfASecondStayTheTracksOwn",
     {{{100'000, 100'000}}, {{200'400, 200'400}, {201'400, 201'900}}, {{300'500, 300'500}}},
     {{{100'000, 100'000}}, {{100'400, 100'400}, {101'400, 101'900}}, {{99'500, 99'500}}}},
    {"TimesBeforeTheFirstMoveWithIt",
     {{{0, 0}}, {{7'200'000, 7'200'000}, {3'600'000, 3'600'000}}},
     {{{0, 0}}, {{0, 0}, {-3'600'000, -3'600'000}}}},
    {"OneTrackStaysWhereItIs",
     {{{50'000, 50'000}, {80'000, 80'000}}},
     {{{50'000, 50'000}, {80'000, 80'000}}}},
    {"NoTimesAtAll", {{{}, {}}, {{}}}, {{{}, {}}, {{}}}},
};

// GoogleTest finds this by the argument's namespace and then prints a failing case by its name
// instead of its raw bytes, so it has to stay beside AlignCase.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class AlignStarts : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignStarts, EachTrackStartsAtTheEarliestStart) {
    const AlignCase& c = GetParam();
    std::vector<std::vector<PlannedNode>> layers;
    for (const auto& times : c.before)
        layers.push_back(layerOf(times));
    // Works on the layers in place, so the comparison below sees both the shifted times and
    // whatever else might have changed.
    alignStarts(layers);
    ASSERT_EQ(layers.size(), c.after.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const std::vector<PlannedNode> expected = layerOf(c.after[l]);
        // Stops before the indexing below could run past a shorter layer.
        ASSERT_EQ(layers[l].size(), expected.size()) << l;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const PlannedNode& n = layers[l][i];
            // For an untimed node both sides are unset, so this also fails if a node was given a
            // time it did not have.
            EXPECT_EQ(n.arrival, expected[i].arrival) << l << "/" << i;
            EXPECT_EQ(n.departure, expected[i].departure) << l << "/" << i;
            EXPECT_EQ(n.xm, expected[i].xm);
            EXPECT_EQ(n.ym, expected[i].ym);
            EXPECT_EQ(n.x, expected[i].x);
            EXPECT_EQ(n.y, expected[i].y);
        }
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, AlignStarts, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three points at 0, 600 and 1500 seconds after start, the offsets the replay is checked against
// below.
GpsTrack ride(const QString& name, const QDateTime& start) {
    GpsTrack t;
    t.name = name;
    t.points = {
        {35.50, 139.70, start}, {35.52, 139.72, start.addSecs(600)}, {35.54, 139.70, start.addSecs(1500)}};
    return t;
}

// Two rides of one route a week apart, replayed in Tokyo's time: with the option both layers start
// at the first ride's start and the replay covers one ride's time; without it, the week.
TEST(AlignStartsReplay, TwoRidesOfDifferentDaysStartTogether) {
    const QDateTime first(QDate(2024, 7, 20), QTime(4, 15, 0), QTimeZone::utc());
    // The 95 seconds beyond the seven days make the clock times differ as well as the dates, so an
    // alignment by date alone would fail.
    const std::vector<GpsTrack> rides{ride("a", first), ride("b", first.addDays(7).addSecs(95))};
    TrackReplayOptions options;
    options.timeZone = QTimeZone("Asia/Tokyo");
    // Wide enough for all the points of both rides: 35.50 to 35.54 and 139.70 to 139.72.
    options.bounds = GeoBounds{139.6, 35.6, 139.8, 35.4};
    options.mapPicture = QByteArray();
    for (const bool align : {false, true}) {
        options.alignStarts = align;
        TrackReplay replay;
        ASSERT_TRUE(makeTrackReplay(rides, options, replay).ok());
        ASSERT_EQ(replay.contents.layers.size(), 2u);
        // 2024-07-20 13:15 in Tokyo as an OLE date.
        const double firstBase = 45493.0 + (13 * 3600 + 15 * 60) / 86400.0;
        // Unaligned, the second ride starts seven days and 95 seconds later: 45493 + 7 = 45500,
        // and 13:15:00 becomes 13:16:35.
        const double secondBase = align ? firstBase : 45500.0 + (13 * 3600 + 16 * 60 + 35) / 86400.0;
        EXPECT_DOUBLE_EQ(replay.contents.layers[0].baseTime.date, firstBase) << align;
        EXPECT_DOUBLE_EQ(replay.contents.layers[1].baseTime.date, secondBase) << align;
        ASSERT_EQ(replay.contents.nodes.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            const int seconds[] = {0, 600, 1500};
            // Seconds count from the base time of the node's own layer, so both layers show 0,
            // 600, 1500 with and without the option; only the base moves. The six nodes are the
            // two layers one after the other, hence i % 3.
            EXPECT_EQ(replay.contents.nodes[i].arrivalSeconds, seconds[i % 3]) << align << i;
            EXPECT_EQ(replay.contents.nodes[i].departureSeconds, seconds[i % 3]) << align << i;
        }
        EXPECT_EQ(replay.firstTime, first) << align;
        // Unaligned, the end is that of the second ride: 95 + 1500 = 1595 seconds after the seven
        // days.
        EXPECT_EQ(replay.lastTime, align ? first.addSecs(1500) : first.addDays(7).addSecs(1595)) << align;
        EXPECT_TRUE(replay.warnings.isEmpty()) << replay.warnings.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace wl
