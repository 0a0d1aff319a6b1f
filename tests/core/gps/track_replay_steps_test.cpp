// The steps of a replay made from tracks, each on tiny hand-made tracks with every field checked:
// the map's plan and size, the projection onto it (across ±180 too), stays, the times of a layer and
// the records; and the replays the program could not open, refused with what is wrong.
#include "gps/replay_opening_check.h"
#include "gps/track_replay.h"
#include "gps/track_replay_steps.h"
#include "model/replay_state.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QTimeZone>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace wl {
namespace {

// Midnight UTC, so that a whole day number is expected in UTC and any zone offset shows up as the
// fraction of a day.
const QDateTime kT0(QDate(2024, 7, 20), QTime(0, 0), QTimeZone::utc());

// Negative seconds are allowed: the layer time tests use at(-1000) as a start that no node has.
QDateTime at(int seconds) {
    return kT0.addSecs(seconds);
}

// Without a time the point keeps an invalid QDateTime, which is how these tests mark an untimed
// point.
TrackPoint point(double lat, double lon, const QDateTime& time = {}) {
    TrackPoint p;
    p.lat = lat;
    p.lon = lon;
    p.time = time;
    return p;
}

GpsTrack track(const QString& name, std::vector<TrackPoint> points) {
    GpsTrack t;
    t.name = name;
    t.points = std::move(points);
    return t;
}

// Sets the zone explicitly, so the expected base times do not depend on the zone of the machine
// running the tests. The other options keep their defaults.
TrackReplayOptions utcOptions() {
    TrackReplayOptions options;
    options.timeZone = QTimeZone::utc();
    return options;
}

// Builds a plan directly, without planMap, for tests that need only bounds and a size. Its picture
// is not set.
MapPlan planOf(GeoBounds bounds, QSize size) {
    MapPlan plan;
    plan.bounds = bounds;
    plan.size = size;
    return plan;
}

// Places a node on a line by its metres, for the steps that work on distances. A given time
// becomes both arrival and departure, as for a point nobody has merged yet; without one both stay
// invalid.
PlannedNode nodeAt(double xm, std::optional<int> seconds) {
    PlannedNode n;
    n.xm = xm;
    n.x = static_cast<int>(xm);
    if (seconds)
        n.arrival = n.departure = at(*seconds);
    return n;
}

TEST(GpsReplaySteps, PlainMapKeepsTheExtentsProportions) {
    // 0.02° of longitude by 0.01° of latitude on the equator: about 2226 m by 1106 m.
    TrackReplayOptions options = utcOptions();
    // The order is left longitude, top latitude, right longitude, bottom latitude, the same as in
    // the text that parseBounds reads.
    options.bounds = GeoBounds{0.0, 0.01, 0.02, 0.0};
    MapPlan plan;
    ASSERT_TRUE(planMap({track("a", {point(0.005, 0.01)})}, options, plan).ok());
    // No width is set here, so the default of 2000 applies. The height follows from the metres,
    // not the degrees: 2000 × 1106 / 2226 is about 993, where the degrees alone would give 1000.
    EXPECT_EQ(plan.size, QSize(2000, 993));
    ASSERT_FALSE(plan.picture.isEmpty());

    // The settings are derived from the plan alone, so the sizes and the byte count of the picture
    // must agree with it.
    const MapSettings map = mapSettings(plan);
    EXPECT_EQ(map.zoom, 1.0f);
    EXPECT_EQ(map.fitToWindow, 1);
    EXPECT_EQ(map.hasBackground, 1);
    EXPECT_EQ(map.backgroundDataSize, plan.picture.size());
    EXPECT_EQ(map.mapWidth, 2000);
    EXPECT_EQ(map.mapHeight, 993);
    EXPECT_EQ(map.mapRealWidth, 2226);
    EXPECT_EQ(map.mapRealHeight, 1106);
    EXPECT_EQ(map.lonLeft, 0.0f);
    EXPECT_EQ(map.lonRight, 0.02f);
    EXPECT_EQ(map.latTop, 0.01f);
    EXPECT_EQ(map.latBottom, 0.0f);
    EXPECT_EQ(map.mainLayer, 0);
    EXPECT_EQ(map.scrollX, 0);
    EXPECT_EQ(map.scrollY, 0);

    // Narrow and tall the other way round, and the limits of the height.
    EXPECT_EQ(plainMapSize(GeoBounds{0.0, 0.02, 0.01, 0.0}, 1000), QSize(1000, 1987));
    // In proportion this map would be less than one pixel high, so the height is raised to 100. In
    // the next case the width of 50 is first raised to 200, and the height, which would then be
    // near 200,000, is held at 1600.
    EXPECT_EQ(plainMapSize(GeoBounds{0.0, 0.0001, 1.0, 0.0}, 1000), QSize(1000, 100));
    EXPECT_EQ(plainMapSize(GeoBounds{0.0, 1.0, 0.001, 0.0}, 50), QSize(200, 1600));
}

TEST(GpsReplaySteps, PointsOnTheEdgesLandOnTheFirstAndLastPixels) {
    // One degree is 1000 pixels across and 500 down. Latitude falls as y grows, so 36.0 is row 0.
    const MapPlan plan = planOf(GeoBounds{139.0, 36.0, 140.0, 35.0}, QSize(1000, 500));
    const struct {
        double lat, lon;
        int x, y;
    } cases[] = {
        {36.0, 139.0, 0, 0},       // top left corner
        {35.0, 140.0, 999, 499},   // bottom right corner: the last pixel, not one past it
        {35.5, 139.5, 500, 250},   // the middle
        {35.9995, 139.0004, 0, 0}, // rounds down
        {35.0, 139.9996, 999, 499},
    };
    // Worked through for the last two rows: 139.0004 is 0.4 pixels in and 35.9995 is 0.25 down,
    // both pixel 0; 139.9996 is 999.6 pixels in and must still give 999, since 1000 would lie
    // outside the map. An unmerged point arrives and departs at the same time.
    for (const auto& c : cases) {
        const PlannedNode n = projectPoint(point(c.lat, c.lon, at(5)), plan);
        EXPECT_EQ(n.x, c.x) << c.lat << "," << c.lon;
        EXPECT_EQ(n.y, c.y) << c.lat << "," << c.lon;
        EXPECT_EQ(n.arrival, at(5));
        EXPECT_EQ(n.departure, at(5));
    }
    // The second point lies above the top edge and the third left of the left edge. They are
    // dropped and counted, not moved to the edge, while the last one, exactly on the corner, is
    // kept.
    int outside = 0;
    const GpsTrack t =
        track("t", {point(35.5, 139.5), point(36.1, 139.5), point(35.5, 138.9), point(35.0, 140.0)});
    const std::vector<PlannedNode> nodes = projectTrack(t, plan, outside);
    EXPECT_EQ(outside, 2);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].x, 999);
}

TEST(GpsReplaySteps, ATrackAcrossTheAntimeridianGetsAMapAcrossIt) {
    // 0.2° of longitude across ±180, not the whole world.
    const std::vector<GpsTrack> tracks = {
        track("ferry", {point(10.0, 179.9, at(0)), point(10.0, -179.9, at(600))})};
    // The right edge runs past 180 instead of jumping to -179.89, which keeps left below right.
    // The span from 179.9 to 180.1 gets a margin of 5% on each side, 0.01°. The latitudes span
    // nothing, so a smallest margin of 0.005° applies there.
    const GeoBounds extent = trackExtent(tracks);
    EXPECT_DOUBLE_EQ(extent.lonLeft, 179.89);
    EXPECT_DOUBLE_EQ(extent.lonRight, 180.11);
    EXPECT_DOUBLE_EQ(extent.latTop, 10.005);
    EXPECT_DOUBLE_EQ(extent.latBottom, 9.995);
    EXPECT_TRUE(extent.isValid());
    // The longitude is given as -179.9 but the bounds end at 180.11, so contains has to try it a
    // full turn on, as 180.1. For -179.0 that gives 181, which is outside.
    EXPECT_TRUE(extent.contains(10.0, -179.9));
    EXPECT_FALSE(extent.contains(10.0, -179.0));

    // The whole path from tracks to records has to cope with the continued longitudes. If the
    // second point were not shifted by 360° it would fall outside the map, and its node would be
    // missing.
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay(tracks, utcOptions(), replay).ok());
    const MapSettings& map = replay.contents.map;
    EXPECT_EQ(map.lonLeft, 179.89f);
    EXPECT_EQ(map.lonRight, 180.11f);
    EXPECT_EQ(map.mapWidth, 2000);
    EXPECT_EQ(map.mapRealWidth, 24121); // 0.22° at 10° north
    ASSERT_EQ(replay.contents.nodes.size(), 2u);
    // 0.01 / 0.22 × 2000 is 90.9, stored as 91, and 0.21 / 0.22 × 2000 is 1909.1, stored as 1909.
    EXPECT_EQ(replay.contents.nodes[0].x, 91);   // 0.01° in from the left edge
    EXPECT_EQ(replay.contents.nodes[1].x, 1909); // 0.01° in from the right edge
    EXPECT_TRUE(replay.warnings.isEmpty()) << replay.warnings.join('\n').toStdString();

    // Bounds given across ±180 run on continuously; the other way round they are not a rectangle.
    ASSERT_TRUE(parseBounds(QStringLiteral("179.8,10.1,180.2,9.9")).has_value());
    EXPECT_TRUE(parseBounds(QStringLiteral("179.8,10.1,180.2,9.9"))->contains(10.0, -179.9));
    // The left edge must be below the right one, so a crossing has to be written as 180.2 and not
    // as -179.8. The next one is in order but spans 360.5°.
    EXPECT_FALSE(parseBounds(QStringLiteral("179.8,10.1,-179.8,9.9")).has_value());
    EXPECT_FALSE(parseBounds(QStringLiteral("-180,10.1,180.5,9.9")).has_value()); // more than the globe

    // Tracks that do not cross keep the plain extent; a track west of -179.95 wraps the margin over.
    EXPECT_DOUBLE_EQ(trackExtent({track("a", {point(0, 10), point(0, 20)})}).lonLeft, 9.5);
    EXPECT_DOUBLE_EQ(trackExtent({track("a", {point(0, 10), point(0, 20)})}).lonRight, 20.5);
    // The points are 0.001° apart, so the smallest margin of 0.005° applies. It takes the left
    // edge from -179.999 to -180.004, which is written as 179.996, and the right edge goes on to
    // 180.007.
    const GeoBounds west = trackExtent({track("a", {point(0, -179.999), point(0, -179.998)})});
    EXPECT_NEAR(west.lonLeft, 179.996, 1e-9);
    EXPECT_NEAR(west.lonRight, 180.007, 1e-9);
    // Points all round the globe, 30° apart: with its margins the extent would pass round, so it is the
    // whole world.
    std::vector<TrackPoint> round;
    // The points run from -180 to 150, a span of 330°. A margin of 5% is 16.5° on each side and
    // makes it 363°, more than a full turn.
    for (int i = 0; i < 12; ++i)
        round.push_back(point(0, -180 + 30 * i));
    const GeoBounds world = trackExtent({track("a", round)});
    EXPECT_EQ(world.lonLeft, -180);
    EXPECT_EQ(world.lonRight, 180);
}

// A stay: consecutive points within the stay distance. Each case lists the points (metres along the
// line, and a time or none) and each merged node's arrival and departure.
TEST(GpsReplaySteps, StaysTakeTheirFirstAndLastTimesWhereverTheTimedPointsAre) {
    using Seconds = std::optional<int>;
    // The merge distance is 10 m. In "first untimed, two timed" the points at 0, 3 and 6 m become
    // one node, whose arrival is the first time found, 30, and whose departure is the last, 90. In
    // "two stays" the point at 50 m starts a new node, and each untimed point takes on the time of
    // its neighbour in the same stay.
    const struct {
        const char* what;
        std::vector<std::pair<double, Seconds>> points;
        std::vector<std::pair<Seconds, Seconds>> stays;
    } cases[] = {
        {"both timed", {{0, 0}, {3, 60}}, {{0, 60}}},
        {"first untimed", {{0, {}}, {3, 60}}, {{60, 60}}},
        {"first two untimed", {{0, {}}, {3, {}}, {6, 90}}, {{90, 90}}},
        {"first untimed, two timed", {{0, {}}, {3, 30}, {6, 90}}, {{30, 90}}},
        {"last untimed", {{0, 10}, {3, {}}}, {{10, 10}}},
        {"middle untimed", {{0, 10}, {3, {}}, {6, 70}}, {{10, 70}}},
        {"none timed", {{0, {}}, {3, {}}}, {{{}, {}}}},
        {"two stays", {{0, {}}, {3, 20}, {50, 40}, {52, {}}}, {{20, 20}, {40, 40}}},
        {"no stay", {{0, 0}, {20, 10}}, {{0, 0}, {10, 10}}},
    };
    for (const auto& c : cases) {
        std::vector<PlannedNode> nodes;
        for (const auto& [metres, seconds] : c.points)
            nodes.push_back(nodeAt(metres, seconds));
        // A wrong number of nodes would make the index into the expected stays meaningless, hence
        // the ASSERT on the size before the loop.
        const std::vector<PlannedNode> merged = mergeStays(nodes, 10.0);
        ASSERT_EQ(merged.size(), c.stays.size()) << c.what;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            const auto& [arrival, departure] = c.stays[i];
            // A stay without any timed point must keep invalid times instead of receiving a
            // made-up one, because the next step tells untimed nodes by that.
            EXPECT_EQ(merged[i].arrival, arrival ? at(*arrival) : QDateTime()) << c.what << " stay " << i;
            EXPECT_EQ(merged[i].departure, departure ? at(*departure) : QDateTime())
                << c.what << " stay " << i;
        }
    }
}

// The stored seconds of each node, after the layer's first time; every case's nodes are at distinct
// places.
TEST(GpsReplaySteps, LayerTimesCountFromTheFirstTime) {
    using Seconds = std::optional<int>;
    // Times are compared with the latest departure so far. In "after the first stay" the first
    // node is stored as 0, 0 although it departs at 60, yet that 60 still counts: 30 is before it,
    // so it is stored as 0, 0 and counted as backwards, while 61 is kept. In "untimed first" the
    // base is 5, so 10 and 15 are stored as 5 and 10. An untimed node is stored as 0, 0 too, but
    // is not counted as backwards.
    const struct {
        const char* what;
        std::vector<std::pair<Seconds, Seconds>> nodes; // arrival, departure
        std::vector<NodeTimes> times;
        int backwards;
        int baseSeconds;
    } cases[] = {
        {"the same second twice", {{0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {0, 0}, {1, 1}}, 0, 0},
        {"a stay", {{0, 0}, {60, 180}, {200, 200}}, {{0, 0}, {60, 180}, {200, 200}}, 0, 0},
        {"backwards", {{0, 0}, {10, 10}, {5, 5}, {20, 20}}, {{0, 0}, {10, 10}, {0, 0}, {20, 20}}, 1, 0},
        {"into a stay", {{0, 0}, {10, 100}, {50, 50}}, {{0, 0}, {10, 100}, {0, 0}}, 1, 0},
        {"after the first stay", {{0, 60}, {30, 30}, {61, 61}}, {{0, 0}, {0, 0}, {61, 61}}, 1, 0},
        {"untimed middle", {{0, 0}, {{}, {}}, {20, 20}}, {{0, 0}, {0, 0}, {20, 20}}, 0, 0},
        {"untimed first", {{{}, {}}, {5, 5}, {10, 15}}, {{0, 0}, {0, 0}, {5, 10}}, 0, 5},
    };
    for (const auto& c : cases) {
        std::vector<PlannedNode> nodes;
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            PlannedNode n = nodeAt(100.0 * static_cast<double>(i), {});
            // Arrival and departure are set separately because nodeAt can only give both the same
            // time, and a stay needs two.
            if (c.nodes[i].first)
                n.arrival = at(*c.nodes[i].first);
            if (c.nodes[i].second)
                n.departure = at(*c.nodes[i].second);
            nodes.push_back(n);
        }
        // The fallback start lies before every time in the table, so using it by mistake would
        // show in the base.
        const LayerTimes times = layerTimes(nodes, QTimeZone::utc(), at(-1000));
        EXPECT_TRUE(times.hasTimes) << c.what;
        EXPECT_EQ(times.base, at(c.baseSeconds)) << c.what;
        EXPECT_EQ(times.nodes, c.times) << c.what;
        EXPECT_EQ(times.backwards, c.backwards) << c.what;
        // farFirst is only valid when two times are too far apart to store, so it doubles as the
        // flag for that failure.
        EXPECT_FALSE(times.farFirst.isValid()) << c.what;
    }

    // No time at all: the fallback start, every node 0.
    const LayerTimes untimed = layerTimes({nodeAt(0, {}), nodeAt(50, {})}, QTimeZone::utc(), at(-1000));
    // The base is usable even so; hasTimes is what tells a layer that borrowed its start from one
    // that has its own.
    EXPECT_FALSE(untimed.hasTimes);
    EXPECT_EQ(untimed.base, at(-1000));
    EXPECT_EQ(untimed.nodes, (std::vector<NodeTimes>{{0, 0}, {0, 0}}));

    // More than 68 years after the first time: past the seconds field, and not "backwards".
    std::vector<PlannedNode> far = {nodeAt(0, 0), nodeAt(50, 10), nodeAt(100, {})};
    // 69 years are about 2.18 billion seconds, and a signed 32-bit count ends at 2,147,483,647.
    // Both ends of the gap are reported, so that a message can name them.
    far[2].arrival = far[2].departure = kT0.addYears(69);
    const LayerTimes farTimes = layerTimes(far, QTimeZone::utc(), {});
    EXPECT_EQ(farTimes.farFirst, kT0);
    EXPECT_EQ(farTimes.farLast, kT0.addYears(69));
    EXPECT_EQ(farTimes.backwards, 0);
}

// The stored time has no zone of its own, so it must already be local: midnight UTC is 09:00 in
// Tokyo on the same date.
TEST(GpsReplaySteps, TheBaseTimeIsTheWallClockOfTheReplaysZone) {
    const QTimeZone tokyo("Asia/Tokyo");
    // The zone comes from the system's time zone data. Where that lacks it, the test stops here
    // instead of failing on wrong times.
    ASSERT_TRUE(tokyo.isValid());
    const LayerTimes times = layerTimes({nodeAt(0, 0), nodeAt(50, 60)}, tokyo, {});
    EXPECT_EQ(times.base.time(), QTime(9, 0));
    EXPECT_EQ(times.base.date(), QDate(2024, 7, 20));

    TrackReplayOptions options;
    options.timeZone = tokyo;
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay({track("walk", {point(35.0, 139.0, at(0)), point(35.01, 139.0, at(60))})},
                                options, replay)
                    .ok());
    ASSERT_EQ(replay.contents.layers.size(), 1u);
    // Days since 30 December 1899, with the time of day as a fraction: 9 / 24 is 0.375. The value
    // is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(replay.contents.layers[0].baseTime.date, 45493.375); // 2024-07-20 09:00
    EXPECT_EQ(replay.contents.layers[0].baseTime.status, 0);
    // Day 0 itself at noon, which fixes both the epoch and the fraction.
    EXPECT_EQ(oleDate(QDateTime(QDate(1899, 12, 30), QTime(12, 0), QTimeZone::utc())), 0.5);
}

TEST(GpsReplaySteps, RecordsCarryEveryField) {
    // Two tracks on a 0.01° square: the second has no times and starts with the first's first time.
    TrackReplayOptions options = utcOptions();
    // At 35° north a degree of longitude is shorter than one of latitude, so this square in
    // degrees gives a map 1000 wide and 1215 high.
    options.bounds = GeoBounds{139.0, 35.01, 139.01, 35.0};
    options.plainMapWidth = 1000;
    const std::vector<GpsTrack> tracks = {
        track("東京", {point(35.01, 139.0, at(0)), point(35.005, 139.005, at(30)),
                       point(35.005, 139.005, at(90)), point(35.0, 139.01, at(100))}),
        track("untimed", {point(35.0, 139.0), point(35.01, 139.01)})};
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay(tracks, options, replay).ok());
    const RouteDataContents& c = replay.contents;
    EXPECT_EQ(c.map.mapWidth, 1000);
    EXPECT_EQ(c.map.mapHeight, 1215);
    ASSERT_EQ(c.layers.size(), 2u);
    ASSERT_EQ(c.icons.size(), 2);
    // Layers and icons are parallel lists in the order of the tracks. The size stored in a layer
    // has to be that of the icon at the same index.
    for (int i = 0; i < 2; ++i) {
        const LayerRecord& layer = c.layers[static_cast<std::size_t>(i)];
        EXPECT_EQ(layer.frameCount, 1);
        EXPECT_EQ(layer.shown, 1);
        // Both layers have the same base, although only the first has times of its own.
        EXPECT_EQ(layer.baseTime.date, 45493.0);
        EXPECT_EQ(layer.baseTime.status, 0);
        EXPECT_EQ(layer.rotateWithHeading, 1);
        EXPECT_EQ(layer.currentFrame, 0);
        EXPECT_EQ(layer.transparentColor, 0xFFFFFF);
        EXPECT_EQ(layer.iconDataSize, c.icons[i].size());
        EXPECT_EQ(layer.imageWidth, 64);
        EXPECT_EQ(layer.imageHeight, 64);
        EXPECT_EQ(layer.drawWidth, 24);
        EXPECT_EQ(layer.drawHeight, 24);
    }
    // The name is stored as CP932 and ends at a zero byte; these four bytes are the two characters
    // of the first track's name.
    EXPECT_EQ(QByteArray(c.layers[0].name), QByteArray("\x93\x8c\x8b\x9e"));
    EXPECT_EQ(QByteArray(c.layers[1].name), QByteArray("untimed"));

    const struct {
        int layer, x, y, arrival, departure;
    } expected[] = {
        {0, 0, 0, 0, 0},    {0, 500, 607, 30, 90}, {0, 999, 1214, 100, 100}, // the stay is one node
        {1, 0, 1214, 0, 0}, {1, 999, 0, 0, 0},
    };
    // Six points give five nodes: the first track's two middle points share a place and merge into
    // one that arrives at 30 and departs at 90. The nodes of all layers stand in one list, layer
    // by layer.
    ASSERT_EQ(c.nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
        const NodeRecord& n = c.nodes[i];
        EXPECT_EQ(n.layer, expected[i].layer) << i;
        EXPECT_EQ(n.slip, -1) << i;
        EXPECT_EQ(n.x, expected[i].x) << i;
        EXPECT_EQ(n.y, expected[i].y) << i;
        EXPECT_EQ(n.arrivalSeconds, expected[i].arrival) << i;
        EXPECT_EQ(n.departureSeconds, expected[i].departure) << i;
        // The named fields are cleared in a copy, which is then compared byte for byte with an
        // empty record. This finds a stray value anywhere else in the record, including fields the
        // test does not know by name. A new field that is filled on purpose must be cleared here
        // as well.
        NodeRecord zeroed = n;
        zeroed.layer = 0;
        zeroed.slip = 0;
        zeroed.x = zeroed.y = zeroed.arrivalSeconds = zeroed.departureSeconds = 0;
        const NodeRecord empty{};
        EXPECT_EQ(std::memcmp(&zeroed, &empty, sizeof zeroed), 0) << i << ": reserved bytes";
    }
    // The whole list is compared, so the untimed track must give this one warning and nothing else
    // may add another.
    EXPECT_EQ(replay.warnings,
              QStringList{QString::fromUtf8("「untimed」には時刻がありません: 最初の地点から動きません")});
    // Counts points and not nodes: the stay is one node but contributes two of the four.
    EXPECT_EQ(replay.timedPoints, 4);
    EXPECT_EQ(replay.firstTime, at(0));
    EXPECT_EQ(replay.lastTime, at(100));
    EXPECT_TRUE(replay.moves);
}

TEST(GpsReplaySteps, LayerNamesFromFilesKeepWhatCp932Holds) {
    // This character lies outside the 16-bit range and takes two QChars, D842 and DFB7. It must
    // become a single question mark, not one for each half.
    const QString yoshi = QString::fromUtf8("𠮷");
    const struct {
        QString name;
        QByteArray bytes;
    } cases[] = {
        {QString::fromUtf8("𠮷野家の散歩 😀"), QByteArray("?\x96\xec\x89\xc6\x82\xcc\x8e\x55\x95\xe0 ?")},
        {QString::fromUtf8("𠮷野家"), QByteArray("?\x96\xec\x89\xc6")},
        {QString::fromUtf8("😀"), QByteArray("?")},
        {QString(QChar(0xE05F)), QByteArray("\xf0\xa0")}, // CP932's user-defined area holds it
        {QStringLiteral("a") + QChar(0xD842) + QStringLiteral("b"),
         QByteArray("a?b")},                                                         // a lone high surrogate
        {QChar(0xDFB7) + QStringLiteral("x"), QByteArray("?x")},                     // a lone low surrogate
        {QString(QChar(0xD842)) + QString::fromUtf8("あ"), QByteArray("?\x82\xa0")}, // high before a non-low
        {QString(60, QChar(0x3042)), QByteArray("\x82\xa0").repeated(50)},           // cut at 100 bytes
        {QStringLiteral("a") + QString(60, QChar(0x3042)), "a" + QByteArray("\x82\xa0").repeated(49)},
        {yoshi.repeated(120), QByteArray(100, '?')},
    };
    // The limit is in bytes, and a two-byte character is never split: after "a", 49 characters
    // make 99 bytes, and a fiftieth would need 101. Comparing in hex keeps a failure readable
    // whatever the console's encoding.
    for (const auto& c : cases) {
        EXPECT_EQ(layerNameBytes(c.name).toHex(), c.bytes.toHex()) << c.name.toStdString();
        // The record's field is read as a C string. With a name of the full 100 bytes this matches
        // only if a zero byte follows the name.
        EXPECT_EQ(QByteArray(layerRecord(c.name, kT0, QSize(64, 64), 0).name), c.bytes)
            << c.name.toStdString();
    }
}

// Tracks whose replay the program could not open: refused with the opening's message and a first
// line that says what is wrong with them.
TEST(GpsReplaySteps, ReplaysTheProgramCannotOpenAreRefusedWithTheReason) {
    // Making the replay succeeds for each of these; only checkReplayOpens refuses them. The
    // message ID is the same for all, so the first line of the detail is what tells the reasons
    // apart.
    const struct {
        const char* what;
        std::vector<GpsTrack> tracks;
        const char* reason;
    } cases[] = {
        {"one point",
         {track("a", {point(35, 139, at(0))})},
         "時刻のある地点が 2 つ以上必要です（地図の中の時刻のある地点: 1）"},
        {"no times",
         {track("a", {point(35, 139), point(35.01, 139)})},
         "時刻のある地点が 2 つ以上必要です（地図の中の時刻のある地点: 0）"},
        {"one time",
         {track("a", {point(35, 139, at(0)), point(35.01, 139, at(0))}),
          track("b", {point(35.02, 139, at(0))})},
         "すべての地点の時刻が同じです（2024-07-20T00:00:00+00:00）"},
        {"one spot",
         {track("a", {point(35, 139, at(0)), point(35, 139, at(3600))})},
         "すべての地点が 10 m 以内の 1 か所にあり、動きがありません"},
        {"one second",
         {track("a", {point(35, 139, at(0)), point(35.01, 139, at(1))})},
         "時刻の幅が短すぎます（2024-07-20T00:00:00+00:00 から 2024-07-20T00:00:01+00:00 まで 1 秒）"},
    };
    for (const auto& c : cases) {
        TrackReplay replay;
        ASSERT_TRUE(makeTrackReplay(c.tracks, utcOptions(), replay).ok()) << c.what;
        // The second argument is the distance that the message for "one spot" quotes as 10 m.
        const Result opens = checkReplayOpens(replay, 10.0);
        EXPECT_EQ(opens.messageId(), msg::kRangeTooShort) << c.what;
        // The newline is part of the comparison, so the reason has to be the complete first line
        // and not just the start of a longer one.
        EXPECT_TRUE(opens.detail().startsWith(QString::fromUtf8(c.reason) + QLatin1Char('\n')))
            << c.what << ": " << opens.detail().toStdString();
    }
    // The counterpart: two places about 1.1 km apart and ten minutes between them must open, which
    // shows that the check does not refuse everything.
    TrackReplay good;
    ASSERT_TRUE(
        makeTrackReplay({track("a", {point(35, 139, at(0)), point(35.01, 139, at(600))})}, utcOptions(), good)
            .ok());
    EXPECT_TRUE(checkReplayOpens(good, 10.0).ok()) << checkReplayOpens(good, 10.0).fullText().toStdString();

    // Times of one track 69 years apart cannot be stored at all.
    TrackReplay far;
    // This is refused one step earlier than the cases above, by makeTrackReplay itself, and with a
    // different message ID.
    const Result refused = makeTrackReplay(
        {track("a", {point(35, 139, at(0)), point(35.01, 139, kT0.addYears(69))})}, utcOptions(), far);
    EXPECT_EQ(refused.messageId(), msg::kWrongFileFormat);
    EXPECT_TRUE(refused.detail().contains(QString::fromUtf8("68 年以上離れています")))
        << refused.detail().toStdString();
    // The detail must not also blame a point for being earlier than the one before it, since these
    // times are in order and only too far apart.
    EXPECT_FALSE(refused.detail().contains(QString::fromUtf8("前の地点より前")));
}

} // namespace
} // namespace wl
