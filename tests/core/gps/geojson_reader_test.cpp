// The GeoJSON reader: line features of a collection, one feature or a bare geometry, their names
// and times (one array, or one per line of a MultiLineString), untimed lines, points skipped;
// malformed JSON refused with its line and column, bad features refused naming them, a file past
// the size bound refused saying the bound; the budget and a cancel. Nothing added on a refusal.
#include "gps/geojson_reader.h"
#include "support/track_expect.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::expectRefused;
using test::expectTracks;
using test::readTrackBytes;
using test::utcTime;

// Each document must be read without a refusal, and its tracks, names, times and the remaining
// point budget are then compared with the table. Features that hold no line, such as a Point or a
// null geometry, are passed over and are no error.
TEST(GeoJsonReader, LineFeaturesGiveTracksWithTheirNamesAndTimes) {
    // The features differ in where name and times come from. The first line's name has spaces and
    // a newline to fold, so " Morning\n ride " becomes "Morning ride"; "title" serves where "name"
    // is absent. Times come nested per line, flat across the lines of a MultiLineString, or under
    // coordinateProperties. A null or empty time leaves that one point untimed and keeps the
    // point.
    const QByteArray collection = R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "pin"}, "geometry": {"type": "Point", "coordinates": [1, 2]}},
        {"type": "Feature", "properties": {"name": " Morning\n ride ", "coordTimes":
            ["2024-07-20T04:15:00Z", "2024-07-20T13:15:01.5+09:00", null, ""]},
         "geometry": {"type": "LineString", "coordinates": [[139.7, 35.5, 12], [139.70001, 35.50002], [-1, -2], [0, 0]]}},
        {"type": "Feature", "properties": {"title": "per line", "times":
            [["2024-07-20T04:16:00Z"], ["2024-07-20T04:16:01Z", "2024-07-20T04:16:02Z"]]},
         "geometry": {"type": "MultiLineString", "coordinates": [[[1, 1]], [[2, 2], [3, 3]]]}},
        {"type": "Feature", "properties": {"coordTimes": ["2024-07-20T04:17:00Z", "2024-07-20T04:17:01Z"]},
         "geometry": {"type": "MultiLineString", "coordinates": [[[4, 4]], [[5, 5]]]}},
        {"type": "Feature", "properties": null, "geometry": {"type": "LineString", "coordinates": [[6, 6], [7, 7]]}},
        {"type": "Feature", "properties": {"name": "of coordinates", "coordinateProperties":
            {"times": ["2024-07-20T04:18:00Z", "2024-07-20T04:18:01Z"]}},
         "geometry": {"type": "LineString", "coordinates": [[8, 8], [9, 9]]}},
        {"type": "Feature", "properties": {}, "geometry": null}
    ]})";
    // Expected points are latitude first, the reverse of GeoJSON: [139.7, 35.5, 12] becomes {35.5,
    // 139.7} and the height is dropped. 13:15:01.5+09:00 is expected as 04:15:01.500 UTC. "f 1"
    // and "f 2" number the unnamed tracks alone, though they are the third and fourth tracks here.
    // The bare geometry starts with a UTF-8 byte order mark, which must not spoil the parse, and
    // the bare point succeeds with no tracks.
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<GpsTrack> tracks;
    } cases[] = {
        {"a collection",
         collection,
         {{"Morning ride",
           {{35.5, 139.7, utcTime(4, 15, 0)},
            {35.50002, 139.70001, utcTime(4, 15, 1, 500)},
            {-2, -1, {}},
            {0, 0, {}}}},
          {"per line", {{1, 1, utcTime(4, 16, 0)}, {2, 2, utcTime(4, 16, 1)}, {3, 3, utcTime(4, 16, 2)}}},
          {"f 1", {{4, 4, utcTime(4, 17, 0)}, {5, 5, utcTime(4, 17, 1)}}},
          {"f 2", {{6, 6, {}}, {7, 7, {}}}},
          {"of coordinates", {{8, 8, utcTime(4, 18, 0)}, {9, 9, utcTime(4, 18, 1)}}}}},
        {"one feature",
         R"({"type": "Feature", "properties": {"name": "one"}, "geometry": {"type": "LineString", "coordinates": [[1, 2]]}})",
         {{"one", {{2, 1, {}}}}}},
        {"a bare geometry",
         "\xEF\xBB\xBF{\"type\": \"MultiLineString\", \"coordinates\": [[[1, 2]], [[3, 4]]]}",
         {{"f 1", {{2, 1, {}}, {4, 3, {}}}}}},
        {"a bare point", R"({"type": "Point", "coordinates": [1, 2]})", {}},
    };
    // A fresh reading for each case starts from the full budget, so the check of the points left
    // needs no carry from the case before.
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        expectTracks(tracks, c.tracks, c.what);
        // The budget falls by the points kept and by nothing else: the collection's tracks hold 4
        // + 3 + 2 + 2 + 2 = 13, so the skipped Point feature must cost nothing.
        qint64 points = 0;
        for (const GpsTrack& t : c.tracks)
            points += qint64(t.points.size());
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - points) << c.what;
    }
}

// Wraps the given JSON as the second feature, after one with a null geometry. The messages below
// therefore say "2 番目", which shows that features are counted by their place in the file,
// including those that give no track. Both arguments are spliced in as raw JSON text.
QByteArray feature(const QByteArray& properties, const QByteArray& geometry) {
    return R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {}, "geometry": null},
        {"type": "Feature", "properties": )" +
           properties + R"(, "geometry": )" + geometry + "}]}";
}

TEST(GeoJsonReader, MalformedFilesAreRefusedNamingTheLineOrTheFeature) {
    // The common end of the messages about a bad position; the cases put the feature, the number
    // of the position and its JSON text before it.
    const QString position = QStringLiteral("が正しくありません（[経度, 緯度] または [経度, 緯度, 高度] "
                                            "の数で、緯度は -90 〜 90、経度は -180 〜 180 です）");
    // Two valid positions, so in the cases that use it the refusal can come only from the times: a
    // count other than 2, or a value that is no time.
    const QByteArray line = R"({"type": "LineString", "coordinates": [[1, 2], [3, 4]]})";
    // Two cases set exact to false because their text stops at the opening parenthesis, before the
    // details of the JSON error. Positions count from 1 across all the lines of a MultiLineString,
    // so ["1","2"] on its second line is position 2, while coordTimes[1] is a zero-based index.
    // The name "50%1 off" must come through unchanged, although %1 is also a placeholder of
    // QString::arg. Times that are no array count as 0.
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
        bool exact = true;
    } cases[] = {
        {"not json", "{\"type\": \"Feature\",\n  \"geometry\": {\n    \"type\": x}}",
         QStringLiteral("3 行目 13 文字目: JSON として読めません（"), false},
        {"cut short", "{\"type\": \"FeatureCollection\", \"features\": [\n",
         QStringLiteral("2 行目 1 文字目: JSON として読めません（"), false},
        {"not geojson", R"({"name": "x"})",
         QStringLiteral(
             "GeoJSON ではありません（type が FeatureCollection・Feature・ジオメトリのどれでもありません）")},
        {"an array", "[1, 2]",
         QStringLiteral(
             "GeoJSON ではありません（type が FeatureCollection・Feature・ジオメトリのどれでもありません）")},
        {"a longitude over 180",
         feature(R"({"name": "x"})", R"({"type": "LineString", "coordinates": [[1, 2], [180.5, 1]]})"),
         QStringLiteral("2 番目のフィーチャー「x」: 2 番目の位置「[180.5,1]」") + position},
        {"a position of one number", feature("{}", R"({"type": "LineString", "coordinates": [[1]]})"),
         QStringLiteral("2 番目のフィーチャー: 1 番目の位置「[1]」") + position},
        {"a position of texts",
         feature("{}", R"({"type": "MultiLineString", "coordinates": [[[1, 2]], [["1", "2"]]]})"),
         QStringLiteral("2 番目のフィーチャー: 2 番目の位置「[\"1\",\"2\"]」") + position},
        {"coordinates that are no array", feature("{}", R"({"type": "LineString", "coordinates": 5})"),
         QStringLiteral("2 番目のフィーチャー: LineString の coordinates が正しくありません")},
        {"a line that is no array",
         feature("{}", R"({"type": "MultiLineString", "coordinates": [[[1, 2]], 3]})"),
         QStringLiteral("2 番目のフィーチャー: MultiLineString の coordinates が正しくありません")},
        {"too few times", feature(R"({"name": "x", "coordTimes": ["2024-07-20T04:15:00Z"]})", line),
         QStringLiteral("2 番目のフィーチャー「x」: 時刻（coordTimes）が 1 個あり、位置の 2 個と合いません")},
        {"a name that looks like a place of the message",
         feature(R"({"name": "50%1 off", "coordTimes": []})", line),
         QStringLiteral(
             "2 番目のフィーチャー「50%1 off」: 時刻（coordTimes）が 0 個あり、位置の 2 個と合いません")},
        {"times that are no array", feature(R"({"times": "2024-07-20T04:15:00Z"})", line),
         QStringLiteral("2 番目のフィーチャー: 時刻（times）が 0 個あり、位置の 2 個と合いません")},
        {"too few times on a line",
         feature(R"({"coordTimes": [["2024-07-20T04:15:00Z"], []]})",
                 R"({"type": "MultiLineString", "coordinates": [[[1, 2]], [[3, 4]]]})"),
         QStringLiteral("2 番目のフィーチャー: 時刻（coordTimes[1]）が 0 個あり、位置の 1 個と合いません")},
        {"too many times among the coordinates' properties",
         feature(
             R"({"coordinateProperties": {"times": ["2024-07-20T04:15:00Z", "2024-07-20T04:15:01Z", "x"]}})",
             line),
         QStringLiteral(
             "2 番目のフィーチャー: 時刻（coordinateProperties.times）が 3 個あり、位置の 2 個と合いません")},
        {"a time that is no time", feature(R"({"coordTimes": ["2024-07-20T04:15:00Z", "later"]})", line),
         QStringLiteral("2 番目のフィーチャー: 2 番目の時刻「later」が読めません")},
        {"a time that is a number", feature(R"({"coordTimes": [1721448900, 1721448901]})", line),
         QStringLiteral("2 番目のフィーチャー: 1 番目の時刻「1721448900」が読めません")},
    };
    // The reader is passed here so that exact can follow it; the size test further down leaves
    // both out.
    for (const auto& c : cases)
        expectRefused(c.bytes, c.detail, c.what, &readGeoJsonTracks, c.exact);
}

// Tests both sides of the bound: a file of exactly kMaxGeoJsonBytes is read, and the same file
// with one more byte is refused.
TEST(GeoJsonReader, AFileLargerThanTheBoundIsRefusedSayingTheBound) {
    QByteArray bytes = R"({"type": "LineString", "coordinates": [[1, 2]]})";
    // Spaces after the closing brace are legal JSON, so the padding changes the size and nothing
    // else.
    bytes += QByteArray(kMaxGeoJsonBytes - bytes.size(), ' ');
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    ASSERT_TRUE(readTrackBytes(bytes, tracks, reading).ok());
    EXPECT_EQ(tracks.size(), 1u);
    expectRefused(bytes + ' ', QStringLiteral("GeoJSON ファイルが大きすぎます（64 MB まで）"),
                  "one byte over");
}

// Both ways of stopping must leave the caller's tracks and budget as they were, even when the
// reading ends partway through a feature.
TEST(GeoJsonReader, TheBudgetOfPointsAndACancelStopTheReadingAndAddNothing) {
    // One feature of 3000 positions: far over the budget of 2, and long enough for the reader to
    // ask goOn three times before it is done.
    QByteArray many =
        R"({"type": "Feature", "properties": {"name": "x"}, "geometry": {"type": "LineString", "coordinates": [)";
    for (int i = 0; i < 3000; ++i)
        many += QByteArray(i ? "," : "") + "[1, 2]";
    many += "]}}";
    {
        TrackReading reading;
        // Two points allowed against 3000. The budget must still be 2 afterwards, since a refused
        // file is not charged for the points read before the refusal. The message names the fixed
        // total of 2000000, not the amount that was left.
        reading.pointsLeft = 2;
        std::vector<GpsTrack> tracks;
        const Result read = readTrackBytes(many, tracks, reading);
        EXPECT_EQ(
            read.detail().toStdString(),
            "1 番目のフィーチャー「x」: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n");
        EXPECT_EQ(reading.pointsLeft, 2);
        EXPECT_TRUE(tracks.empty());
    }
    // The answers are true, true, false. A count of exactly 3 at the end shows that the reader
    // stops at the first false and does not ask again.
    int asked = 0;
    TrackReading reading;
    reading.goOn = [&asked] { return ++asked < 3; };
    std::vector<GpsTrack> tracks;
    const Result read = readTrackBytes(many, tracks, reading);
    EXPECT_FALSE(read.ok());
    // Message id 0 marks a cancel, which tells it apart from a refusal that has something to
    // report.
    EXPECT_EQ(read.messageId(), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

} // namespace
} // namespace wl
