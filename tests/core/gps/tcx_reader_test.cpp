// The TCX reader: activities with their laps and tracks joined, courses, trackpoints without a
// position left out, names from the course or the activity's sport and Id; malformed files refused
// with the line at fault and nothing added; the budget and a cancel.
#include "gps/tcx_reader.h"
#include "support/track_expect.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::expectRefused;
using test::expectTracks;
using test::readTrackBytes;
using test::utcTime;

QByteArray tcx(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n" +
           body + "\n</TrainingCenterDatabase>\n";
}

// A null time leaves out Time, and a null lat leaves out the whole Position, lon with it. Altitude
// and heart rate follow either way, so the reader also meets elements that a track point has no
// field for here. The closing newline gives each point a line of its own, which the line numbers
// in the errors rely on.
QByteArray point(const char* time, const char* lat, const char* lon) {
    QByteArray p = "<Trackpoint>";
    if (time)
        p += QByteArray("<Time>") + time + "</Time>";
    if (lat)
        p += QByteArray("<Position><LatitudeDegrees>") + lat + "</LatitudeDegrees><LongitudeDegrees>" + lon +
             "</LongitudeDegrees></Position>";
    return p + "<AltitudeMeters>12</AltitudeMeters><HeartRateBpm><Value>120</Value></HeartRateBpm></"
               "Trackpoint>\n";
}

TEST(TcxReader, ActivitiesJoinTheirLapsAndCoursesKeepTheirNames) {
    // Five trackpoints but four points: the second has no position and is dropped. The third is
    // 13:15:02.250 at +09:00, expected as 04:15:02.250 UTC, and the fourth has no zone and is
    // taken as UTC. Both tracks of the first lap and the track of the second lap join in file
    // order. The Name under Creator must not become the track's name.
    const QByteArray twoLaps =
        tcx("<Activities><Activity Sport=\"Biking\"><Id>2024-07-20T04:15:00Z</Id>"
            "<Lap StartTime=\"2024-07-20T04:15:00Z\"><TotalTimeSeconds>2</TotalTimeSeconds><Track>" +
            point("2024-07-20T04:15:00Z", "35.5", "139.7") + point("2024-07-20T04:15:01Z", nullptr, nullptr) +
            point("2024-07-20T13:15:02.250+09:00", "35.50001", "139.70002") + "</Track><Track>" +
            point("2024-07-20T04:15:03", "35.5", "139.7") + "</Track></Lap><Lap><Track>" +
            point("2024-07-20T04:15:04.5Z", "-35.5", "-139.7") +
            "</Track></Lap><Creator><Name>x</Name></Creator></Activity></Activities>");
    // The spaces around and inside the first name shrink to "Tour du lac". The lap's BeginPosition
    // (1, 2) is no trackpoint and must not turn up among the points. The second course has no name
    // and is numbered "f 1".
    const QByteArray courses = tcx(
        "<Courses><Course><Name> Tour  du lac </Name><Lap><BeginPosition><LatitudeDegrees>1</LatitudeDegrees>"
        "<LongitudeDegrees>2</LongitudeDegrees></BeginPosition></Lap><Track>" +
        point(nullptr, "45", "14") + point(nullptr, "45.1", "14.1") + "</Track></Course><Course><Track>" +
        point("2024-07-20T04:16:00Z", "1", "2") + "</Track></Course></Courses>");
    // No sport and no Id; an indoor activity without a position is no track and takes no number.
    const QByteArray unnamed =
        tcx("<Activities><Activity><Lap><Track>" + point("2024-07-20T04:17:00Z", nullptr, nullptr) +
            "</Track></Lap></Activity><Activity><Lap><Track>" + point("2024-07-20T04:18:00Z", "3", "4") +
            "</Track></Lap></Activity><MultiSportSession><Id>m</Id><FirstSport><Activity "
            "Sport=\"Running\"><Id>r</Id>"
            "<Lap><Track>" +
            point(nullptr, "5", "6") +
            "</Track></Lap></Activity></FirstSport><NextSport>"
            "<Transition/><Activity Sport=\"Other\"><Lap><Track>" +
            point(nullptr, "7", "8") +
            "</Track></Lap></Activity></NextSport></MultiSportSession></Activities>"
            "<Courses><Course><Name></Name><Track>" +
            point(nullptr, "9", "10") + "</Track></Course></Courses>");
    // In the last case the numbers go only to tracks without any name of their own: the activity
    // with a position is "f 1" although an empty one came before it, and the course with an empty
    // Name is "f 2" although two named tracks lie between. "Running r" takes the Id of its
    // Activity, not the session's "m", and "Other" has a sport but no Id.
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<GpsTrack> tracks;
    } cases[] = {
        {"an activity of two laps",
         twoLaps,
         {{"Biking 2024-07-20T04:15:00Z",
           {{35.5, 139.7, utcTime(4, 15, 0)},
            {35.50001, 139.70002, utcTime(4, 15, 2, 250)},
            {35.5, 139.7, utcTime(4, 15, 3)},
            {-35.5, -139.7, utcTime(4, 15, 4, 500)}}}}},
        {"courses",
         courses,
         {{"Tour du lac", {{45, 14, {}}, {45.1, 14.1, {}}}}, {"f 1", {{1, 2, utcTime(4, 16, 0)}}}}},
        {"unnamed and multisport",
         unnamed,
         {{"f 1", {{3, 4, utcTime(4, 18, 0)}}},
          {"Running r", {{5, 6, {}}}},
          {"Other", {{7, 8, {}}}},
          {"f 2", {{9, 10, {}}}}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        expectTracks(tracks, c.tracks, c.what);
        qint64 points = 0;
        for (const GpsTrack& t : c.tracks)
            points += qint64(t.points.size());
        // Only points that were kept are charged to the budget. The first case has five
        // trackpoints and must use up four.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - points) << c.what;
    }
}

TEST(TcxReader, MalformedFilesAreRefusedWithTheLineAtFault) {
    const QString range = QStringLiteral("（緯度は -90 〜 90、経度は -180 〜 180 の数です）");
    // For the missing longitude the line is the one where the position opens (4), not the one
    // where it closes (5). The root and Activities are two levels, so 63 elements more make 65,
    // one past the bound of 64.
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
        // False only for the file cut short, whose expected text stops at the bracket before the
        // XML reader's own reason.
        bool exact = true;
    } cases[] = {
        {"latitude over 90",
         tcx("<Courses><Course><Track>\n" + point(nullptr, "90.5", "1") + "</Track></Course></Courses>"),
         QStringLiteral("4 行目: 緯度「90.5」・経度「1」が正しくありません") + range},
        {"no longitude",
         tcx("<Courses><Course><Track>\n<Trackpoint><Position>\n<LatitudeDegrees>1</LatitudeDegrees>"
             "</Position></Trackpoint></Track></Course></Courses>"),
         QStringLiteral("4 行目: 緯度「1」・経度「」が正しくありません") + range},
        {"a time that is no time",
         tcx("<Activities><Activity><Lap><Track>\n\n" + point("noon", "1", "2") +
             "</Track></Lap></Activity></Activities>"),
         QStringLiteral("5 行目: 日時「noon」が読めません")},
        {"cut short",
         tcx("<Activities><Activity><Lap><Track>\n" + point("2024-07-20T04:15:00Z", "1", "2")).left(300),
         QStringLiteral("XML として読めません（"), false},
        {"nested too deep",
         tcx("<Activities>\n" + QByteArray("<a>").repeated(63) + QByteArray("</a>").repeated(63) +
             "</Activities>"),
         QStringLiteral("4 行目: 要素の入れ子が深すぎます（64 段まで）")},
    };
    for (const auto& c : cases)
        expectRefused(c.bytes, c.detail, c.what, nullptr, c.exact);
    // The reader is handed over by itself here, so that a well-formed file with another root
    // reaches the TCX reader and is refused for that root.
    expectRefused("<gpx>\n</gpx>",
                  QStringLiteral("TCX ファイルではありません（TrainingCenterDatabase 要素がありません）"),
                  "not tcx", &readTcxTracks);
}

TEST(TcxReader, TheBudgetOfPointsAndACancelStopTheReadingAndAddNothing) {
    QByteArray many = "<Activities><Activity><Lap><Track>\n";
    for (int i = 0; i < 3000; ++i)
        many += point("2024-07-20T04:15:00Z", "1", "2");
    many += "</Track></Lap></Activity></Activities>";
    const QByteArray bytes = tcx(many);
    {
        TrackReading reading;
        reading.pointsLeft = 2;
        std::vector<GpsTrack> tracks;
        const Result read = readTrackBytes(bytes, tracks, reading);
        // The text names the limit for all files together, 2000000, and not the two points that
        // were left here.
        EXPECT_EQ(read.detail().toStdString(),
                  "6 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n");
        // The two points read before the refusal are given back: a failed reading changes neither
        // the budget nor the tracks.
        EXPECT_EQ(reading.pointsLeft, 2);
        EXPECT_TRUE(tracks.empty());
    }
    int asked = 0;
    TrackReading reading;
    // Yes to the first two questions and no to the third. The 3000 points make the file long
    // enough to be asked about that often.
    reading.goOn = [&asked] { return ++asked < 3; };
    std::vector<GpsTrack> tracks;
    const Result read = readTrackBytes(bytes, tracks, reading);
    EXPECT_FALSE(read.ok());
    // A cancel is a failure with message 0, which tells it apart from a refused file.
    EXPECT_EQ(read.messageId(), 0);
    // Exactly three: after the no, the reader must not ask again.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

} // namespace
} // namespace wl
