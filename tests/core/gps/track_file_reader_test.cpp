// The GPS track readers on their own: malformed and hostile files refused with the line at fault and
// nothing added, the edge values of coordinates accepted, unnamed tracks numbered, times kept as UTC
// instants, the budget of points shared by the files of one replay, a reading stopped when asked,
// and the same tracks whether the stream comes whole or a few bytes at a time.
#include "gps/igc_reader.h"
#include "gps/nmea_reader.h"
#include "gps/track_file_reader.h"
#include "support/fixtures.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

// The tail shared by the refusals of a coordinate, whether it is out of range, missing or no
// number.
const QString kRange = QStringLiteral("（緯度は -90 〜 90、経度は -180 〜 180 の数です）");

// The fixed date is the one used by the files in TimesAreKeptAsUtcInstants, so a case there gives
// only the time of day.
QDateTime utc(int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2024, 7, 20), QTime(h, m, s, ms), Qt::UTC);
}

// A stream that hands out at most a few bytes per read, as a pipe or a slow disk would.
class TrickleDevice final : public QIODevice {
public:
    // Opens itself, so it can be handed to a reader at once. Unbuffered keeps QIODevice from
    // gathering the small pieces in a buffer of its own, which would hide them from the reader.
    explicit TrickleDevice(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly | Unbuffered); }
    // Sequential like a pipe: a reader cannot count on seeking back or on knowing the size.
    bool isSequential() const override { return true; }
    // What has not been handed out yet. QIODevice::atEnd() goes by this, so it must reach 0
    // together with the last byte.
    qint64 bytesAvailable() const override { return bytes_.size() - at_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // The smallest of what is asked for, seven bytes and what is left: 20 bytes go out as 7,
        // 7, 6 and then 0. Seven is short enough to cut through tags, numbers and times.
        const qint64 n = std::min({maxSize, qint64(7), qint64(bytes_.size()) - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    // Nothing can be written; the device is only ever opened for reading.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    // Offset of the next byte to hand out, from 0 up to the size of bytes_.
    qint64 at_ = 0;
};

// Goes through readTrackFile, which tells the format from the bytes, so one helper serves GPX,
// CSV, IGC and NMEA. The name "f" is what unnamed tracks are numbered after ("f 1"). Tracks and
// budget are the caller's and carry over from one call to the next.
Result readBytes(const QByteArray& bytes, std::vector<GpsTrack>& tracks, TrackReading& reading) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTrackFile(buffer, QStringLiteral("f"), tracks, reading);
}

// Every field of every point.
void expectPoints(const GpsTrack& track, const std::vector<TrackPoint>& expected, const std::string& where) {
    // The loop indexes both lists, so it must not run on unequal sizes. The assertion leaves this
    // helper only; the calling test goes on.
    ASSERT_EQ(track.points.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared exactly, not nearly: the parsed number must be the very double that the literal
        // in the test gives.
        EXPECT_EQ(track.points[i].lat, expected[i].lat) << where << " point " << i;
        EXPECT_EQ(track.points[i].lon, expected[i].lon) << where << " point " << i;
        EXPECT_EQ(track.points[i].time, expected[i].time) << where << " point " << i;
        // A point without a time must stay without one and not be given some instant.
        EXPECT_EQ(track.points[i].time.isValid(), expected[i].time.isValid()) << where << " point " << i;
    }
}

QByteArray deepGpx(int depth) {
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close += "</e>";
    }
    return "<gpx>\n<extensions>" + open + close + "</extensions>\n</gpx>\n";
}

TEST(TrackFileReader, MalformedFilesAreRefusedWithTheLineAtFaultAndAddNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString detail; // exact, or the start of it where Qt's XML reader gives the reason
        bool exact = true;
    } cases[] = {
        {"not gpx", "<svg>\n<g/>\n</svg>\n",
         QStringLiteral("GPX ファイルではありません（gpx 要素がありません）")},
        {"cut short", "<gpx>\n<trk><trkseg>\n<trkpt lat=\"45\" lon=\"14\">",
         QStringLiteral("XML として読めません（3 行目: "), false},
        {"latitude over 90",
         "<gpx>\n<trk><trkseg>\n<trkpt lat=\"90.000001\" lon=\"14\"/>\n</trkseg></trk></gpx>",
         QStringLiteral("3 行目: 緯度「90.000001」・経度「14」が正しくありません") + kRange},
        {"latitude under -90", "<gpx><trk><trkseg>\n\n<trkpt lat=\"-90.5\" lon=\"14\"/></trkseg></trk></gpx>",
         QStringLiteral("3 行目: 緯度「-90.5」・経度「14」が正しくありません") + kRange},
        {"longitude over 180", "<gpx><rte>\n<rtept lat=\"1\" lon=\"180.0001\"/></rte></gpx>",
         QStringLiteral("2 行目: 緯度「1」・経度「180.0001」が正しくありません") + kRange},
        {"longitude under -180", "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"-181\"/></trkseg></trk></gpx>",
         QStringLiteral("1 行目: 緯度「1」・経度「-181」が正しくありません") + kRange},
        {"latitude missing", "<gpx><trk><trkseg><trkpt lon=\"14\"/></trkseg></trk></gpx>",
         QStringLiteral("1 行目: 緯度「」・経度「14」が正しくありません") + kRange},
        {"not a number", "<gpx><trk><trkseg><trkpt lat=\"nan\" lon=\"inf\"/></trkseg></trk></gpx>",
         QStringLiteral("1 行目: 緯度「nan」・経度「inf」が正しくありません") + kRange},
        {"a long value is quoted short",
         "<gpx><trk><trkseg><trkpt lat=\"" + QByteArray(100, '9') + "\" lon=\"1\"/></trkseg></trk></gpx>",
         QStringLiteral("1 行目: 緯度「") + QString(40, QLatin1Char('9')) +
             QStringLiteral("…」・経度「1」が正しくありません") + kRange},
        {"a time that is no time",
         "<gpx><trk><trkseg>\n<trkpt lat=\"1\" "
         "lon=\"2\">\n<time>yesterday</time></trkpt></trkseg></trk></gpx>",
         QStringLiteral("3 行目: 日時「yesterday」が読めません")},
        {"nested too deep", deepGpx(63), QStringLiteral("2 行目: 要素の入れ子が深すぎます（64 段まで）")},
        {"one text too long", "<gpx>\n<trk><desc>" + QByteArray(2 << 20, 'x') + "</desc></trk></gpx>",
         QStringLiteral("2 行目: ひと続きの要素か文字が長すぎます（1048576 バイトまで）")},
        {"csv without longitude", "time,lat,lon\n2024-07-20 04:15:00,45,\n",
         QStringLiteral("2 行目: 緯度「45」・経度「」が正しくありません") + kRange},
        {"csv longitude over 180", "lat;lon\n\n45;14\n45;180.5\n",
         QStringLiteral("4 行目: 緯度「45」・経度「180.5」が正しくありません") + kRange},
        {"csv time that is no time", "time,lat,lon\n\n2024-07-20 04:15:00,45,14\nyesterday,45,14\n",
         QStringLiteral("4 行目: 日時「yesterday」が読めません")},
        {"csv without coordinate columns", "name,speed\nA,3\n",
         QStringLiteral("CSV の見出しに緯度（lat）と経度（lon）の列がありません")},
        {"csv empty", "\n\n  \n", QStringLiteral("CSV ファイルが空です")},
        {"csv header only", "lat,lon\n", QStringLiteral("CSV に地点がありません")},
        {"csv line too long", "lat,lon\n1,2\n" + QByteArray(70000, '1') + "\n",
         QStringLiteral("3 行目が長すぎます（65536 バイトまで）")},
        {"binary", QByteArray(100000, '\x01'), QStringLiteral("1 行目が長すぎます（65536 バイトまで）")},
    };
    for (const auto& c : cases) {
        // Starts with a track already there, so that a reader which clears or replaces the list is
        // caught as well as one which adds to it.
        std::vector<GpsTrack> tracks(1);
        tracks[0].name = QStringLiteral("kept");
        TrackReading reading;
        const Result read = readBytes(c.bytes, tracks, reading);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.messageId(), msg::kWrongFileFormat) << c.name;
        // The detail ends in a line feed, which the table leaves out. Where only the start is
        // known, the text after it is Qt's own.
        if (c.exact)
            EXPECT_EQ(read.detail(), c.detail + QLatin1Char('\n'))
                << c.name << ": " << read.detail().toStdString();
        else
            EXPECT_TRUE(read.detail().startsWith(c.detail)) << c.name << ": " << read.detail().toStdString();
        ASSERT_EQ(tracks.size(), 1u) << c.name;
        EXPECT_EQ(tracks[0].name, QStringLiteral("kept")) << c.name;
        // Some of the files have good points before the bad one, such as the CSV with 180.5 on its
        // last row; those must not stay charged.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints) << c.name;
    }
}

TEST(TrackFileReader, TheEdgesOfTheGlobeAndNestingWithinTheBoundAreAccepted) {
    // The limits themselves belong to the range. Spaces around a number and a leading plus are
    // accepted, and "-0" equals the expected 0 because the two zeros compare equal as doubles.
    const QByteArray gpx = "<gpx><trk><trkseg>"
                           "<trkpt lat=\"90\" lon=\"180\"/><trkpt lat=\"-90\" lon=\"-180\"/>"
                           "<trkpt lat=\" 90.0 \" lon=\"-180.000\"/><trkpt lat=\"-0\" lon=\"+0\"/>"
                           "</trkseg></trk></gpx>";
    const QByteArray csv = "lat,lon\n90,180\n-90,-180\n 90.0 , -180.000 \n-0,+0\n";
    const std::vector<TrackPoint> expected{{90, 180, {}}, {-90, -180, {}}, {90, -180, {}}, {0, 0, {}}};
    // The same four points in both formats, so one list of expected values holds for GPX and CSV
    // alike.
    for (const QByteArray& bytes : {gpx, csv}) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readBytes(bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << bytes.constData() << ": " << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u);
        expectPoints(tracks[0], expected, bytes.left(5).toStdString());
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - 4);
    }
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // 64 levels, the deepest that is allowed. The track put in after the nested part shows that
    // reading goes on normally once the elements have closed again.
    QByteArray deep = deepGpx(62);
    deep.replace("</gpx>", "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>");
    ASSERT_TRUE(readBytes(deep, tracks, reading).ok());
    ASSERT_EQ(tracks.size(), 1u);
}

TEST(TrackFileReader, UnnamedTracksAndRoutesAreNumberedFromOneAfterTheFile) {
    // Only unnamed tracks use up a number, and routes count in the same row as tracks: the first
    // and third tracks are "f 1" and "f 2", the route "f 3". The line break and the extra spaces
    // in the second name shrink to single spaces, and the name of 300 letters is cut to 256.
    const QByteArray gpx =
        "<gpx>"
        "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>"
        "<trk><name>  Morning\n ride </name><trkseg><trkpt lat=\"2\" lon=\"2\"/></trkseg></trk>"
        "<trk><trkseg><trkpt lat=\"3\" lon=\"3\"/></trkseg></trk>"
        "<rte><rtept lat=\"4\" lon=\"4\"/></rte>"
        "<trk><name>" +
        QByteArray(300, 'n') +
        "</name><trkseg><trkpt lat=\"5\" lon=\"5\"/></trkseg></trk>"
        "</gpx>";
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    ASSERT_TRUE(readBytes(gpx, tracks, reading).ok());
    QStringList names;
    for (const GpsTrack& track : tracks)
        names << track.name;
    const QStringList expected{"f 1", "Morning ride", "f 2", "f 3", QString(256, QLatin1Char('n'))};
    EXPECT_EQ(names.join(" | ").toStdString(), expected.join(" | ").toStdString());
    // The coordinates of each track are its place in the file, so this shows that the order is
    // kept, with the route still between the tracks around it.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        expectPoints(tracks[i], {{double(i + 1), double(i + 1), {}}}, names[int(i)].toStdString());
}

TEST(TrackFileReader, TimesAreKeptAsUtcInstants) {
    // 13:15 at +09:00 is 04:15 UTC, a time without a zone is read as UTC, and .1234567 keeps its
    // first three digits, 123 ms. An empty time and a missing one both give a point without a
    // time, whereas unreadable text there is refused.
    const QByteArray gpx =
        "<?xml version=\"1.0\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
        "<trkpt lat=\"1\" lon=\"2\"><ele>3</ele><time>2024-07-20T13:15:00+09:00</time></trkpt>"
        "<trkpt lat=\"1\" lon=\"2\"><time> 2024-07-20T04:16:00.5Z </time></trkpt>"
        "<trkpt lat=\"1\" lon=\"2\"><time>2024-07-20T04:17:00</time></trkpt>"
        "<trkpt lat=\"1\" lon=\"2\"><time>2024-07-20T04:18:00.1234567Z</time></trkpt>"
        "<trkpt lat=\"1\" lon=\"2\"><time></time></trkpt>"
        "<trkpt lat=\"1\" lon=\"2\"/>"
        "</trkseg></trk></gpx>";
    // A byte-order mark as spreadsheets write it, a zone, a plain time and an empty cell.
    const QByteArray csv = "\xEF\xBB\xBFTime;Latitude;Longitude\n"
                           "2024-07-20T13:15:00+09:00;1;2\n2024-07-20 04:16:00;1;2\n;1;2\n";
    const struct {
        QByteArray bytes;
        std::vector<TrackPoint> points;
    } cases[] = {
        {gpx,
         {{1, 2, utc(4, 15, 0)},
          {1, 2, utc(4, 16, 0, 500)},
          {1, 2, utc(4, 17, 0)},
          {1, 2, utc(4, 18, 0, 123)},
          {1, 2, {}},
          {1, 2, {}}}},
        {csv, {{1, 2, utc(4, 15, 0)}, {1, 2, utc(4, 16, 0)}, {1, 2, {}}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u);
        expectPoints(tracks[0], c.points, c.bytes.left(12).toStdString());
        // UTC itself: a time with an offset or a zone would cost a heap block per point.
        for (const TrackPoint& p : tracks[0].points)
            if (p.time.isValid()) {
                // Needed besides the comparison above, since two QDateTimes with different offsets
                // are equal when they mean the same instant.
                EXPECT_EQ(p.time.timeSpec(), Qt::UTC);
            }
    }
}

TEST(TrackFileReader, TheFilesOfOneReplayShareOneBudgetOfPoints) {
    TrackReading reading;
    // Stands for a replay whose files may hold five points together; the same reading is passed to
    // each call below, as for the files of one replay.
    reading.pointsLeft = 5;
    std::vector<GpsTrack> tracks;
    ASSERT_TRUE(readBytes("lat,lon\n1,1\n2,2\n", tracks, reading).ok());
    EXPECT_EQ(reading.pointsLeft, 3);
    const QByteArray gpx =
        "<gpx><trk><trkseg>\n<trkpt lat=\"1\" lon=\"1\"/>\n<trkpt lat=\"2\" lon=\"2\"/>\n"
        "<trkpt lat=\"3\" lon=\"3\"/>\n<trkpt lat=\"4\" lon=\"4\"/>\n</trkseg></trk></gpx>";
    const QByteArray csv = "lat,lon\n1,1\n2,2\n3,3\n4,4\n";
    const QByteArray igc = "AXXX\nHFDTE150722\nB1100000100000N00100000EA0000000000\n"
                           "B1100010100000N00100000EA0000000000\nB1100020100000N00100000EA0000000000\n"
                           "B1100030100000N00100000EA0000000000\n";
    // Two sentences of one instant are one point: only the third fix is over.
    const QByteArray nmea = "$GPGGA,110000,0100.000,N,00100.000,E,1,08,0.9,545.4,M,46.9,M,,\n"
                            "$GPRMC,110000,A,0100.000,N,00100.000,E,,,150722,,\n"
                            "$GPRMC,110001,A,0100.000,N,00100.000,E,,,150722,,\n"
                            "$GPRMC,110002,A,0100.000,N,00100.000,E,,,150722,,\n"
                            "$GPRMC,110003,A,0100.000,N,00100.000,E,,,150722,,\n";
    const struct {
        QByteArray bytes;
        QString detail;
    } over[] = {
        {gpx, QStringLiteral("5 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n")},
        {csv, QStringLiteral("5 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n")},
        {igc, QStringLiteral("6 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n")},
        {nmea, QStringLiteral("5 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n")},
    };
    for (const auto& c : over) {
        const Result read = readBytes(c.bytes, tracks, reading);
        EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
        EXPECT_EQ(read.detail(), c.detail);
        // Each refused file gives back what it took. Without that the second file of the table
        // would start with nothing left and be refused at an earlier line.
        EXPECT_EQ(reading.pointsLeft, 3);
        EXPECT_EQ(tracks.size(), 1u);
    }
    // Three points for the three left: the budget may be used up to exactly 0, and only a point
    // beyond it is refused.
    ASSERT_TRUE(readBytes("lat,lon\n1,1\n2,2\n3,3\n", tracks, reading).ok());
    EXPECT_EQ(reading.pointsLeft, 0);
    // One track from the first file and one from this last one; the four refused files added none.
    EXPECT_EQ(tracks.size(), 2u);
}

TEST(TrackFileReader, AReadingAskedToStopEndsQuietlyAndAddsNothing) {
    // 5000 points or lines in each format, enough for the reader to ask at least three times
    // before the end.
    QByteArray gpx = "<gpx><trk><trkseg>";
    QByteArray csv = "lat,lon\n";
    QByteArray igc = "AXXX\r\nHFDTE150722\r\n";
    QByteArray nmea;
    for (int i = 0; i < 5000; ++i) {
        gpx += "<trkpt lat=\"1\" lon=\"2\"/>";
        csv += "1,2\n";
        igc += "B1100000100000N00100000EA0000000000\r\n";
        nmea += "$GPRMC,110000,A,0100.000,N,00100.000,E,,,150722,,\r";
    }
    gpx += "</trkseg></trk></gpx>";
    // Blank lines count too: a file of nothing else still stops when asked.
    const QByteArray blank = "lat,lon\n" + QByteArray(5000, '\n') + "1,2\n";
    for (const QByteArray& bytes : {gpx, csv, igc, nmea, blank}) {
        int asked = 0;
        TrackReading reading;
        // The third question is answered with no. A reader that asks too seldom would reach the
        // end and succeed.
        reading.goOn = [&asked] { return ++asked < 3; };
        std::vector<GpsTrack> tracks;
        const Result read = readBytes(bytes, tracks, reading);
        EXPECT_FALSE(read.ok());
        // 0 means that there is nothing to tell the user, unlike kWrongFileFormat for a bad file.
        EXPECT_EQ(read.messageId(), 0);
        // A reader that went on after the no would ask again and make this larger.
        EXPECT_EQ(asked, 3);
        EXPECT_TRUE(tracks.empty());
        // All that was read before the stop is given back to the budget.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
    }
}

// Every real GPX file reads the same whole and a few bytes at a time.
TEST(TrackFileReader, RealFilesReadTheSameFromAStreamThatTrickles) {
    // Without the fixtures the test is skipped rather than failed.
    const QString folder = test::thirdPartyFixture(QStringLiteral("gpxpy"));
    if (folder.isEmpty())
        GTEST_SKIP() << "third-party fixtures not available";
    int files = 0;
    for (const QString& sub : {QStringLiteral("gpxpy"), QStringLiteral("gpsbabel")}) {
        // Only the files directly in the folder are visited; QDirIterator does not go into
        // subfolders unless told to.
        QDirIterator it(test::thirdPartyFixture(sub), {QStringLiteral("*.gpx")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            std::vector<GpsTrack> whole, trickled;
            // One budget for each side, so that the points charged can be compared at the end as
            // well.
            TrackReading first, second;
            const Result a = readBytes(bytes, whole, first);
            TrickleDevice trickle(bytes);
            // The same name "f" as in readBytes, or the numbered names of unnamed tracks would
            // differ between the two sides.
            const Result b = readTrackFile(trickle, QStringLiteral("f"), trickled, second);
            ASSERT_TRUE(a.ok()) << path.toStdString() << ": " << a.fullText().toStdString();
            ASSERT_TRUE(b.ok()) << path.toStdString() << ": " << b.fullText().toStdString();
            ASSERT_EQ(whole.size(), trickled.size()) << path.toStdString();
            for (std::size_t t = 0; t < whole.size(); ++t) {
                EXPECT_EQ(whole[t].name, trickled[t].name);
                expectPoints(trickled[t], whole[t].points, path.toStdString());
            }
            EXPECT_EQ(first.pointsLeft, second.pointsLeft);
            ++files;
        }
    }
    // Guards against a folder that is there but nearly empty, where the loop would compare little
    // and still pass.
    EXPECT_GT(files, 10);
}

// The line formats read the same whole and a few bytes at a time, a CR and its LF apart included.
// The readers are called themselves: telling the format needs the first kilobytes at once, which a
// trickle does not give.
TEST(TrackFileReader, LineFormatsReadTheSameFromAStreamThatTrickles) {
    using Reader = Result (*)(QIODevice&, const QString&, std::vector<GpsTrack>&, TrackReading&);
    // The quoted CSV cell holds a line break, so its row spans two lines and must be joined again
    // across the pieces. The row after it has an empty time and an empty name.
    const struct {
        QByteArray bytes;
        Reader reader;
    } cases[] = {
        {"AXXX\r\nHFDTE150722\r\nHFPLTPILOT:Jane\r\nB1100000100000N00100000EA0000000000\r\n"
         "B1100010100000N00100000EA0000000000\r\n",
         readIgcTrack},
        {"$GPRMC,110000,A,0100.000,N,00100.000,E,,,150722,,\r\n"
         "$GPGGA,110001,0100.000,N,00100.000,E,1,08,0.9,545.4,M,46.9,M,,\r\n",
         readNmeaTrack},
        {"lat,lon,time,name\r\n1,2,2024-07-20 04:15:00,\"a\r\nb\"\r\n3,4,,\r\n", readCsvTrack},
    };
    for (const auto& c : cases) {
        // Each input also runs with a bare CR as its line end. The copy is needed because
        // replace() changes the array it is called on.
        for (const QByteArray& bytes : {c.bytes, QByteArray(c.bytes).replace("\r\n", "\r")}) {
            std::vector<GpsTrack> whole, trickled;
            TrackReading first, second;
            // The whole bytes go through the detection in readTrackFile, the trickled ones
            // straight to the reader, so this also shows that the detection picks the same format.
            ASSERT_TRUE(readBytes(bytes, whole, first).ok()) << bytes.constData();
            TrickleDevice trickle(bytes);
            const Result read = c.reader(trickle, QStringLiteral("f"), trickled, second);
            ASSERT_TRUE(read.ok()) << bytes.constData() << read.fullText().toStdString();
            ASSERT_EQ(whole.size(), 1u);
            ASSERT_EQ(trickled.size(), 1u);
            EXPECT_EQ(whole[0].name, trickled[0].name);
            // Without a fixed count, two readings that both lost a point would still agree with
            // each other.
            EXPECT_EQ(whole[0].points.size(), 2u) << bytes.constData();
            expectPoints(trickled[0], whole[0].points, bytes.left(8).toStdString());
        }
    }
}

} // namespace
} // namespace wl
