// The FIT reader on files built byte by byte: every point of every track exactly, whatever the
// header's length, the byte order of a definition, developer fields or compressed times; sessions as
// tracks, chained files; malformed and hostile files refused at the byte and message at fault, adding
// nothing; the budget of points and the question whether to go on.
#include "gps/fit_reader.h"
#include "support/fit_writer.h"
#include "support/trickle_device.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::fitSeconds;
using test::FitWriter;
using test::kFitNoPosition;
using test::kFitNoTime;

// The order of these constants matters: kT here and kThree further down are computed from kStart
// when the program starts, and within one source file such initialisation runs from top to bottom.
const QDateTime kStart(QDate(2024, 7, 20), QTime(4, 15, 0), Qt::UTC);
const quint32 kT = fitSeconds(kStart); // its low five bits are 4

// Semicircles to degrees: 180 / 2^31 is 45 / 2^29, exact in a double.
double deg(qint32 semicircles) {
    // The product needs fewer than 53 bits and the divisor is a power of two, so nothing is
    // rounded and the tests can compare degrees with plain equality. For example 1 << 29 gives
    // exactly 45.
    return double(semicircles) * 45.0 / 536870912.0;
}

// The seconds may be negative, as for a record written before its session starts.
TrackPoint at(qint32 lat, qint32 lon, int secondsAfterStart) {
    return {deg(lat), deg(lon), kStart.addSecs(secondsAfterStart)};
}

// A default QDateTime is invalid, which is how a point without a time is told from one with a
// time.
TrackPoint untimed(qint32 lat, qint32 lon) {
    return {deg(lat), deg(lon), QDateTime()};
}

// Positions that mean something to look at: Tokyo Bay in semicircles.
constexpr qint32 kLat = 423500000;
// About 139.64 degrees, with kLat about 35.50. Both leave room in 32 bits for the small offsets
// the tests add to tell one point from another.
constexpr qint32 kLon = 1666000000;

// The name given here is the base of the track names: a single track is called "ride", several are
// called "ride 1", "ride 2" and so on.
Result readFit(QIODevice& device, std::vector<GpsTrack>& tracks, TrackReading& reading) {
    return readFitTracks(device, QStringLiteral("ride"), tracks, reading);
}

// The buffer knows its full size from the start, unlike a stream, so a file cut short can be
// refused at its header. It must be open before the reader is called.
Result readFitBytes(const QByteArray& bytes, std::vector<GpsTrack>& tracks, TrackReading& reading) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readFit(buffer, tracks, reading);
}

struct ExpectedTrack {
    QString name;
    std::vector<TrackPoint> points;
};

// The ASSERT macros can only be used in a function returning void. A failing one leaves this
// function but not the test that called it, so the caller goes on with its next case.
void expectTracks(const std::vector<GpsTrack>& tracks, const std::vector<ExpectedTrack>& expected,
                  const std::string& where) {
    // The counts are checked fatally, here and for the points, because the loops index the tracks
    // read by the expected sizes.
    ASSERT_EQ(tracks.size(), expected.size()) << where;
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_EQ(tracks[t].name, expected[t].name) << where << " track " << t;
        ASSERT_EQ(tracks[t].points.size(), expected[t].points.size()) << where << " track " << t;
        for (std::size_t i = 0; i < expected[t].points.size(); ++i) {
            const TrackPoint& p = tracks[t].points[i];
            const TrackPoint& e = expected[t].points[i];
            // Exact equality is intended, since the conversion from semicircles loses nothing.
            EXPECT_EQ(p.lat, e.lat) << where << " track " << t << " point " << i;
            EXPECT_EQ(p.lon, e.lon) << where << " track " << t << " point " << i;
            EXPECT_EQ(p.time.isValid(), e.time.isValid()) << where << " track " << t << " point " << i;
            EXPECT_EQ(p.time, e.time) << where << " track " << t << " point " << i;
            // An invalid QDateTime reports local time as its spec, so only valid times can be held
            // to UTC.
            if (p.time.isValid()) {
                EXPECT_EQ(p.time.timeSpec(), Qt::UTC) << where << " track " << t << " point " << i;
            }
        }
    }
}

// Three records a second apart.
FitWriter threeRecords(int headerSize = 14, bool headerCrc = true, bool bigEndian = false) {
    // With the defaults the layout is a header of 14 bytes, a definition of 15 and three records
    // of 13 (one header byte and three fields of four bytes), then two bytes of CRC, 70 in all.
    // Several tests below compute their byte positions from these sizes, so a change here changes
    // them too.
    FitWriter fit(headerSize, headerCrc);
    fit.defineRecords(0, bigEndian)
        .record(kT, kLat, kLon)
        .record(kT + 1, kLat + 1000, kLon - 1000)
        .record(kT + 2, -kLat, -kLon);
    return fit;
}

// These must stay in step with the records written by threeRecords. The third lies in the south
// and west, so negative coordinates are covered in both byte orders.
const std::vector<TrackPoint> kThree = {at(kLat, kLon, 0), at(kLat + 1000, kLon - 1000, 1),
                                        at(-kLat, -kLon, 2)};

// Chaining is plain concatenation: each part keeps its own header, definitions and CRC.
QByteArray chained(const QByteArray& first, const QByteArray& second) {
    return first + second;
}

TEST(FitReader, CrcIsTheProtocolsSixteenBitCrc) {
    // The check value of this CRC (reflected 0xA001, from 0) over "123456789".
    EXPECT_EQ(fitCrc(0, "123456789", 9), 0xBB3D);
    // Feeding the result of one call into the next must give the same value as a single call, so
    // that data can be summed in pieces.
    EXPECT_EQ(fitCrc(fitCrc(0, "1234", 4), "56789", 5), 0xBB3D);
}

TEST(FitReader, WellFormedFilesGiveEveryPointOfEveryTrack) {
    const qint32 farLat = 1 << 29; // 45 degrees
    // Compressed times carry only the low five bits of a time, counted on from the last full one.
    // In the row with the event message, kT + 40 has low bits 12, as 4 + 40 is 44 and 44 - 32 is
    // 12. Offset 25 is thus 13 seconds later, at second 53.
    const struct {
        const char* name;
        // The row at the poles uses INT32_MAX - 1 as its longitude because INT32_MAX itself is the
        // FIT value for no position. INT32_MIN is a real longitude, -180.
        QByteArray bytes;
        // In the row with two sessions, second 14 is 5 from the end of running and 6 from the
        // start of cycling, so it belongs to running; second 16 is 7 and 4 away and belongs to
        // cycling. The untimed record between them stays with running. A number and a sport enter
        // the name only when there are several tracks, so the row with one session still expects
        // plain "ride".
        std::vector<ExpectedTrack> expected;
    } cases[] = {
        {"14-byte header", threeRecords().bytes(), {{"ride", kThree}}},
        {"12-byte header", threeRecords(12).bytes(), {{"ride", kThree}}},
        {"header CRC 0: not computed", threeRecords(14, false).bytes(), {{"ride", kThree}}},
        {"big-endian definition", threeRecords(14, true, true).bytes(), {{"ride", kThree}}},
        {"compressed times roll over from the last full time",
         // kT's low bits are 4: offsets 20 and 31 count within its 32 seconds, 3 rolls over into the
         // next 32, and 3 again is the same second.
         FitWriter()
             .defineRecords(0)
             .define(1, 20, {{0, 4, 0x85}, {1, 4, 0x85}})
             .record(kT, kLat, kLon)
             .compressed(1, 20, {kLat, kLon + 1})
             .compressed(1, 31, {kLat, kLon + 2})
             .compressed(1, 3, {kLat, kLon + 3})
             .compressed(1, 3, {kLat, kLon + 4})
             .bytes(),
         {{"ride",
           {at(kLat, kLon, 0), at(kLat, kLon + 1, 16), at(kLat, kLon + 2, 27), at(kLat, kLon + 3, 31),
            at(kLat, kLon + 4, 31)}}}},
        {"a full time in another message is where compressed times count from",
         FitWriter()
             .define(2, 21, {{253, 4, 0x86}, {0, 1, 0x00}}) // event
             .define(1, 20, {{0, 4, 0x85}, {1, 4, 0x85}})
             .data(2, {kT + 40, 0})
             .compressed(1, 25, {kLat, kLon})
             .bytes(),
         {{"ride", {at(kLat, kLon, 53)}}}},
        {"developer fields are stepped over",
         FitWriter()
             .define(0, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}}, false, {{0, 3, 0}, {1, 2, 0}})
             .record(kT, kLat, kLon)
             .record(kT + 1, farLat, -farLat)
             .bytes(),
         {{"ride", {at(kLat, kLon, 0), at(farLat, -farLat, 1)}}}},
        {"records without a position are left out, records without a time kept untimed",
         FitWriter()
             .defineRecords(0)
             .define(3, 20, {{253, 4, 0x86}, {2, 2, 0x84}}) // altitude only
             .record(kT, kLat, kLon)
             .record(kT + 1, kFitNoPosition, kLon)
             .record(kT + 2, kLat, kFitNoPosition)
             .data(3, {kT + 3, 100})
             .record(kFitNoTime, kLat + 5, kLon + 5)
             .record(kT + 5, kLat + 6, kLon + 6)
             .bytes(),
         {{"ride", {at(kLat, kLon, 0), untimed(kLat + 5, kLon + 5), at(kLat + 6, kLon + 6, 5)}}}},
        {"the poles and the date line",
         FitWriter()
             .defineRecords(0)
             .record(kT, 1 << 30, INT32_MIN)
             .record(kT + 1, -(1 << 30), INT32_MAX - 1)
             .bytes(),
         {{"ride", {{90.0, -180.0, kStart}, {-90.0, deg(INT32_MAX - 1), kStart.addSecs(1)}}}}},
        {"one session: the file's name",
         FitWriter().defineRecords(0).defineSessions(1).record(kT, kLat, kLon).session(kT, kT + 9, 2).bytes(),
         {{"ride", {at(kLat, kLon, 0)}}}},
        {"sessions bound their points; points outside all go to the nearest",
         // running 0..9 s, cycling 20..29 s, written at the end as devices do.
         FitWriter()
             .defineRecords(0)
             .defineSessions(1)
             .record(kT - 5, kLat, kLon)      // before both: running
             .record(kT + 9, kLat + 1, kLon)  // running's end
             .record(kT + 14, kLat + 2, kLon) // nearer running's end
             .record(kFitNoTime, kLat + 3, kLon)
             .record(kT + 16, kLat + 4, kLon) // nearer cycling's start
             .record(kT + 20, kLat + 5, kLon)
             .record(kT + 40, kLat + 6, kLon) // after both: cycling
             .session(kT, kT + 9, 1)
             .session(kT + 20, kT + 29, 2)
             .bytes(),
         {{"ride 1 ランニング",
           {at(kLat, kLon, -5), at(kLat + 1, kLon, 9), at(kLat + 2, kLon, 14), untimed(kLat + 3, kLon)}},
          {"ride 2 サイクリング", {at(kLat + 4, kLon, 16), at(kLat + 5, kLon, 20), at(kLat + 6, kLon, 40)}}}},
        {"sessions without a sport, or one not named, are numbered; empty ones give no track",
         FitWriter()
             .defineRecords(0)
             .defineSessions(1)
             .session(kT, kT + 9, 0xFF)
             .session(kT + 10, kT + 19, 0)
             .session(kT + 100, kT + 109, 5)
             .record(kT, kLat, kLon)
             .record(kT + 10, kLat, kLon + 1)
             .bytes(),
         {{"ride 1", {at(kLat, kLon, 0)}}, {"ride 2", {at(kLat, kLon + 1, 10)}}}},
        {"chained files, each with its own definitions",
         chained(threeRecords().bytes(),
                 FitWriter(12).defineRecords(5, true).record(kT + 60, kLat, kLon, 5).bytes()),
         {{"ride 1", kThree}, {"ride 2", {at(kLat, kLon, 60)}}}},
        {"no records with a position: no track", FitWriter().defineRecords(0).bytes(), {}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readFitBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.detail().toStdString();
        expectTracks(tracks, c.expected, c.name);
        qint64 points = 0;
        for (const ExpectedTrack& track : c.expected)
            points += qint64(track.points.size());
        // Records left out cost nothing. The row with missing positions writes six messages of
        // data, yet only its three kept points are taken from the budget.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - points) << c.name;
        // The same from a stream a few bytes at a time.
        std::vector<GpsTrack> trickled;
        // A second reading is needed because the first has already been charged for these points.
        TrackReading trickleReading;
        test::TrickleDevice trickle(c.bytes);
        ASSERT_TRUE(readFit(trickle, trickled, trickleReading).ok()) << c.name;
        expectTracks(trickled, c.expected, std::string(c.name) + " (trickled)");
    }
}

// Bytes are counted from 0 at the start of the whole input, also inside a chained file. The reason
// is put in last, so that nothing in its text can be taken for a place marker.
QString atByte(int byte, const QString& why) {
    return QStringLiteral("FIT の %1 バイト目: %2\n").arg(byte).arg(why);
}

// Messages are counted from 1, definitions included, and the count runs on through chained files:
// threeRecords holds four messages, so the first one of a file chained after it is number 5.
QString atMessage(int byte, int message, const QString& why) {
    return QStringLiteral("FIT の %1 バイト目（%2 番目のメッセージ）: %3\n").arg(byte).arg(message).arg(why);
}

// A negative index counts from the end, so -1 is the last byte. The array is taken by value, which
// leaves the caller's bytes as they were. The index must lie inside the array.
QByteArray withByte(QByteArray bytes, int index, char value) {
    bytes[index < 0 ? bytes.size() + index : index] = value;
    return bytes;
}

// A file whose data ends in bytes given as they are, its CRC right.
QByteArray endingIn(const QByteArray& tail, int* tailAt = nullptr) {
    // One definition and one record come first, so the tail starts with the third message, the
    // number the rows below expect.
    FitWriter fit;
    fit.defineRecords(0).record(kT, kLat, kLon);
    if (tailAt)
        *tailAt = fit.offset();
    return fit.raw(tail).bytes();
}

TEST(FitReader, MalformedFilesAreRefusedAtTheByteAndMessageAtFaultAndAddNothing) {
    const QByteArray good = threeRecords().bytes(); // 14 + 15 + 3 * 13 data bytes, then the CRC
    // The CRC is stored low byte first, so the expected messages build its value as the byte here
    // plus the last byte shifted left by 8.
    const int crcAt = int(good.size()) - 2;
    FitWriter wrongField;
    wrongField.defineRecords(0).record(kT, kLat, kLon);
    const int badAt = wrongField.offset();
    // 1 << 30 is exactly 90 degrees, the last valid latitude, and the added 1 << 20 goes about
    // 0.088 degrees past it.
    wrongField.record(kT + 1, 1 << 30 | 1 << 20, kLon); // 90.0879 degrees
    FitWriter manySessions;
    manySessions.defineSessions(1);
    for (int i = 0; i < 1000; ++i)
        manySessions.session(kT + i, kT + i, 1);
    // The definition is message 1 and the thousand allowed sessions are messages 2 to 1001, so the
    // one written next is message 1002.
    const int sessionAt = manySessions.offset();
    manySessions.session(kT, kT, 1);
    QByteArray manyChained;
    // The loop runs to 1000 inclusive, which makes 1001 files, one over the limit. The refusal is
    // expected at the CRC of the last file, not at its header.
    for (int i = 0; i <= 1000; ++i)
        manyChained += FitWriter().defineRecords(0).record(kT + i, kLat, kLon).bytes();
    const int lastCrcAt = int(manyChained.size()) - 2;
    // Rows that build their bytes with endingIn set this variable and then use it in their
    // expected message. That works because the items of a braced list are evaluated from left to
    // right, so the bytes must stay before the detail.
    int tailAt = 0;
    const QByteArray undefined = endingIn(QByteArray("\x07", 1), &tailAt);
    const struct {
        const char* name;
        // The sizes in the messages leave out the header byte of the message. A definition
        // claiming 255 fields needs 5 + 255 * 3 = 770 bytes with 5 left. Nine developer fields
        // need 5 + 1 + 9 * 3 = 33 with 6 left. A data message with two fields of 255 bytes needs
        // 510 with none left.
        QByteArray bytes;
        // An empty detail stands for a CRC message whose computed value is not spelled out. It is
        // used where a byte inside the first record (bytes 29 to 41) is changed: the record can
        // still be read, and only the CRC shows the damage.
        QString detail;
    } cases[] = {
        {"file CRC wrong", withByte(good, -1, char(good.back() ^ 0x01)),
         atByte(crcAt, QStringLiteral("ファイルの CRC が合いません（書かれた値 0x%1、計算した値 0x%2）: "
                                      "ファイルが壊れています")
                           .arg(QString::number(quint8(good[crcAt]) | (quint8(good.back() ^ 0x01) << 8), 16)
                                    .toUpper()
                                    .rightJustified(4, QLatin1Char('0')))
                           .arg(QString::number(quint8(good[crcAt]) | (quint8(good.back()) << 8), 16)
                                    .toUpper()
                                    .rightJustified(4, QLatin1Char('0'))))},
        {"a data byte changed", withByte(good, 40, char(good[40] ^ 0x10)), QString()},
        {"header CRC wrong", withByte(good, 12, char(good[12] ^ 0x01)),
         atByte(0, QStringLiteral("ヘッダーの CRC が合いません（書かれた値 0x%1、計算した値 0x%2）")
                       .arg(QString::number(quint8(good[12] ^ 0x01) | (quint8(good[13]) << 8), 16)
                                .toUpper()
                                .rightJustified(4, QLatin1Char('0')))
                       .arg(QString::number(quint8(good[12]) | (quint8(good[13]) << 8), 16)
                                .toUpper()
                                .rightJustified(4, QLatin1Char('0'))))},
        {"data size beyond the file", good.left(good.size() - 5),
         atByte(0, QStringLiteral("ファイルが途中で終わっています（あと 5 バイトあるはずです）"))},
        {"a message of an undefined local type", undefined,
         atMessage(tailAt, 3, QStringLiteral("ローカルメッセージ 7 の定義がありません"))},
        {"byte order neither 0 nor 1", endingIn(QByteArray("\x42\x00\x02\x14\x00\x00", 6), &tailAt),
         atMessage(tailAt, 3, QStringLiteral("バイト順の値 2 は正しくありません（0 か 1 です）"))},
        {"a definition claiming more fields than the data holds",
         endingIn(QByteArray("\x42\x00\x00\x14\x00\xff", 6), &tailAt),
         atMessage(tailAt, 3,
                   QStringLiteral("メッセージの 770 バイトがデータの残り 5 バイトに収まりません"))},
        {"developer fields beyond the data", endingIn(QByteArray("\x62\x00\x00\x14\x00\x00\x09", 7), &tailAt),
         atMessage(tailAt, 3, QStringLiteral("メッセージの 33 バイトがデータの残り 6 バイトに収まりません"))},
        {"a data message longer than the data left",
         endingIn(QByteArray("\x42\x00\x00\x14\x00\x02\x00\xff\x0d\x01\xff\x0d\x02", 13), &tailAt),
         atMessage(tailAt + 12, 4,
                   QStringLiteral("メッセージの 510 バイトがデータの残り 0 バイトに収まりません"))},
        {"a position off the globe", wrongField.bytes(),
         atMessage(badAt, 3, QStringLiteral("位置（緯度 90.0878906、経度 139.6425068）が正しくありません"))},
        {"more sessions than a replay shows", manySessions.bytes(),
         atMessage(sessionAt, 1002, QStringLiteral("セッションが多すぎます（1000 まで）"))},
        {"more chained files than a replay shows", manyChained,
         atByte(lastCrcAt, QStringLiteral("セッションが多すぎます（1000 まで）"))},
        {"a chained file's header of the wrong length", good + QByteArray("\x0d", 1) + good.mid(1),
         atByte(
             int(good.size()),
             QStringLiteral("ヘッダーの長さ 13 バイトは FIT のものではありません（12 か 14 バイトです）"))},
        {"a chained file without the mark", good + withByte(good, 9, 'X'),
         atByte(int(good.size()), QStringLiteral("FIT ファイルの印「.FIT」がありません"))},
        {"bytes after the end that are not a FIT file", good + QByteArray(3, '\0'),
         atByte(int(good.size()), QStringLiteral("ヘッダーの長さ 0 バイトは FIT のものではありません（12 か "
                                                 "14 バイトです）"))},
        {"definitions do not carry to a chained file",
         good + FitWriter(12).raw(QByteArray("\x00", 1) + QByteArray(12, '\0')).bytes(),
         atMessage(int(good.size()) + 12, 5, QStringLiteral("ローカルメッセージ 0 の定義がありません"))},
    };
    for (const auto& c : cases) {
        // The list starts with a track from an earlier file, to show that a refusal neither
        // removes it nor adds to it.
        std::vector<GpsTrack> tracks(1, GpsTrack{QStringLiteral("before"), {}});
        TrackReading reading;
        // A value unlike the default shows that the budget is given back and not merely reset. It
        // is also larger than the number of points in any row, so no row can fail for lack of
        // budget.
        reading.pointsLeft = 5000;
        const Result read = readFitBytes(c.bytes, tracks, reading);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.messageId(), msg::kWrongFileFormat) << c.name;
        if (!c.detail.isEmpty())
            EXPECT_EQ(read.detail(), c.detail) << c.name;
        else
            EXPECT_TRUE(read.detail().contains(QStringLiteral("ファイルの CRC が合いません"))) << c.name;
        ASSERT_EQ(tracks.size(), 1u) << c.name;
        EXPECT_EQ(tracks[0].name, QStringLiteral("before")) << c.name;
        EXPECT_EQ(reading.pointsLeft, 5000) << c.name;
    }
}

// The missing 10 bytes are counted to the end of the file, CRC included: 70 less the 60 that
// arrive. The end is only met while reading the third record, message 4, whereas the shortened
// buffer in the table above is refused at byte 0.
TEST(FitReader, AStreamCutShortIsRefusedInTheMessageWhereItEnds) {
    const QByteArray good = threeRecords().bytes();
    // Cut inside the third record (it starts at 14 + 15 + 2 * 13 = 55).
    test::TrickleDevice cut(good.left(60));
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const Result read = readFit(cut, tracks, reading);
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(
        read.detail(),
        atMessage(55, 4, QStringLiteral("ファイルが途中で終わっています（あと 10 バイトあるはずです）")));
    // Two whole records came before the cut, but a failed reading hands over neither its points
    // nor their cost.
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

TEST(FitReader, ThePointsBudgetIsSharedAndRefusesTheRecordPastIt) {
    // With 2 points left the third record is refused and the budget is back at 2 afterwards, not
    // at 0.
    const struct {
        qint64 left;
        bool ok;
        qint64 leftAfter;
    } cases[] = {{3, true, 0}, {2, false, 2}, {0, false, 0}};
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        reading.pointsLeft = c.left;
        const Result read = readFitBytes(threeRecords().bytes(), tracks, reading);
        EXPECT_EQ(read.ok(), c.ok) << c.left;
        EXPECT_EQ(reading.pointsLeft, c.leftAfter) << c.left;
        if (!c.ok) {
            // The position of the first record that no longer fits: with 2 left it is 14 + 15 + 26
            // = 55. Its message number adds 2, one for the definition and one because counting
            // starts at 1.
            const int record = 14 + 15 + int(c.left) * 13;
            EXPECT_EQ(
                read.detail(),
                atMessage(record, int(c.left) + 2,
                          QStringLiteral("地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）")))
                << c.left;
            EXPECT_TRUE(tracks.empty()) << c.left;
        }
    }
}

TEST(FitReader, AReadingStopsQuietlyWhenToldNotToGoOn) {
    FitWriter fit;
    fit.defineRecords(0);
    // The 600 records and their definition make 601 messages, enough to reach the second question
    // at 512 but not a third at 768.
    for (int i = 0; i < 600; ++i)
        fit.record(kT + i, kLat, kLon + i);
    int asked = 0;
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // The first question is answered with yes and the second with no, so the reading stops after
    // it has already taken in hundreds of points.
    reading.goOn = [&asked] { return ++asked < 2; };
    const Result read = readFitBytes(fit.bytes(), tracks, reading);
    EXPECT_FALSE(read.ok());
    // Message id 0 tells a stop that was asked for from a damaged file, which gives
    // kWrongFileFormat.
    EXPECT_EQ(read.messageId(), 0) << "a quiet failure";
    EXPECT_EQ(asked, 2) << "asked at the 256th and the 512th message";
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

TEST(FitReader, TrackFilesToldAsFitByContentAreReadByIt) {
    std::vector<GpsTrack> tracks;
    // Only the bytes and a track name are passed, with no file suffix, so the format has to be
    // recognised from the content.
    ASSERT_TRUE(readTrackFile(threeRecords().bytes(), QStringLiteral("ride"), tracks).ok());
    expectTracks(tracks, {{"ride", kThree}}, "readTrackFile");
}

} // namespace
} // namespace wl
