// Replays made from GPS tracks: the readers on real GPX files (tracks, routes, missing times, zones,
// a byte-order mark), refusals of malformed files, the container the program then imports, and the
// list's distances against great-circle distances computed here on their own.
#include "document/replay_document.h"
#include "gps/track_file_reader.h"
#include "gps/track_replay.h"
#include "model/cabinet_worker.h"
#include "model/working_folder.h"
#include "support/fixtures.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace wl {
namespace {

// Checks the way from a GPS file to an imported replay, with great-circle sums as the independent
// measure. readTrackFile turns bytes into GpsTrack entries, makeTrackReplay turns those into
// contents and warnings, and Imported writes the contents as a container and loads it into a
// ReplayDocument. The list's totals are then compared with the sums. Imported swaps the shared
// working folder root and restores it when destroyed, so nested objects of it have to end in
// reverse order.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Great-circle distance on a sphere of the mean Earth radius.
double haversineMetres(const TrackPoint& a, const TrackPoint& b) {
    // Degrees become radians, which the std functions expect. A step of 0.0045 degrees of latitude
    // gives 0.0045 * pi / 180 * 6371008.8, about 500 m.
    const double r = std::numbers::pi / 180;
    const double dLat = (b.lat - a.lat) * r;
    const double dLon = (b.lon - a.lon) * r;
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(a.lat * r) * std::cos(b.lat * r) * std::pow(std::sin(dLon / 2), 2);
    return 2 * 6371008.8 * std::asin(std::sqrt(h));
}

TEST(GpsTracks, RealGpxFilesReadAsTheirTracksAndRoutes) {
    const struct {
        const char* file;
        int tracks;
        // -1 switches off both counts; the file must then still yield at least one point.
        int points;
        int timed;
    } cases[] = {
        // An empty first track is left out; track 2 has no times at all.
        {"gpxpy/korita-zbevnica.gpx", 3, 871, 871 - 358},
        {"gpxpy/cerknicko-jezero.gpx", 7, 296, 296},
        {"gpxpy/cerknicko-without-times.gpx", 7, 296, 5},
        {"gpxpy/around-visnjan-with-car.gpx", 1, 104, 104}, // the whole file on one line
        {"gpxpy/route.gpx", 1, -1, -1},                     // a route and no track
        {"gpxpy/unicode_with_bom.gpx", 0, 0, 0},            // byte-order mark, no namespace, waypoints only
        {"gpsbabel/garmin-edge-800-output.gpx", 1, 1286, 1286}, // eight segments joined
    };
    for (const auto& c : cases) {
        WL_REQUIRE_FIXTURE(path, c.file);
        std::vector<GpsTrack> tracks;
        const Result read = readTrackFile(fileBytes(path), QStringLiteral("file"), tracks);
        ASSERT_TRUE(read.ok()) << c.file << ": " << read.fullText().toStdString();
        EXPECT_EQ(int(tracks.size()), c.tracks) << c.file;
        int points = 0, timed = 0;
        for (const GpsTrack& t : tracks)
            for (const TrackPoint& p : t.points) {
                ++points;
                timed += p.time.isValid();
            }
        if (c.points >= 0) {
            EXPECT_EQ(points, c.points) << c.file;
            EXPECT_EQ(timed, c.timed) << c.file;
        } else {
            EXPECT_GT(points, 0) << c.file;
        }
    }
}

TEST(GpsTracks, TimesKeepTheirZoneAndCsvReadsByHeader) {
    const QByteArray gpx = R"(<?xml version="1.0"?><gpx version="1.1"><trk><name>Walk</name><trkseg>
        <trkpt lat="45.0" lon="14.0"><time>2024-07-20T05:15:00+01:00</time></trkpt>
        <trkpt lat="45.001" lon="14.0"><time>2024-07-20T04:16:00.5Z</time></trkpt>
        <trkpt lat="45.002" lon="14.0"></trkpt></trkseg></trk></gpx>)";
    // One vector serves both reads below, so the second read has to append its track after the
    // first, not replace it.
    std::vector<GpsTrack> tracks;
    ASSERT_TRUE(readTrackFile(gpx, QStringLiteral("f"), tracks).ok());
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].name, QStringLiteral("Walk"));
    ASSERT_EQ(tracks[0].points.size(), 3u);
    // 05:15:00+01:00 is 04:15:00 UTC, so the gap is 60.5 s and secsTo drops the half second. With
    // the offset ignored, the second point would lie almost an hour before the first.
    EXPECT_EQ(tracks[0].points[0].time.secsTo(tracks[0].points[1].time), 60);
    EXPECT_FALSE(tracks[0].points[2].time.isValid());

    // Semicolons separate the columns here and the header tells which is which. An empty time is
    // accepted as missing, whereas text that is no time refuses the whole file in the next test.
    const QByteArray csv = "Latitude;Longitude;Time;Speed\n45.0;14.0;2024-07-20 04:15:00;3\n45.01;14.0;;4\n";
    ASSERT_TRUE(readTrackFile(csv, QStringLiteral("ride"), tracks).ok());
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[1].name, QStringLiteral("ride"));
    ASSERT_EQ(tracks[1].points.size(), 2u);
    // A time written without a zone is taken as UTC.
    EXPECT_EQ(tracks[1].points[0].time, QDateTime(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc()));
    EXPECT_FALSE(tracks[1].points[1].time.isValid());
}

TEST(GpsTracks, MalformedFilesAreRefusedAndAddNothing) {
    // The first text has a point with valid coordinates before it breaks off, so tracks may be
    // handed over only once the whole file is accepted.
    const QByteArray cases[] = {
        "<gpx><trk><trkseg><trkpt lat=\"45\" lon=\"14\">",                       // cut short
        "<svg><g/></svg>",                                                       // not GPX
        "<gpx><trk><trkseg><trkpt lat=\"95\" lon=\"14\"/></trkseg></trk></gpx>", // latitude out of range
        "<gpx><trk><trkseg><trkpt lat=\"x\" lon=\"14\"/></trkseg></trk></gpx>",
        "time,lat,lon\n2024-07-20 04:15:00,45,\n", // no longitude
        "time,lat,lon\nyesterday,45,14\n",         // a time that is no time
        "name,speed\nA,3\n",                       // no coordinate columns
    };
    for (const QByteArray& bytes : cases) {
        std::vector<GpsTrack> tracks;
        const Result read = readTrackFile(bytes, QStringLiteral("f"), tracks);
        EXPECT_FALSE(read.ok()) << bytes.constData();
        EXPECT_EQ(read.messageId(), msg::kWrongFileFormat) << bytes.constData();
        EXPECT_FALSE(read.detail().isEmpty()) << bytes.constData();
        EXPECT_TRUE(tracks.empty()) << bytes.constData();
    }
}

// The container written, imported as the program imports it.
struct Imported {
    // Declared first because previousRoot is initialised from its path. Members are destroyed in
    // reverse order, so the folder is removed last, after the destructor body has put the old root
    // back.
    QTemporaryDir folder;
    QString previousRoot = setWorkingFolderRoot(folder.path());
    ReplayDocument document;
    ~Imported() { setWorkingFolderRoot(previousRoot); }

    bool load(const TrackReplay& replay) {
        document.setListStyleSource([] { return ListStyles{}; });
        // A failed step skips the rest and makes load return false. The slash is added because
        // QTemporaryDir::path() ends without one; filePath below names the same file.
        return createCabinet(writeRouteData(replay.contents), QDateTime::currentDateTime(),
                             folder.path() + QLatin1Char('/'), QStringLiteral("tracks.txa"))
                   .ok() &&
               document.allocate().ok() && document.load(folder.filePath(QStringLiteral("tracks.txa"))).ok();
    }
    // The list's total distance of a layer (its last row).
    int64_t total(int layer) const {
        // Totals run on from row to row, so the last matching row holds the whole distance. A
        // layer without rows gives -1, which differs from a distance of 0.
        int64_t last = -1;
        for (const ListRow& row : document.frames().list().rows())
            if (row.layerIndex == layer)
                last = row.total;
        return last;
    }
};

TEST(GpsTracks, TheListMeasuresWhatTheGlobeSays) {
    // A ship's day: a 30 km square around a bay, points every 500 m with times, a two-minute stay.
    GpsTrack track;
    track.name = QStringLiteral("巡視船 しおかぜ");
    const QDateTime start(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc());
    TrackPoint p{35.30, 139.60, start};
    for (int i = 0; i < 120; ++i) {
        // The point is stored before the step, so 120 turns make 119 moves and the path ends one
        // step short of its start. The stay at i = 40 adds a 121st point at the same place.
        track.points.push_back(p);
        if (i == 40) {
            p.time = p.time.addSecs(120);
            track.points.push_back(p); // stays where it is
        }
        // Thirty turns go to each leg: north, east, south, west. At this latitude 0.0055 degrees
        // of longitude is about as long as 0.0045 of latitude, close to 500 m.
        const int leg = i / 30;
        p.lat += leg == 0 ? 0.0045 : leg == 2 ? -0.0045 : 0;
        p.lon += leg == 1 ? 0.0055 : leg == 3 ? -0.0055 : 0;
        p.time = p.time.addSecs(60);
    }
    double expected = 0;
    for (std::size_t i = 1; i < track.points.size(); ++i)
        expected += haversineMetres(track.points[i - 1], track.points[i]);

    TrackReplayOptions options;
    options.plainMapWidth = 6000; // about 6 m per pixel
    options.timeZone = QTimeZone::utc();
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay({track}, options, replay).ok());
    EXPECT_EQ(replay.contents.nodes.size(), 120u); // the stay is one node
    Imported imported;
    ASSERT_TRUE(imported.load(replay));
    const ReplayState& state = imported.document.state();
    ASSERT_EQ(state.layerCount, 1);
    // The layer holds the name as bytes: two for each Japanese character and one for the space, 15
    // in all.
    EXPECT_EQ(QByteArray(state.layers[0].name),
              QByteArray("\x8f\x84\x8e\x8b\x91\x44\x20\x82\xb5\x82\xa8\x82\xa9\x82\xba"));
    // The path is about 59.4 km long, so half a percent allows roughly 300 m.
    EXPECT_NEAR(double(imported.total(0)), expected, expected * 0.005);
    // The stay keeps its two minutes: arrival and departure of its row.
    const ListRow& stay = imported.document.frames().list().rows()[40];
    // Row 40 is the doubled point: it arrives 2400 s after the start and departs at 2520 s.
    EXPECT_EQ(stay.departure - stay.arrival, 120);
    EXPECT_EQ(stay.arrival, 40 * 60);
}

TEST(GpsTracks, ARealRideOverAGivenMapAndPointsOutsideIt) {
    WL_REQUIRE_FIXTURE(path, "gpsbabel/garmin-edge-800-output.gpx");
    std::vector<GpsTrack> tracks;
    ASSERT_TRUE(readTrackFile(fileBytes(path), QStringLiteral("ride"), tracks).ok());
    double expected = 0;
    // Starts inside out, left at 180 and right at -180, top at -90 and bottom at 90, so the first
    // point replaces all four.
    GeoBounds extent{180, -90, -180, 90};
    for (std::size_t i = 0; i < tracks[0].points.size(); ++i) {
        const TrackPoint& p = tracks[0].points[i];
        if (i > 0)
            expected += haversineMetres(tracks[0].points[i - 1], p);
        extent = {std::min(extent.lonLeft, p.lon), std::max(extent.latTop, p.lat),
                  std::max(extent.lonRight, p.lon), std::min(extent.latBottom, p.lat)};
    }
    QImage map(4000, 4000, QImage::Format_RGB32);
    map.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(map.save(&buffer, "PNG"));

    TrackReplayOptions options;
    options.mapPicture = png;
    options.stayMetres = 0;
    // The bottom edge lies 0.002 degrees, some 220 m, north of the southernmost point; the other
    // three sides keep a margin of 0.001 degrees.
    options.bounds = GeoBounds{extent.lonLeft - 0.001, extent.latTop + 0.001, extent.lonRight + 0.001,
                               extent.latBottom + 0.002}; // the southernmost points fall outside
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay(tracks, options, replay).ok());
    EXPECT_EQ(replay.contents.background, png); // the user's map as it was
    EXPECT_EQ(replay.contents.map.mapWidth, 4000);
    ASSERT_FALSE(replay.warnings.isEmpty());
    EXPECT_TRUE(replay.warnings.first().contains(QString::fromUtf8("地図の範囲の外")))
        << replay.warnings.first().toStdString();
    EXPECT_LT(replay.contents.nodes.size(), tracks[0].points.size());

    options.bounds = GeoBounds{extent.lonLeft - 0.001, extent.latTop + 0.001, extent.lonRight + 0.001,
                               extent.latBottom - 0.001};
    ASSERT_TRUE(makeTrackReplay(tracks, options, replay).ok());
    Imported imported;
    ASSERT_TRUE(imported.load(replay));
    // Pixel positions of a few metres, truncated per row, over a ride of about 1300 points.
    EXPECT_NEAR(double(imported.total(0)), expected, expected * 0.03);
}

TEST(GpsTracks, TooManyPointsAreThinnedAndBadBoundsRefused) {
    GpsTrack track;
    track.name = QStringLiteral("long");
    // Each step goes about 11 m north while the sine sways the line by up to 0.001 degrees of
    // longitude. The points have no times, which makeTrackReplay accepts.
    for (int i = 0; i < 30000; ++i)
        track.points.push_back({35.0 + 0.0001 * i, 139.0 + 0.001 * std::sin(i / 500.0), {}});
    TrackReplay replay;
    ASSERT_TRUE(makeTrackReplay({track}, TrackReplayOptions{}, replay).ok());
    EXPECT_LE(replay.contents.nodes.size(), std::size_t(kMaxNodes));
    EXPECT_GT(replay.contents.nodes.size(), 100u);
    EXPECT_FALSE(replay.warnings.isEmpty());

    // The order is left, top, right, bottom. Refused in turn: right not beyond left, only three
    // numbers, no numbers, a latitude above 90, and bottom above top.
    for (const char* text : {"139,35,138,34", "139,35,140", "a,b,c,d", "139,95,140,34", "139,35,140,36"})
        EXPECT_FALSE(parseBounds(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_TRUE(parseBounds(QStringLiteral("139.5, 35.8, 139.9, 35.5")).has_value());
    TrackReplayOptions withMap;
    withMap.bounds = parseBounds(QStringLiteral("139.5,35.8,139.9,35.5"));
    // The bounds are valid and the track was accepted above, so the refusal comes from these
    // bytes.
    withMap.mapPicture = "not a picture";
    EXPECT_EQ(makeTrackReplay({track}, withMap, replay).messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(makeTrackReplay({}, TrackReplayOptions{}, replay).messageId(), msg::kWrongFileFormat);
}

} // namespace
} // namespace wl
