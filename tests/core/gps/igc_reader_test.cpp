// The IGC reader: B records dated by HFDTE in both its forms, read to the thousandth of a minute,
// across midnight, finer where the I record's extensions say so; the track named after the pilot
// and the glider; V records; the records that hold nothing for a replay passed over; malformed files
// refused with the line.
#include "gps/track_format.h"
#include "line_track_expect.h"

namespace wl {
namespace {

using test::expectRefused;
using test::expectTrackPoints;
using test::readTrackBytes;
using test::utcTime;

// A flight with every kind of record a recorder writes: the extensions of the I record (fix
// accuracy, satellites, engine noise) after the fixed part of each B record, a K record declared by
// J, tasks, events, security.
const QByteArray kFlight = "AXCT7d3c0a61e5f2a09\r\n"
                           "HFDTE150722\r\n"
                           "HFFXA035\r\n"
                           "HFPLTPILOTINCHARGE:Jane Doe\r\n"
                           "HFGTYGLIDERTYPE:ASG 29\r\n"
                           "HFGIDGLIDERID:D-KXYZ\r\n"
                           "I033638FXA3940SIU4143ENL\r\n"
                           "J010812HDT\r\n"
                           "C150722095913000000000001\r\n"
                           "C5206343N00006198WTakeoff\r\n"
                           "LXCTsomething the recorder says\r\n"
                           "B1101355206343N00006198WA0058700558035090023\r\n"
                           "E110140PEV\r\n"
                           "F1101400412\r\n"
                           "K110140090\r\n"
                           "B1101405206350S17959999EV-001200561035090023\r\n"
                           "B1101459000000N18000000WA0000100002\r\n"
                           "GREJNGJERJKNJKRE31895478537H43982FJN9248F942389T433T\r\n"
                           "GJNJK2489IERGNV3089IVJE9GO398535J3894N358954983O0934\r\n";

// The fixed part of a B record is 35 characters: the letter, six digits of time, eight characters
// of latitude, nine of longitude, the validity letter and two altitudes of five digits each.
// Degrees and minutes run together without a point, so 5206343N is 52 degrees and 06.343 minutes,
// which is why the expected values are written as 52 + 6343 / 60000. South and west turn the sign.
TEST(IgcReader, BRecordsAreReadToTheThousandthOfAMinuteAndTheRestIsPassedOver) {
    // Only the bytes are given here, so the format has to be told from the content and not from a
    // file name.
    ASSERT_EQ(trackFormatOf(kFlight), TrackFormat::Igc);
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // IGC times are UTC by the format: the zone of naive input times does not apply.
    reading.inputZone = QTimeZone("Asia/Tokyo");
    const Result read = readTrackBytes(kFlight, tracks, reading);
    ASSERT_TRUE(read.ok()) << read.fullText().toStdString();
    // An ASSERT ends the test at once, which keeps tracks[0] below from being touched when the
    // reader added nothing.
    ASSERT_EQ(tracks.size(), 1u);
    // The name is put together from three H records: the pilot first, then the glider's type and
    // its registration in brackets.
    EXPECT_EQ(tracks[0].name.toStdString(), "Jane Doe (ASG 29 D-KXYZ)");
    expectTrackPoints(tracks[0],
                      {{52 + 6343 / 60000.0, -(6198 / 60000.0), utcTime(2022, 7, 15, 11, 1, 35)},
                       // V: a 2D fix still places the glider on the map.
                       {-(52 + 6350 / 60000.0), 179 + 59999 / 60000.0, utcTime(2022, 7, 15, 11, 1, 40)},
                       {90, -180, utcTime(2022, 7, 15, 11, 1, 45)}},
                      "flight");
    // Each point kept is taken off the budget in the reading; the passed-over records cost
    // nothing.
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - 3);
    EXPECT_TRUE(reading.warnings.isEmpty());
}

// LAD and LOD carry further decimals of the minutes, TDS tenths (and finer) of the second; a
// record too short to hold them has the fixed part's precision.
TEST(IgcReader, ExtensionsThatMakeAFixFinerAreRead) {
    const struct {
        const char* what;
        // In the first case column 36 is LAD, 37 is LOD, 38 is TDS and 39 to 41 are FXA, so the
        // tail 573035 reads as 5, 7, 3 and 035. In the second, the tail 34129875 is cut as 341 for
        // the longitude, 29 for the latitude and 875 for the second: the declared columns decide,
        // not a fixed order of the codes.
        QByteArray bytes;
        // Further decimals are appended to the minutes, so the divisor grows by ten for each
        // digit: 06.343 with a 5 behind it is 63435 / 600000. The digits of TDS are a fraction of
        // the second, so 3 means 300 ms and 875 means 875 ms.
        std::vector<TrackPoint> points;
    } cases[] = {
        {"one decimal more, tenths of a second, the fix accuracy after them",
         "AXXX\nHFDTE150722\nI043636LAD3737LOD3838TDS3941FXA\n"
         "B1101355206343N00006198WA0058700558573035\nB1101365206343N00006198WA0058700558\n",
         {{52 + 63435 / 600000.0, -(61987 / 600000.0), utcTime(2022, 7, 15, 11, 1, 35, 300)},
          {52 + 6343 / 60000.0, -(6198 / 60000.0), utcTime(2022, 7, 15, 11, 1, 36)}}},
        {"three decimals more of longitude, two of latitude, in the other order, and milliseconds",
         "AXXX\nHFDTE150722\nI033638LOD3940LAD4143TDS\nB1101355206343S00006198EA005870055834129875\n",
         {{-(52 + 634329 / 6000000.0), 6198341 / 60000000.0, utcTime(2022, 7, 15, 11, 1, 35, 875)}}},
        {"extensions of no bearing on the fix, and an I record of none",
         "AXXX\nHFDTE150722\nI00\nB1101355206343N00006198WA0058700558xyz\n",
         {{52 + 6343 / 60000.0, -(6198 / 60000.0), utcTime(2022, 7, 15, 11, 1, 35)}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        // The case's own text goes along so that a failure tells which row of the table it came
        // from.
        expectTrackPoints(tracks[0], c.points, c.what);
    }
}

// A B record has a time of day but no date. The day comes from the last HFDTE record and moves on
// by one when a fix is earlier than the fix before it. Two-digit years are read in the right
// century: 99 is 1999 and 24 is 2024.
TEST(IgcReader, TheDateInBothFormsAndAFlightOverMidnight) {
    const struct {
        const char* what;
        // The rows differ in their line ends as well, LF in some and a lone CR in another, since
        // both have to split the file into the same records.
        QByteArray bytes;
        // In the second row 23:00 is followed by 23:00, 01:00 and 00:00. Equal times stay on 28
        // February, 01:00 moves to the 29th of that leap year, and 00:00 moves to 1 March. In the
        // third, 08:00 comes after 12:00 but also after a new date record, so it is 5 January as
        // written and not the 6th.
        std::vector<TrackPoint> points;
    } cases[] = {
        {"the 2016 form with a flight number, LF ends",
         "AXXX\nHFDTEDATE:311299,"
         "01\nB2359590100000N00100000EA0000000000\nB0000000100000N00100000EA0000000000\n",
         {{1, 1, utcTime(1999, 12, 31, 23, 59, 59)}, {1, 1, utcTime(2000, 1, 1, 0, 0, 0)}}},
        {"the same time twice is the same day, an earlier one the next; CR ends",
         "AXXX\rHFDTE280224\rB2300000100000N00100000EA0000000000\rB2300000100000N00100000EA0000000000\r"
         "B0100000100000N00100000EA0000000000\rB0000000100000N00100000EA0000000000\r",
         {{1, 1, utcTime(2024, 2, 28, 23, 0, 0)},
          {1, 1, utcTime(2024, 2, 28, 23, 0, 0)},
          {1, 1, utcTime(2024, 2, 29, 1, 0, 0)},
          {1, 1, utcTime(2024, 3, 1, 0, 0, 0)}}},
        {"a second date record starts its own day",
         "AXXX\nHFDTE:010124\nB1200000100000N00100000EA0000000000\nHFDTE050124\n"
         "B0800000100000N00100000EA0000000000\n",
         {{1, 1, utcTime(2024, 1, 1, 12, 0, 0)}, {1, 1, utcTime(2024, 1, 5, 8, 0, 0)}}},
        {"blank lines and trailing spaces",
         "AXXX\n\nHFDTE150722  \n  \nB1101355206343N00006198WA0058700558   \n",
         {{52 + 6343 / 60000.0, -(6198 / 60000.0), utcTime(2022, 7, 15, 11, 1, 35)}}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(c.bytes, tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        // A new day or a second date record does not start a new track; the file stays one flight.
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        expectTrackPoints(tracks[0], c.points, c.what);
    }
}

// Runs of spaces in a name are reduced to one, and a part that is empty or says NIL, NKN or
// Unknown counts as missing. With no part left the name handed in with the file is used.
TEST(IgcReader, TheTrackIsNamedAfterThePilotAndTheGliderElseTheFile) {
    const struct {
        QByteArray headers;
        // Null marks the one row whose expected name is built below instead of being spelled out
        // here.
        const char* name;
    } cases[] = {
        {"HFPLTPILOTINCHARGE:Jane Doe\nHFGTYGLIDERTYPE:ASG 29\nHFGIDGLIDERID:D-KXYZ\n",
         "Jane Doe (ASG 29 D-KXYZ)"},
        {"HFPLTPILOT:  Jane   Doe \nHFGIDGLIDERID:D-KXYZ\n", "Jane Doe (D-KXYZ)"},
        {"HFPLTPILOT:Jane Doe\n", "Jane Doe"},
        {"HFGTYGLIDERTYPE:Discus 2\nHFGIDGLIDERID:NKN\n", "Discus 2"},
        {"HOPLTPILOT:Second\nHFPLTPILOT:First\n", "Second"}, // the first one written
        {"HFPLTPILOT:J\xC3\xB6rg\n", "J\xC3\xB6rg"},         // UTF-8
        {"HFPLTPILOT:J\xF6rg\n", "J\xC3\xB6rg"},             // Latin-1, as older recorders write
        {"HFPLTPILOT:" + QByteArray(300, 'p') + "\n", nullptr},
        // What gpsbabel writes, and the words recorders use for "not known".
        {"HFPLTPILOT:Unknown\nHFGTYGLIDERTYPE:NIL\nHFGIDGLIDERID:\n", "flight-42"},
        {"HFPLTPILOT\n", "flight-42"},
        {"", "flight-42"},
    };
    for (const auto& c : cases) {
        // The single fix at the end is needed because a file without any is refused, whatever its
        // headers say.
        const QByteArray bytes = "AXXX\nHFDTE150722\n" + c.headers + "B1101355206343N00006198WA0058700558\n";
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(bytes, tracks, reading, QStringLiteral("flight-42"));
        ASSERT_TRUE(read.ok()) << c.headers.constData() << read.fullText().toStdString();
        ASSERT_EQ(tracks.size(), 1u);
        // A pilot's name of 300 letters is cut to 256. The other names are compared as UTF-8, so
        // the Latin-1 spelling has to come out equal to the UTF-8 one.
        const QString expected = c.name ? QString::fromUtf8(c.name) : QString(256, QLatin1Char('p'));
        EXPECT_EQ(tracks[0].name.toStdString(), expected.toStdString()) << c.headers.constData();
    }
}

// A V record with a position is kept (a 2D fix is as good as any for the map); one without any
// (all zeros, as recorders write it before the first fix) is left out and counted.
TEST(IgcReader, RecordsWithoutAnyPositionAreLeftOutWithAWarning) {
    // The last record has the same zeros as the first two but is marked A, a valid fix. It has to
    // stay as a real point at 0, 0: zeros alone are no reason to leave a record out.
    const QByteArray bytes = "AXXX\nHFDTE150722\n"
                             "B1100000000000N00000000EV0000000000\n"
                             "B1100010000000N00000000EV0000000000\n"
                             "B1100020100000N00100000EV0000000000\n"
                             "B1100030000000N00000000EA0000000000\n";
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    ASSERT_TRUE(readTrackBytes(bytes, tracks, reading).ok());
    ASSERT_EQ(tracks.size(), 1u);
    expectTrackPoints(tracks[0],
                      {{1, 1, utcTime(2022, 7, 15, 11, 0, 2)}, {0, 0, utcTime(2022, 7, 15, 11, 0, 3)}},
                      "V records");
    // One warning sums up both records instead of one for each. It begins with f, the name the
    // file goes by here because the test passes none.
    EXPECT_EQ(reading.warnings, QStringList{QStringLiteral("f: 位置のない B レコード 2 件を除きました")});
    // The two records left out are not charged to the budget.
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - 2);
}

// The limits are tried just past the last good value: 9000001N is 90 degrees and 00.001 minutes,
// and 5260000N has 60 whole minutes. The values exactly on the limit are accepted in the first
// test.
TEST(IgcReader, MalformedFilesAreRefusedWithTheLineAtFault) {
    const QByteArray head = "AXXX\nHFDTE150722\n";
    auto withFix = [&head](const QByteArray& fix) {
        return head + "B1101355206343N00006198WA0058700558\n" + fix + "\n";
    };
    // The expected detail quotes the record in full, which holds for those of up to 40 characters.
    // The row with 50 extra zeros spells out its own text, cut after 40 characters and closed with
    // an ellipsis.
    auto bad = [](int line, const char* record) {
        return QStringLiteral("%1 行目: B レコード「%2」が読めません").arg(line).arg(QLatin1String(record));
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString detail;
    } cases[] = {
        {"a fix before the date", "AXXX\nB1101355206343N00006198WA0058700558\nHFDTE150722\n",
         QStringLiteral("2 行目: 日付（HFDTE）より前に地点（B レコード）があります")},
        {"a date that is none", "AXXX\nHFDTE320722\nB1101355206343N00006198WA0058700558\n",
         QStringLiteral("2 行目: 日付「HFDTE320722」が読めません")},
        {"a date cut short", "AXXX\nHFDTEDATE:1507\nB1101355206343N00006198WA0058700558\n",
         QStringLiteral("2 行目: 日付「HFDTEDATE:1507」が読めません")},
        {"a date with more digits", "AXXX\nHFDTE1507221\nB1101355206343N00006198WA0058700558\n",
         QStringLiteral("2 行目: 日付「HFDTE1507221」が読めません")},
        {"cut short", withFix("B1101365206343N00006198WA005870055"),
         bad(4, "B1101365206343N00006198WA005870055")},
        {"hour 24", withFix("B2401365206343N00006198WA0058700558"),
         bad(4, "B2401365206343N00006198WA0058700558")},
        {"second 60", withFix("B1101605206343N00006198WA0058700558"),
         bad(4, "B1101605206343N00006198WA0058700558")},
        {"minutes of latitude 60", withFix("B1101365260000N00006198WA0058700558"),
         bad(4, "B1101365260000N00006198WA0058700558")},
        {"latitude over 90", withFix("B1101369000001N00006198WA0058700558"),
         bad(4, "B1101369000001N00006198WA0058700558")},
        {"longitude over 180", withFix("B1101365206343N18000001WA0058700558"),
         bad(4, "B1101365206343N18000001WA0058700558")},
        {"no hemisphere", withFix("B1101365206343X00006198WA0058700558"),
         bad(4, "B1101365206343X00006198WA0058700558")},
        {"east for west's place", withFix("B1101365206343N00006198NA0058700558"),
         bad(4, "B1101365206343N00006198NA0058700558")},
        {"validity neither A nor V", withFix("B1101365206343N00006198WX0058700558"),
         bad(4, "B1101365206343N00006198WX0058700558")},
        {"a letter in the altitude", withFix("B1101365206343N00006198WA00587005x8"),
         bad(4, "B1101365206343N00006198WA00587005x8")},
        {"a space in the time", withFix("B11 1365206343N00006198WA0058700558"),
         bad(4, "B11 1365206343N00006198WA0058700558")},
        {"a long record is quoted short",
         withFix("B11013652063X3N00006198WA0058700558" + QByteArray(50, '0')),
         QStringLiteral("4 行目: B レコード「B11013652063X3N00006198WA005870055800000…」が読めません")},
        {"an I record cut short", head + "I023636LAD37\nB1101355206343N00006198WA0058700558\n",
         QStringLiteral("3 行目: 拡張の宣言（I レコード）「I023636LAD37」が読めません")},
        {"an extension in the fixed part", head + "I013036LAD\n",
         QStringLiteral("3 行目: 拡張の宣言（I レコード）「I013036LAD」が読めません")},
        {"an extension ending before it starts", head + "I013736LAD\n",
         QStringLiteral("3 行目: 拡張の宣言（I レコード）「I013736LAD」が読めません")},
        {"a letter in the further decimals", head + "I013636LAD\nB1101355206343N00006198WA0058700558x\n",
         bad(4, "B1101355206343N00006198WA0058700558x")},
        {"no fix at all", head + "LXXXnothing\n", QStringLiteral("IGC に地点（B レコード）がありません")},
        {"a line too long", head + QByteArray(70000, 'L') + "\n",
         QStringLiteral("3 行目が長すぎます（65536 バイトまで）")},
    };
    for (const auto& c : cases) {
        // Each file must still be recognised as IGC, so that the refusal comes from the IGC reader
        // and not from a format nobody knows.
        ASSERT_EQ(trackFormatOf(c.bytes), TrackFormat::Igc) << c.what;
        expectRefused(c.bytes, c.detail, c.what);
    }
}

} // namespace
} // namespace wl
