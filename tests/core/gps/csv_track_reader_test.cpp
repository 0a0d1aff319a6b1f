// The CSV reader beyond the plain layout: quoted cells as RFC 4180 writes them, CRLF and lone CR line
// ends, gpsbabel's unicsv layout with its Date and Time apart, and times written without a zone read
// in the input zone (utc_d and utc_t in UTC).
#include "line_track_expect.h"

namespace wl {
namespace {

using test::expectRefused;
using test::expectTrackPoints;
using test::readTrackBytes;
using test::utcTime;

// Each row gives raw CSV bytes and the points they must yield, and an empty point list marks a row
// that must be refused. The reading's zone is left at its default, under which times written
// without a zone come out as the same clock time in UTC: 04:15:00 in the bytes is 04:15:00 UTC in
// the expected point.
TEST(CsvTrackReader, QuotedCellsLineEndsAndTheUnicsvLayout) {
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<TrackPoint> points;
    } cases[] = {
        {"quoted cells hold separators, doubled quotes and line breaks",
         "\"Name\",\"Lat\",\"Lon\",\"Time\"\n"
         "\"a, \"\"b\"\"\nc\",\"35.5\", \"139.7\" ,\"2024-07-20 04:15:00\"\n"
         "\"\"\"\",35.6,139.8,\"\"\n"
         "\"two\r\n\r\nbreaks\",35.7,\"139.9\",2024-07-20T04:16:00Z\n",
         {{35.5, 139.7, utcTime(2024, 7, 20, 4, 15, 0)},
          {35.6, 139.8, {}},
          {35.7, 139.9, utcTime(2024, 7, 20, 4, 16, 0)}}},
        {"semicolons, quoted", "lat;\"lon;x\";lon\r\n\"1,5\";9;2\r\n", {}},
        {"CRLF",
         "lat,lon,time\r\n1,2,2024-07-20 04:15:00\r\n\r\n3,4,\r\n",
         {{1, 2, utcTime(2024, 7, 20, 4, 15, 0)}, {3, 4, {}}}},
        {"CR only",
         "lat,lon,time\r1,2,2024-07-20 04:15:00\r\r3,4,\r5,6,2024-07-20 04:16:00",
         {{1, 2, utcTime(2024, 7, 20, 4, 15, 0)}, {3, 4, {}}, {5, 6, utcTime(2024, 7, 20, 4, 16, 0)}}},
        {"mixed ends", "lat,lon\n1,2\r3,4\r\n5,6\n\r7,8", {{1, 2, {}}, {3, 4, {}}, {5, 6, {}}, {7, 8, {}}}},
        // As gpsbabel 1.8.0 writes it: -t -i gpx -f X.gpx -o unicsv -F -
        {"unicsv",
         "No,Latitude,Longitude,Altitude,Speed,Course,FIX,HDOP,VDOP,PDOP,Satellites,Date,Time\r\n"
         "1,42.530485,-88.121722,209.8,0.08,138.9,\"3d\",1.60,4.50,4.90,5,2004/08/07,03:29:08.379\r\n"
         "2,42.530485,-88.121723,209.7,0.08,145.9,\"3d\",1.60,4.50,4.90,5,2004/08/07,03:29:09\r\n"
         "3,45.772090,14.357567,551.0,,,,,,,,,\r\n",
         {{42.530485, -88.121722, utcTime(2004, 8, 7, 3, 29, 8, 379)},
          {42.530485, -88.121723, utcTime(2004, 8, 7, 3, 29, 9)},
          {45.772090, 14.357567, {}}}},
        {"date and time apart in other forms; a time column holding the whole time beside a date",
         "lat,lon,date,time\n1,2,2024-07-20,04:15\n3,4,2024.07.21,23:59:59.5\n5,6,ignored,2024-07-22T01:00:"
         "00Z\n",
         {{1, 2, utcTime(2024, 7, 20, 4, 15, 0)},
          {3, 4, utcTime(2024, 7, 21, 23, 59, 59, 500)},
          {5, 6, utcTime(2024, 7, 22, 1, 0, 0)}}},
        {"a date column alone holds the whole time",
         "date,lat,lon\n2024-07-20T04:15:00Z,1,2\n",
         {{1, 2, utcTime(2024, 7, 20, 4, 15, 0)}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        // A fresh reading for each row starts with the full budget of points, which the last check
        // of the loop relies on.
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        // Only the semicolon row has no points, so the one message below is written for it alone.
        // A second refused row would need a detail of its own in the table.
        if (c.points.empty()) {
            // "lon;x" is not the longitude: the third column is, and "1,5" is no number.
            EXPECT_EQ(read.detail().toStdString(), "2 行目: 緯度「1,5」・経度「2」が正しくありません（緯度は "
                                                   "-90 〜 90、経度は -180 〜 180 の数です）\n")
                << c.what;
            // The read failed as expected, so there is no track to index and the checks below must
            // be skipped.
            continue;
        }
        // A fatal check, because tracks[0] is used below. It ends the whole test, so the rows
        // after a failing one are not tried.
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        expectTrackPoints(tracks[0], c.points, c.what);
        // The budget falls by the points kept, not by the lines read. The row of mixed line ends
        // holds a header, four points and an empty line, and takes exactly four.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - qint64(c.points.size())) << c.what;
    }
}

// Times without a zone are the input zone's; times with one, and utc_d/utc_t, keep theirs.
TEST(CsvTrackReader, TimesWithoutAZoneAreReadInTheInputZone) {
    // The expected times are in UTC, so each row shows the shift. 13:15 in Tokyo becomes 04:15,
    // while 13:18+02:00 becomes 11:18 whatever the input zone is. Noon in New York is 16:00 UTC in
    // July but 17:00 in January, so the offset has to be taken at the date of the point and cannot
    // be one fixed number for the file.
    const struct {
        const char* what;
        const char* zone;
        QByteArray bytes;
        std::vector<TrackPoint> points;
    } cases[] = {
        {"Tokyo",
         "Asia/Tokyo",
         "time,lat,lon\n2024-07-20 13:15:00,1,2\n2024-07-20T13:16:00,1,2\n2024-07-20T13:17:00Z,1,2\n"
         "2024-07-20T13:18:00+02:00,1,2\n",
         {{1, 2, utcTime(2024, 7, 20, 4, 15, 0)},
          {1, 2, utcTime(2024, 7, 20, 4, 16, 0)},
          {1, 2, utcTime(2024, 7, 20, 13, 17, 0)},
          {1, 2, utcTime(2024, 7, 20, 11, 18, 0)}}},
        {"unicsv in Tokyo across the date line of UTC",
         "Asia/Tokyo",
         "No,Latitude,Longitude,Date,Time\n1,1,2,2024/07/20,08:59:59\n2,1,2,2024/07/20,09:00:00\n",
         {{1, 2, utcTime(2024, 7, 19, 23, 59, 59)}, {1, 2, utcTime(2024, 7, 20, 0, 0, 0)}}},
        {"summer and winter in New York",
         "America/New_York",
         "Latitude,Longitude,Date,Time\n1,2,2024/07/20,12:00:00\n1,2,2024/01/20,12:00:00\n",
         {{1, 2, utcTime(2024, 7, 20, 16, 0, 0)}, {1, 2, utcTime(2024, 1, 20, 17, 0, 0)}}},
        {"utc_d and utc_t are UTC",
         "Asia/Tokyo",
         "lat,lon,utc_d,utc_t\n1,2,2024/07/20,13:15:00\n",
         {{1, 2, utcTime(2024, 7, 20, 13, 15, 0)}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        reading.inputZone = QTimeZone(c.zone);
        // QTimeZone turns an unknown identifier into an invalid zone without any error. Checking
        // here tells a machine that lacks the zone data from a reader that converts wrongly.
        ASSERT_TRUE(reading.inputZone.isValid()) << c.zone;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        expectTrackPoints(tracks[0], c.points, c.what);
        // Equal QDateTime values only mean the same instant, so a time left in the input zone
        // could compare equal to the expected one. The time spec is therefore checked as well.
        // Every row of this table gives all its points a time.
        for (const TrackPoint& point : tracks[0].points)
            EXPECT_EQ(point.time.timeSpec(), Qt::UTC) << c.what;
    }
}

TEST(CsvTrackReader, QuotesLeftOpenAndDatesThatAreNoneAreRefusedWithTheLine) {
    const struct {
        const char* what;
        // Some rows end their lines with a lone CR, so the line count in the message is checked
        // for that line end as well.
        QByteArray bytes;
        QString detail;
    } cases[] = {
        {"a quote left open", "lat,lon,name\n1,2,a\n3,4,\"b\n5,6,c\n",
         QStringLiteral("3 行目: 引用符で始まる値が閉じていません")},
        {"a quoted header left open", "\"lat,lon\n1,2\n",
         QStringLiteral("1 行目: 引用符で始まる値が閉じていません")},
        {"a record over the bound in quoted lines",
         "lat,lon,name\n1,2,\"" + QByteArray(40000, 'n') + "\n" + QByteArray(40000, 'n') + "\"\n",
         QStringLiteral("2 行目が長すぎます（65536 バイトまで）")},
        {"the line after a record of many lines is counted", "lat,lon,name\n1,2,\"a\nb\nc\"\n1,200,d\n",
         QStringLiteral("5 行目: 緯度「1」・経度「200」が正しくありません（緯度は -90 〜 90、経度は -180 〜 "
                        "180 の数です）")},
        {"a doubled quote is a quote in the value", "lat,lon\n\"3\"\"5\",139\n",
         QStringLiteral("2 行目: 緯度「3\"5」・経度「139」が正しくありません（緯度は -90 〜 90、経度は -180 "
                        "〜 180 の数です）")},
        {"no such date", "Latitude,Longitude,Date,Time\n1,2,2024/13/40,12:00:00\n",
         QStringLiteral("2 行目: 日時「2024/13/40 12:00:00」が読めません")},
        {"no such time", "Latitude,Longitude,Date,Time\n1,2,2024/07/20,25:00:00\n",
         QStringLiteral("2 行目: 日時「2024/07/20 25:00:00」が読めません")},
        {"a time without its date", "Latitude,Longitude,Date,Time\n1,2,,12:00:00\n",
         QStringLiteral("2 行目: 日時「12:00:00」が読めません")},
        {"a date without its time", "Latitude,Longitude,Date,Time\r1,2,2024/07/20,\r",
         QStringLiteral("2 行目: 日時「2024/07/20」が読めません")},
        {"a line too long with CR ends", "lat,lon\r1,2\r" + QByteArray(70000, '1') + "\r",
         QStringLiteral("3 行目が長すぎます（65536 バイトまで）")},
    };
    for (const auto& c : cases)
        expectRefused(c.bytes, c.detail, c.what);
}

} // namespace
} // namespace wl
