// The KML reader: gx:Track and gx:MultiTrack, LineStrings timed by their Placemark's TimeSpan or
// TimeStamp or untimed, MultiGeometry joined, several Placemarks in nested folders named by their
// names, everything else skipped, whatever the prefixes; malformed files refused with the line at
// fault and nothing added; the budget and a cancel.
#include "gps/kml_reader.h"
#include "support/track_expect.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::expectRefused;
using test::expectTracks;
using test::readTrackBytes;
using test::utcTime;

QByteArray kml(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n" +
           body + "\n</kml>\n";
}

// A Placemark becomes a track only if it has a line or a gx:Track. KML writes longitude before
// latitude while the expected points have latitude first, so 139.7 35.5 in a file is {35.5, 139.7}
// in the table.
TEST(KmlReader, TracksLinesAndTheirTimesAreReadFromEveryPlacemark) {
    // Whens and coords are paired by their order. The second when has an offset, so
    // 13:15:01.5+09:00 is 04:15:01.500 UTC. The third is empty and gives a point without a time,
    // but it still holds its place, or the counts would not match. The name loses its line break,
    // and the names of the folder and the document are not used.
    const QByteArray gxTrack =
        kml("<Document><name>doc</name><Folder><name>Tracks</name><Placemark><name> Morning\n ride</name>"
            "<gx:Track><altitudeMode>absolute</altitudeMode>"
            "<when>2024-07-20T04:15:00Z</when><when>2024-07-20T13:15:01.5+09:00</when><when></when>"
            "<gx:coord>139.7 35.5 12.5</gx:coord><gx:coord> 139.70001  35.50002 </gx:coord><gx:coord>-1 -2 "
            "0</gx:coord>"
            "<ExtendedData><SchemaData><gx:SimpleArrayData "
            "name=\"hr\"><gx:value>1</gx:value></gx:SimpleArrayData>"
            "</SchemaData></ExtendedData></gx:Track></Placemark></Folder></Document>");
    // Tracks of a multitrack joined, their elements interleaved; another prefix for the extension
    // and the namespace of KML 2.1.
    const QByteArray multiTrack =
        "<kml xmlns=\"http://earth.google.com/kml/2.1\" xmlns:ext=\"http://www.google.com/kml/ext/2.2\">"
        "<Placemark><ext:MultiTrack><ext:interpolate>1</ext:interpolate><ext:Track>"
        "<when>2024-07-20T04:15:00Z</when><ext:coord>1 2</ext:coord><when>2024-07-20T04:15:01Z</when>"
        "<ext:coord>3 4</ext:coord></ext:Track><ext:Track><ext:coord>5 6</ext:coord>"
        "<when>2024-07-20T04:15:02Z</when></ext:Track></ext:MultiTrack></Placemark></kml>";
    // A TimeSpan gives its begin to the first point and its end to the last; those between stay
    // untimed, and no times are made up for them. A TimeStamp times the first point only. Tuples
    // may be separated by spaces, tabs or line breaks.
    const QByteArray lines = kml(
        "<Folder><Folder><Document><Placemark><name>span</name><TimeSpan><begin>2024-07-20T04:15:00Z</begin>"
        "<end>2024-07-20T04:20:00Z</end></TimeSpan><LineString><tessellate>1</tessellate><coordinates>\n"
        "  139.7,35.5,10 139.71,35.51\n\t139.72,35.52,0\n</coordinates></LineString></Placemark>"
        "<Placemark><name>stamp</name><TimeStamp><when>2024-07-20T04:21:00Z</when></TimeStamp>"
        "<LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>"
        "<Placemark><name>untimed</name><LineString><coordinates>5,6 "
        "7,8</coordinates></LineString></Placemark>"
        "</Document></Folder></Folder>");
    // Lines of a MultiGeometry joined under one span; a point, a polygon and a network link skipped;
    // unnamed ones numbered.
    const QByteArray mixed = kml(
        "<Document><Placemark><name>pin</name><Point><coordinates>9,9</coordinates></Point></Placemark>"
        "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates>"
        "</LinearRing></outerBoundaryIs></Polygon></Placemark><NetworkLink><name>n</name></NetworkLink>"
        "<Placemark><MultiGeometry><Point><coordinates>8,8</coordinates></Point>"
        "<LineString><coordinates>1,1 2,2</coordinates></LineString>"
        "<LineString><coordinates>3,3</coordinates></LineString></MultiGeometry>"
        "<TimeSpan><begin>2024-07-20T04:15:00Z</begin><end>2024-07-20T04:16:00Z</end></TimeSpan></Placemark>"
        "<Placemark><LineString><coordinates>4,4</coordinates></LineString></Placemark></Document>");
    // In the mixed file the TimeSpan comes after the geometry, so the times can only be given out
    // once the whole Placemark is read. Begin goes to the first point of the first line and end to
    // the last point of the second, as if they were one line.
    const struct {
        const char* what;
        QByteArray bytes;
        // Unnamed tracks are numbered by the tracks made, not by the Placemarks passed: the third
        // Placemark of the mixed file is f 1, since the pin and the polygon before it gave none.
        std::vector<GpsTrack> tracks;
    } cases[] = {
        {"gx:Track",
         gxTrack,
         {{"Morning ride",
           {{35.5, 139.7, utcTime(4, 15, 0)}, {35.50002, 139.70001, utcTime(4, 15, 1, 500)}, {-2, -1, {}}}}}},
        {"gx:MultiTrack",
         multiTrack,
         {{"f 1", {{2, 1, utcTime(4, 15, 0)}, {4, 3, utcTime(4, 15, 1)}, {6, 5, utcTime(4, 15, 2)}}}}},
        {"line strings",
         lines,
         {{"span",
           {{35.5, 139.7, utcTime(4, 15, 0)}, {35.51, 139.71, {}}, {35.52, 139.72, utcTime(4, 20, 0)}}},
          {"stamp", {{2, 1, utcTime(4, 21, 0)}, {4, 3, {}}}},
          {"untimed", {{6, 5, {}}, {8, 7, {}}}}}},
        {"multigeometry and skipped shapes",
         mixed,
         {{"f 1", {{1, 1, utcTime(4, 15, 0)}, {2, 2, {}}, {3, 3, utcTime(4, 16, 0)}}},
          {"f 2", {{4, 4, {}}}}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        expectTracks(tracks, c.tracks, c.what);
        qint64 points = 0;
        // The budget is charged for the points of all tracks together, 3 + 2 + 2 = 7 for the line
        // strings. Coordinates of skipped points and polygons are not charged.
        for (const GpsTrack& t : c.tracks)
            points += qint64(t.points.size());
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - points) << c.what;
    }
}

// One <coordinates> text may be far longer than any other token: a long line is one text.
TEST(KmlReader, ALineLongerThanOneTokenIsReadWhole) {
    // Each tuple is 19 bytes long, so 120000 of them make 2280000 bytes, above the 2097152 checked
    // below. The last digits repeat every 10 and every 7 tuples, so a tuple lost or cut on the way
    // would shift the values after it.
    QByteArray coordinates;
    const int points = 120000; // over 2 MB, twice the bound of any other text
    for (int i = 0; i < points; ++i)
        coordinates += "139.7" + QByteArray::number(i % 10) + ",35.5" + QByteArray::number(i % 7) + ",12.25 ";
    ASSERT_GT(coordinates.size(), 2 * 1024 * 1024);
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const Result read = readTrackBytes(
        kml("<Placemark><LineString><coordinates>" + coordinates + "</coordinates></LineString></Placemark>"),
        tracks, reading);
    ASSERT_TRUE(read.ok()) << read.fullText().toStdString();
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(tracks[0].points.size(), std::size_t(points));
    // The samples are the two ends and one place well inside. For i = 12345 the remainders are 5
    // and 4, so the point has to be 139.75, 35.54.
    for (int i : {0, 1, 12345, points - 1}) {
        // Compared without a tolerance, which works because both sides are the double nearest to
        // the same decimal text.
        EXPECT_EQ(tracks[0].points[i].lon, QByteArray("139.7" + QByteArray::number(i % 10)).toDouble());
        EXPECT_EQ(tracks[0].points[i].lat, QByteArray("35.5" + QByteArray::number(i % 7)).toDouble());
        EXPECT_FALSE(tracks[0].points[i].time.isValid());
    }
    expectRefused(kml("<Document>\n<description>" + QByteArray(2 << 20, 'x') + "</description></Document>"),
                  QStringLiteral("4 行目: ひと続きの要素か文字が長すぎます（1048576 バイトまで）"),
                  "a long description");
}

TEST(KmlReader, MalformedFilesAreRefusedWithTheLineAtFault) {
    // The explanation behind a refused tuple of a coordinates element, where commas join the
    // numbers. The one for gx:coord differs because its numbers are separated by spaces.
    const QString tuple =
        QStringLiteral("（経度,緯度 または 経度,緯度,高度 の組を空白で区切ります。緯度は -90 〜 "
                       "90、経度は -180 〜 180 の数です）");
    const QString coord = QStringLiteral(
        "（経度 緯度 高度 を空白で区切ります。緯度は -90 〜 90、経度は -180 〜 180 の数です）");
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
        // False only for the undeclared prefix, where the expected text stops after the line
        // number because the words that follow are those of the XML parser.
        bool exact = true;
    } cases[] = {
        {"a tuple that is no number",
         kml("<Placemark><LineString><coordinates>\n1,2\n  3,x\n</coordinates></LineString></Placemark>"),
         QStringLiteral("5 行目: 座標「3,x」が読めません") + tuple},
        {"a latitude over 90",
         kml("<Placemark>\n<LineString><coordinates>1,2 1,91</coordinates></LineString></Placemark>"),
         QStringLiteral("4 行目: 座標「1,91」が読めません") + tuple},
        {"a tuple of one number",
         kml("<Placemark><LineString><coordinates>1</coordinates></LineString></Placemark>"),
         QStringLiteral("3 行目: 座標「1」が読めません") + tuple},
        {"a tuple of four numbers",
         kml("<Placemark><LineString><coordinates>1,2,3,4</coordinates></LineString></Placemark>"),
         QStringLiteral("3 行目: 座標「1,2,3,4」が読めません") + tuple},
        {"spaces inside a tuple",
         kml("<Placemark><LineString><coordinates>1, 2</coordinates></LineString></Placemark>"),
         QStringLiteral("3 行目: 座標「1,」が読めません") + tuple},
        {"a gx:coord of one number",
         kml("<Placemark><gx:Track>\n<gx:coord>1</gx:coord></gx:Track></Placemark>"),
         QStringLiteral("4 行目: gx:coord「1」が読めません") + coord},
        {"a gx:coord out of range",
         kml("<Placemark><gx:Track>\n<gx:coord>181 1 0</gx:coord></gx:Track></Placemark>"),
         QStringLiteral("4 行目: gx:coord「181 1 0」が読めません") + coord},
        {"more whens than coords",
         kml("<Placemark>\n<gx:Track><when>2024-07-20T04:15:00Z</when><when>2024-07-20T04:15:01Z</when>"
             "<gx:coord>1 2</gx:coord></gx:Track></Placemark>"),
         QStringLiteral("4 行目: gx:Track の when（2 個）と gx:coord（1 個）の数が合いません")},
        {"a when that is no time",
         kml("<Placemark><gx:Track>\n\n<when>soon</when><gx:coord>1 2</gx:coord></gx:Track></Placemark>"),
         QStringLiteral("5 行目: 日時「soon」が読めません")},
        {"a span that is no time",
         kml("<Placemark><TimeSpan>\n<begin>2024-13-01</begin></TimeSpan></Placemark>"),
         QStringLiteral("4 行目: 日時「2024-13-01」が読めません")},
        {"an undeclared prefix", kml("<Placemark><x:Track/></Placemark>"),
         QStringLiteral("XML として読めません（3 行目: "), false},
    };
    for (const auto& c : cases)
        expectRefused(c.bytes, c.detail, c.what, nullptr, c.exact);
    // The KML reader is named outright here, since this is about what it says itself when the root
    // element is another one.
    expectRefused("<gpx>\n</gpx>", QStringLiteral("KML ファイルではありません（kml 要素がありません）"),
                  "not kml", &readKmlTracks);
}

// Reading is all or nothing: after a refusal or a cancel, the tracks and the budget have to be
// just as they were before the call.
TEST(KmlReader, TheBudgetOfPointsAndACancelStopTheReadingAndAddNothing) {
    const QString tooMany =
        QStringLiteral("地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n");
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
    } cases[] = {
        {"a line",
         kml("<Placemark><LineString><coordinates>1,1\n2,2\n3,3</coordinates></LineString></Placemark>"),
         QStringLiteral("5 行目: ") + tooMany},
        {"a run of whens alone",
         kml("<Placemark><gx:Track>\n<when/>\n<when/>\n<when/>\n<gx:coord>1 "
             "1</gx:coord></gx:Track></Placemark>"),
         QStringLiteral("6 行目: ") + tooMany},
    };
    for (const auto& c : cases) {
        TrackReading reading;
        // Far below the default, so that three items are enough. The message still names the full
        // limit of 2000000, not what was left.
        reading.pointsLeft = 2;
        std::vector<GpsTrack> tracks;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        EXPECT_EQ(read.detail().toStdString(), c.detail.toStdString()) << c.what;
        EXPECT_EQ(reading.pointsLeft, 2) << c.what;
        EXPECT_TRUE(tracks.empty()) << c.what;
    }
    // With 3000 timed points the reader has to ask more than once whether to go on; a short file
    // might end before the answer turns to no.
    QByteArray many = "<Placemark><gx:Track>";
    for (int i = 0; i < 3000; ++i)
        many += "<when>2024-07-20T04:15:00Z</when><gx:coord>1 2</gx:coord>";
    int asked = 0;
    TrackReading reading;
    // Says yes twice and no the third time.
    reading.goOn = [&asked] { return ++asked < 3; };
    std::vector<GpsTrack> tracks;
    const Result read = readTrackBytes(kml(many + "</gx:Track></Placemark>"), tracks, reading);
    EXPECT_FALSE(read.ok());
    // A cancel is no error to be told to the user, so the result fails without a message.
    EXPECT_EQ(read.messageId(), 0);
    // Exactly three: the first no is final, and the reader does not ask again.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

} // namespace
} // namespace wl
