// The NMEA 0183 reader: RMC and GGA fixes of any talker, checksums checked where written, void fixes
// and other sentences passed over, the bad lines counted in one warning, a GGA dated by the RMC
// before it (or the first one after it) and across midnight, the sentences of one instant one point,
// times in UTC whatever zone naive times are read in; files without fixes or without a date refused.
#include "gps/track_format.h"
#include "line_track_expect.h"
#include "nmea_sentences.h"

namespace wl {
namespace {

using test::expectRefused;
using test::expectTrackPoints;
using test::nmeaSentence;
using test::readTrackBytes;
using test::utcTime;

// The other tests build most of their input with nmeaSentence, so the helper is first held to a
// sentence written out in full. The checksum is the exclusive or of the characters between $ and
// *, here 6A, followed by CR LF. Were the helper wrong, good sentences would count as bad lines
// below.
TEST(NmeaReader, TheTestsChecksumsAreTheProtocols) {
    EXPECT_EQ(nmeaSentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
}

// Joins bodies given without $, checksum or line end, since nmeaSentence adds all three. A line
// that needs a wrong, missing or lower-case checksum is therefore written out as a literal beside
// the call.
QByteArray sentences(std::initializer_list<QByteArray> bodies) {
    QByteArray all;
    for (const QByteArray& body : bodies)
        all += nmeaSentence(body);
    return all;
}

// NMEA packs degrees and minutes together: 4807.038 is 48 degrees and 7.038 minutes, about
// 48.1173, and 01131.000 is 11 degrees and 31 minutes, about 11.5167. Expected points negate these
// for S and W.
const double kLat = 48 + 7.038 / 60, kLon = 11 + 31.0 / 60;

// Dates are followed through the midnight case: after the RMC of 31 December at 23:59:59, the GGA
// of 23:59:58 is one second back and keeps the day. 00:00:00 is nearly a day back, so it becomes 1
// January; 13:00:00 stays there, and 00:00:01, about 13 hours back, becomes 2 January, which the
// closing RMC confirms. In the gap case the GGA of 08:00:00 shares its instant with the RMC after
// it, so it takes 15 January from that RMC.
TEST(NmeaReader, FixesOfRmcAndGgaFromAnyTalkerBecomeOnePointAnInstant) {
    const struct {
        const char* what;
        // One whole log per case. GGA qualities 1, 2, 4, 5 and 6 give a point here, while 0, 7 and
        // 8 give none.
        QByteArray bytes;
        // In the order of the file, not sorted by time: 23:59:59 stands before 23:59:58 in the
        // midnight case.
        std::vector<TrackPoint> points;
    } cases[] = {
        {"an epoch's GGA, GSA, GSV and RMC are one point; other talkers; a GGA between RMCs",
         sentences({"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                    "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
                    "GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39",
                    "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                    "GNGGA,123520.5,4807.0381,N,01131.0002,W,2,08,0.9,545.4,M,46.9,M,,",
                    "GLGGA,123521,4807.038,S,01131.000,E,4,08,0.9,545.4,M,46.9,M,,",
                    "GARMC,123522.25,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A",
                    "BDGGA,123523.125,4807.038,N,01131.000,E,5,08,0.9,545.4,M,46.9,M,,",
                    "GBRMC,123524,A,0000.000,S,00000.000,W,022.4,084.4,240394,,"}),
         {{kLat, kLon, utcTime(1994, 3, 23, 12, 35, 19)},
          {48 + 7.0381 / 60, -(11 + 31.0002 / 60), utcTime(1994, 3, 23, 12, 35, 20, 500)},
          {-kLat, kLon, utcTime(1994, 3, 23, 12, 35, 21)},
          {kLat, kLon, utcTime(1994, 3, 23, 12, 35, 22, 250)},
          {kLat, kLon, utcTime(1994, 3, 23, 12, 35, 23, 125)},
          {0, 0, utcTime(1994, 3, 24, 12, 35, 24)}}},
        {"void fixes, simulated and typed-in ones, proprietary sentences and no checksum",
         sentences(
             {"GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
              "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,N",
              "GPGGA,123520,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,", "GPGGA,123520,,,,,,,,,,,,,",
              "GPGGA,123521,4807.038,N,01131.000,E,7,08,0.9,545.4,M,46.9,M,,",
              "GPGGA,123522,4807.038,N,01131.000,E,8,08,0.9,545.4,M,46.9,M,,",
              "PGRMC,123523,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "GPRMC,,V,,,,,,,,,,N"}) +
             "$GPRMC,123524,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W\n"
             "$GPGGA,123525,4807.038,N,01131.000,E,6,08,0.9,545.4,M,46.9,M,,*4f\n",
         {{kLat, kLon, utcTime(1994, 3, 23, 12, 35, 24)}, {kLat, kLon, utcTime(1994, 3, 23, 12, 35, 25)}}},
        {"GGAs over midnight take the next day; one a moment late does not; CR ends",
         QByteArray(sentences({"GPRMC,235959,A,4807.038,N,01131.000,E,,,311299,,",
                               "GPGGA,235958,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                               "GPGGA,000000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                               "GPGGA,130000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                               "GPGGA,000001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                               "GPRMC,000002,A,4807.038,N,01131.000,E,,,020100,,"}))
             .replace("\r\n", "\r"),
         {{kLat, kLon, utcTime(1999, 12, 31, 23, 59, 59)},
          {kLat, kLon, utcTime(1999, 12, 31, 23, 59, 58)},
          {kLat, kLon, utcTime(2000, 1, 1, 0, 0, 0)},
          {kLat, kLon, utcTime(2000, 1, 1, 13, 0, 0)},
          {kLat, kLon, utcTime(2000, 1, 2, 0, 0, 1)},
          {kLat, kLon, utcTime(2000, 1, 2, 0, 0, 2)}}},
        {"GGAs before the first RMC take its date, the day before when they were before midnight",
         sentences({"GPGGA,235959,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                    "GPGGA,000000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                    "GPRMC,000000,A,4807.038,N,01131.000,E,,,010124,,",
                    "GPGGA,000001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"}),
         {{kLat, kLon, utcTime(2023, 12, 31, 23, 59, 59)},
          {kLat, kLon, utcTime(2024, 1, 1, 0, 0, 0)},
          {kLat, kLon, utcTime(2024, 1, 1, 0, 0, 1)}}},
        {"after a gap of days the GGA of an instant takes its RMC's date, not the guessed one",
         sentences({"GPRMC,120000,A,4807.038,N,01131.000,E,,,010124,,",
                    "GPGGA,080000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                    "GPRMC,080000,A,4807.038,N,01131.000,E,,,150124,,",
                    "GPGGA,080001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"}),
         {{kLat, kLon, utcTime(2024, 1, 1, 12, 0, 0)},
          {kLat, kLon, utcTime(2024, 1, 15, 8, 0, 0)},
          {kLat, kLon, utcTime(2024, 1, 15, 8, 0, 1)}}},
        {"the edges of the globe",
         sentences({"GPRMC,120000,A,9000.0000,N,18000.0000,W,,,150722,,",
                    "GPRMC,120001,A,0000.0001,S,00000.0001,E,,,150722,,"}),
         {{90, -180, utcTime(2022, 7, 15, 12, 0, 0)},
          {-(0.0001 / 60), 0.0001 / 60, utcTime(2022, 7, 15, 12, 0, 1)}}},
    };
    // A failed ASSERT leaves the whole test, so later cases do not run; the text in what tells
    // which case stopped it.
    for (const auto& c : cases) {
        // The format is recognised from the bytes alone, with no file name to help, including logs
        // with bare CR line ends.
        ASSERT_EQ(trackFormatOf(c.bytes), TrackFormat::Nmea) << c.what;
        std::vector<GpsTrack> tracks;
        // Made anew for each case, because reading lowers pointsLeft and adds to warnings; a
        // shared one would carry both into the next case.
        TrackReading reading;
        // NMEA times are UTC by the protocol: the zone of naive input times does not apply.
        reading.inputZone = QTimeZone("Asia/Tokyo");
        // The last argument comes back as the track's name here and as the prefix of the warning
        // in the bad lines test.
        const Result read = readTrackBytes(c.bytes, tracks, reading, QStringLiteral("log"));
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        EXPECT_EQ(tracks[0].name, QStringLiteral("log")) << c.what;
        expectTrackPoints(tracks[0], c.points, c.what);
        // The budget falls by the points kept, not by the sentences read: the first case has nine
        // sentences but takes six from it. The cast keeps the subtraction signed.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - qint64(c.points.size())) << c.what;
        // Void fixes and sentences of other kinds must leave no warning, unlike damaged lines;
        // this is what separates quality 7 or 8 here from quality 9 in the next test.
        EXPECT_TRUE(reading.warnings.isEmpty()) << c.what << ": " << reading.warnings.join('|').toStdString();
    }
}

// Sixteen lines are bad: four literals with a broken checksum or noise, and twelve with a valid
// checksum but an unusable field, such as day 32, minute 60, a latitude past 90, a letter O among
// digits or a missing hemisphere. The empty line and the line of spaces near the end are not
// counted, so adding a bad line here means raising the number in the expected warning.
TEST(NmeaReader, BadLinesAreSkippedAndCountedInOneWarningNamingTheFile) {
    // Used at both ends of the log. Both copies have the same instant, so one point is expected,
    // not two.
    const QByteArray good = nmeaSentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    const QByteArray bytes =
        good +
        // A wrong checksum, one cut off, one of three digits, noise on the line.
        "$GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n"
        "$GPRMC,123521,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6\r\n"
        "$GPRMC,123522,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A0\r\n"
        "\x01\x02garbage\r\n" +
        // Checksums right, fields wrong.
        sentences({"GPRMC,123523,A,4807.038,N,01131.000,E,022.4,084.4,320394,003.1,W",
                   "GPRMC,123524,A,4807.038,N,01131.000,E,022.4,084.4",
                   "GPRMC,126000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPRMC,123525,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPRMC,123526,A,9000.001,N,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPRMC,123527,A,4807.038,X,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPRMC,123528,A,48O7.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPRMC,123529.x,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                   "GPGGA,123530,4807.038,N,18000.001,E,1,08,0.9,545.4,M,46.9,M,,",
                   "GPGGA,123531,4807.038,N,01131.000,E,9,08,0.9,545.4,M,46.9,M,,", "GPGGA,123532,4807.038,N",
                   "GPGGA,123533,4807.038,,01131.000,E,1,08,,,,,,,"}) +
        "\r\n   \r\n" + good;
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const Result read = readTrackBytes(bytes, tracks, reading, QStringLiteral("log"));
    // Bad lines alone do not fail the reading as long as a valid fix remains; the refusals below
    // cover a log with none.
    ASSERT_TRUE(read.ok()) << read.fullText().toStdString();
    ASSERT_EQ(tracks.size(), 1u);
    expectTrackPoints(tracks[0], {{kLat, kLon, utcTime(1994, 3, 23, 12, 35, 19)}}, "bad lines");
    // Comparing the whole list also proves that there is a single warning, with the count inside
    // it, rather than one for each line.
    EXPECT_EQ(
        reading.warnings,
        QStringList{QStringLiteral(
            "log: 読めない行 16 行を読み飛ばしました（チェックサムの誤り、壊れた文、NMEA の文でない行）")});
}

// A valid GGA without any RMC has a time but no day, so it gets its own message. A void RMC does
// carry a date, yet without a position the log is refused for having no fix, just as when its only
// sentence fails its checksum.
TEST(NmeaReader, FilesWithoutAFixOrWithoutADateAreRefused) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
    } cases[] = {
        {"GGA only", sentences({"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"}),
         QStringLiteral(
             "NMEA に日付がありません（日付を持つ RMC 文がなく、GGA の時刻だけでは日が決まりません）")},
        {"void fixes only",
         sentences({"GPRMC,123519,V,,,,,,,230394,,", "GPGGA,123519,,,,,0,00,,,M,,M,,", "GPGSV,1,1,00"}),
         QStringLiteral("NMEA に有効な測位（RMC・GGA）がありません")},
        {"bad lines only", "$GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00\n",
         QStringLiteral("NMEA に有効な測位（RMC・GGA）がありません")},
        {"a line too long", "$GPGSV,1\n" + QByteArray(70000, 'x') + "\n",
         QStringLiteral("2 行目が長すぎます（65536 バイトまで）")},
    };
    for (const auto& c : cases) {
        // Each log must still be taken for NMEA, so that the refusal comes from reading it and not
        // from an unknown format. This is why the overlong line follows a short GSV sentence.
        ASSERT_EQ(trackFormatOf(c.bytes), TrackFormat::Nmea) << c.what;
        expectRefused(c.bytes, c.detail, c.what);
    }
}

} // namespace
} // namespace wl
