// Track files converted through gpsbabel, driven by programs of the test's own in its place: the
// arguments it is given, its GPX read as a stream into exact tracks, its failures, silence and floods
// refused with its words and nothing added, a cancel that kills it, the format names it lists asked
// once, and the message that names the package when it is missing.
#include "gps/gpsbabel_conversion.h"
#include "text/message_ids.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace wl {
namespace {

// Compared whole with the detail of the refusal, so the wording and the final newline both count.
const QString kMissing =
    QStringLiteral("gpsbabel が見つかりません。この形式を読むにはパッケージ「gpsbabel」を"
                   "インストールしてください（sudo apt install gpsbabel）\n");

// What every fake answers to "-^3": one file format that reads tracks, one that only writes.
const QByteArray kListing = "printf 'file\\trw----\\tfake\\t\\tA fake format\\tfake\\n'\n"
                            "printf 'file\\t--w---\\twriteonly\\t\\tWrites only\\twriteonly\\n'\n"
                            "printf 'option\\tfake\\tx\\tAn option\\tstring\\n'\n";

const QByteArray kTwoPoints =
    "<gpx><trk><name>Ride</name><trkseg>"
    "<trkpt lat=\"35.5\" lon=\"139.7\"><time>2024-07-20T04:15:00Z</time></trkpt>"
    "<trkpt lat=\"35.6\" lon=\"139.8\"><time>2024-07-20T04:15:01Z</time></trkpt>"
    "</trkseg></trk><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>\n";

// Each test writes a shell script with fake(), hands it to convert() as the program to run, and
// then looks at the tracks and at the files the script left in temp_, read back with written().
class GpsbabelConversion : public ::testing::Test {
protected:
    // The fakes never read the input, so its content does not matter; it has to exist as a regular
    // file. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        input_ = temp_.filePath("-track.dat"); // a name that would read as an option
        QFile file(input_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("anything");
    }
    // A program standing for gpsbabel: lists the formats, writes its arguments to args.txt and its pid
    // to pid.txt, then runs body.
    GpsbabelRun fake(const QByteArray& body, std::chrono::milliseconds stallLimit = kGpsbabelStallLimit) {
        // The counter gives each script a file of its own, so a test that loops over cases does
        // not rewrite a program that has already run.
        const QString path = temp_.filePath(QStringLiteral("gpsbabel-%1").arg(++programs_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The answer to "-^3" exits before pid.txt and args.txt are written, so those two files
        // tell of a conversion alone. listed.txt is appended to, one line for each time the list
        // is asked, so its lines can be counted; the other two are overwritten by each run.
        file.write("#!/bin/sh\nif [ \"$1\" = \"-^3\" ]; then\n" + kListing + "echo listed >> '" +
                   temp_.filePath("listed.txt").toUtf8() + "'\nexit 0\nfi\n" + "echo $$ > '" +
                   temp_.filePath("pid.txt").toUtf8() + "'\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                   temp_.filePath("args.txt").toUtf8() + "'\n" + body);
        // Closing flushes the script and must come before it is run: Linux refuses to execute a
        // file that is still open for writing.
        file.close();
        ::chmod(path.toLocal8Bit().constData(), 0755);
        return {path, stallLimit};
    }
    // A file that was never written reads as empty, which the tests take to mean that the program
    // did not get that far.
    QByteArray written(const char* name) {
        QFile file(temp_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // "fake" is the format that kListing declares readable, so the format check passes and the
    // script's body gets to run. "track" is the base name for tracks without a name of their own.
    Result convert(const GpsbabelRun& run, std::vector<GpsTrack>& tracks, TrackReading& reading) {
        return readTracksThroughGpsbabel(input_, QStringLiteral("fake"), QStringLiteral("track"), tracks,
                                         reading, run);
    }
    QTemporaryDir temp_;
    QString input_;
    int programs_ = 0;
};

// Lower-case ASCII letters, digits and underscores pass. The full-width letters catch a test that
// accepts any Unicode letter, and "gpx\n" catches a pattern ending in a plain $, which also
// matches before a final newline.
TEST(GpsbabelFormatName, OnlyPlainNamesAreFormatNames) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"garmin_fit", true}, {"gpx", true},           {"igc2", true},   {"", false},
                 {"-x", false},        {"garmin_fit,x", false}, {"GPX", false},   {"a b", false},
                 {"../gpx", false},    {"gpx\n", false},        {"ｇｐｘ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFormatName(QString::fromUtf8(c.name)), c.plain) << c.name;
}

// The list starts with a track already in it, to show that a conversion appends and leaves earlier
// tracks in place.
TEST_F(GpsbabelConversion, ItsGpxIsReadIntoTracksAndItIsGivenTheFileAsAnArgumentList) {
    const GpsbabelRun run = fake("cat <<'EOF'\n" + kTwoPoints + "EOF\n");
    std::vector<GpsTrack> tracks(1, GpsTrack{QStringLiteral("before"), {}});
    TrackReading reading;
    const Result read = convert(run, tracks, reading);
    ASSERT_TRUE(read.ok()) << read.detail().toStdString();
    // The fake echoes each argument on its own line, so this checks the order and the splitting as
    // well as the words. The final "-" sends the GPX to standard output, where it is read.
    EXPECT_EQ(written("args.txt"), "-i\nfake\n-f\n" + input_.toUtf8() + "\n-o\ngpx\n-F\n-\n");
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[1].name, QStringLiteral("Ride"));
    ASSERT_EQ(tracks[1].points.size(), 2u);
    // Compared with ==, not within a tolerance: the decimal text has to give the very double that
    // the literal gives.
    EXPECT_EQ(tracks[1].points[0].lat, 35.5);
    EXPECT_EQ(tracks[1].points[0].lon, 139.7);
    EXPECT_EQ(tracks[1].points[0].time, QDateTime(QDate(2024, 7, 20), QTime(4, 15, 0), Qt::UTC));
    EXPECT_EQ(tracks[1].points[1].lat, 35.6);
    EXPECT_EQ(tracks[1].points[1].lon, 139.8);
    EXPECT_EQ(tracks[1].points[1].time, QDateTime(QDate(2024, 7, 20), QTime(4, 15, 1), Qt::UTC));
    // Second in the GPX but numbered 1, because the number counts the unnamed tracks.
    EXPECT_EQ(tracks[2].name, QStringLiteral("track 1"));
    ASSERT_EQ(tracks[2].points.size(), 1u);
    EXPECT_EQ(tracks[2].points[0].lat, 1.0);
    EXPECT_EQ(tracks[2].points[0].lon, 2.0);
    EXPECT_FALSE(tracks[2].points[0].time.isValid());
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - 3);
}

TEST_F(GpsbabelConversion, FailuresAreRefusedWithItsWordsAndAddNothing) {
    // 2000 lines on standard error, of which the message may carry only the last four, 1996 to
    // 1999.
    const QByteArray flood = "i=0; while [ $i -lt 2000 ]; do echo \"noise line $i of what it says\" >&2; "
                             "i=$((i+1)); done\n";
    // A non-zero exit or a signal refuses the file even when the GPX before it was complete. The
    // last lines of standard error follow the reason. With exit code 0 the GPX itself can still be
    // refused: waypoints alone give no track, and a latitude of 91 is reported with its line, as
    // for a GPX file.
    const struct {
        const char* name;
        QByteArray body;
        int messageId;
        QString detail;
    } cases[] = {
        {"exit code", "echo 'fit: File CRC mismatch.' >&2\necho 'fit: File is corrupt.' >&2\nexit 3\n",
         msg::kWrongFileFormat,
         QStringLiteral(
             "gpsbabel が変換に失敗しました（終了コード 3）\nfit: File CRC mismatch.\nfit: File is "
             "corrupt.\n")},
        {"a failure after half a GPX", "printf '<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>'\nexit 1\n",
         msg::kWrongFileFormat, QStringLiteral("gpsbabel が変換に失敗しました（終了コード 1）\n")},
        {"a whole GPX, then a failure", "cat <<'EOF'\n" + kTwoPoints + "EOF\nexit 4\n", msg::kWrongFileFormat,
         QStringLiteral("gpsbabel が変換に失敗しました（終了コード 4）\n")},
        {"a signal", "kill -9 $$\n", msg::kWrongFileFormat,
         QStringLiteral("gpsbabel が変換に失敗しました（シグナル 9 で終了）\n")},
        {"no tracks", "echo '<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>'\necho 'only waypoints' >&2\n",
         msg::kWrongFileFormat,
         QStringLiteral("gpsbabel の変換結果にトラックがありません\nonly waypoints\n")},
        {"only the end of a flood of words", flood + "exit 2\n", msg::kWrongFileFormat,
         QStringLiteral(
             "gpsbabel が変換に失敗しました（終了コード 2）\nnoise line 1996 of what it says\nnoise "
             "line 1997 of what it says\nnoise line 1998 of what it says\nnoise line 1999 of what it "
             "says\n")},
        {"GPX it cannot mean",
         "echo '<gpx><trk><trkseg><trkpt lat=\"91\" lon=\"2\"/></trkseg></trk></gpx>'\n",
         msg::kWrongFileFormat,
         QStringLiteral(
             "1 行目: 緯度「91」・経度「2」が正しくありません（緯度は -90 〜 90、経度は -180 〜 180 "
             "の数です）\n")},
    };
    for (const auto& c : cases) {
        // The track already present and the budget of 10 make partial results visible: the
        // complete GPX has 3 points, so a charge that was not undone would leave 7.
        std::vector<GpsTrack> tracks(1, GpsTrack{QStringLiteral("before"), {}});
        TrackReading reading;
        reading.pointsLeft = 10;
        const Result read = convert(fake(c.body), tracks, reading);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.messageId(), c.messageId) << c.name;
        EXPECT_EQ(read.detail(), c.detail) << c.name;
        EXPECT_EQ(tracks.size(), 1u) << c.name;
        EXPECT_EQ(reading.pointsLeft, 10) << c.name;
    }
}

// Standard error with exit code 0 does not refuse the file. Its lines are joined with " / " into
// one warning that starts with the input's path, and a silent program adds no warning.
TEST_F(GpsbabelConversion, WhatASuccessfulConversionSaysBecomesAWarning) {
    const struct {
        const char* name;
        QByteArray body;
        QStringList warnings;
    } cases[] = {
        {"silent", "cat <<'EOF'\n" + kTwoPoints + "EOF\n", {}},
        {"two lines",
         "echo 'fit: File size 203 is not expected.' >&2\necho 'second' >&2\ncat <<'EOF'\n" + kTwoPoints +
             "EOF\n",
         {input_ + QStringLiteral(": gpsbabel の警告: fit: File size 203 is not expected. / second")}},
    };
    for (const auto& c : cases) {
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        ASSERT_TRUE(convert(fake(c.body), tracks, reading).ok()) << c.name;
        EXPECT_EQ(tracks.size(), 2u) << c.name;
        EXPECT_EQ(reading.warnings, c.warnings) << c.name;
    }
}

TEST_F(GpsbabelConversion, TheBudgetOfPointsIsTheReadingsOwn) {
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // One point fewer than the GPX holds, so the third, in the second track, goes over. The first
    // track was complete by then and must not be added either.
    reading.pointsLeft = 2;
    const Result read = convert(fake("cat <<'EOF'\n" + kTwoPoints + "EOF\n"), tracks, reading);
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(read.detail(),
              QStringLiteral("1 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n"));
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(reading.pointsLeft, 2);
}

// Signal 0 sends nothing and only asks whether the process exists. An empty pid counts as not
// gone, because it means that no conversion started; as a number it would be 0, which addresses
// the test's own process group. A killed child that has not been waited for still exists to
// kill(), so true also means that it was reaped.
bool gone(const QByteArray& pid) {
    return !pid.trimmed().isEmpty() && ::kill(pid.trimmed().toInt(), 0) != 0;
}

TEST_F(GpsbabelConversion, AProgramThatStallsIsStoppedAtTheLimit) {
    // Writes half a GPX, then nothing and works no more: the stall limit of the run (a seam) ends it.
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // exec replaces the shell, so the pid in pid.txt is that of the sleep itself and gone() checks
    // the process that would linger. The limit of 100 ms appears in the message as 0.1 seconds.
    const Result read = convert(fake("printf '<gpx><trk>'\nexec sleep 600\n", std::chrono::milliseconds(100)),
                                tracks, reading);
    // A stall says nothing about the file's content, so the id is kOpenFailed and not
    // kWrongFileFormat.
    EXPECT_EQ(read.messageId(), msg::kOpenFailed);
    EXPECT_EQ(read.detail(),
              QStringLiteral("gpsbabel が 0.1 秒のあいだ何も進めなかったため、変換をやめました\n"));
    EXPECT_TRUE(tracks.empty());
    EXPECT_TRUE(gone(written("pid.txt"))) << "the program was killed";
}

TEST_F(GpsbabelConversion, ACancelKillsTheProgramAndFailsQuietly) {
    // goOn answers false only from the third question on and once pid.txt has content. Without the
    // second condition the cancel could land before the program runs, and gone() would have no pid
    // to look for.
    int asked = 0;
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // Asked while the format is checked and then while the conversion is waited for.
    reading.goOn = [&] { return ++asked < 3 || written("pid.txt").isEmpty(); };
    // Runs with the usual stall limit, so the program's end has to come from the cancel.
    const Result read = convert(fake("printf '<gpx><trk>'\nexec sleep 600\n"), tracks, reading);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.messageId(), 0) << "a quiet failure";
    EXPECT_TRUE(tracks.empty());
    EXPECT_TRUE(gone(written("pid.txt"))) << "the program was killed";
}

// A name must be a plain one and be listed as a format that reads tracks. "writeonly" is listed
// without the read flag, "x" appears only in an option line, which declares no format, and "-^3"
// is refused for its form, with a message of its own.
TEST_F(GpsbabelConversion, FormatsAreCheckedAgainstTheListAskedOncePerProgram) {
    const GpsbabelRun run = fake("exit 0\n");
    const struct {
        const char* name;
        int messageId; // 0: accepted
        QString detail;
    } cases[] = {
        {"fake", 0, {}},
        {"writeonly", msg::kUnsupportedFileType,
         QStringLiteral(
             "gpsbabel は形式「writeonly」を読めません（読める形式は gpsbabel -^3 で一覧できます）\n")},
        {"x", msg::kUnsupportedFileType,
         QStringLiteral("gpsbabel は形式「x」を読めません（読める形式は gpsbabel -^3 で一覧できます）\n")},
        {"-^3", msg::kUnsupportedFileType,
         QStringLiteral("形式の名前「-^3」は使えません（英小文字・数字・_ だけの名前です）\n")},
        {"fake", 0, {}},
    };
    // "fake" comes first and last, so it is accepted both when the list is fresh and when it is
    // already known.
    for (const auto& c : cases) {
        const Result checked = checkGpsbabelFormat(QString::fromUtf8(c.name), run);
        EXPECT_EQ(checked.ok(), c.messageId == 0) << c.name;
        EXPECT_EQ(checked.messageId(), c.messageId) << c.name;
        EXPECT_EQ(checked.detail(), c.detail) << c.name;
    }
    // Five checks, one line: the answers after the first listing come from what was remembered.
    EXPECT_EQ(written("listed.txt"), "listed\n") << "the list asked once";
}

TEST_F(GpsbabelConversion, WithoutTheProgramTheMessageNamesThePackage) {
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // A path inside the temporary directory that was never created, so the outcome does not depend
    // on whether gpsbabel is installed.
    const Result read = convert({temp_.filePath("no-such-gpsbabel"), kGpsbabelStallLimit}, tracks, reading);
    EXPECT_EQ(read.messageId(), msg::kOpenFailed);
    EXPECT_EQ(read.detail(), kMissing);
}

TEST_F(GpsbabelConversion, OnlyARegularFileIsHandedToIt) {
    // A named pipe without a writer: a plain open for reading would block on it, so it has to be
    // refused by its type first.
    const QString fifo = temp_.filePath("fifo.fit");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const Result read = readTracksThroughGpsbabel(fifo, QStringLiteral("fake"), QStringLiteral("f"), tracks,
                                                  reading, fake("exit 0\n"));
    EXPECT_EQ(read.messageId(), msg::kOpenFailed);
    // Only a conversion writes args.txt, so its absence shows that none was started; a request for
    // the format list would not show here.
    EXPECT_TRUE(written("args.txt").isEmpty()) << "the program was not started";
}

} // namespace
} // namespace wl
