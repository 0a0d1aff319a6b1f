// Real activities as FIT files: the GPX that gpsbabel made from Garmin and Wahoo FIT logs, written
// back to FIT by gpsbabel at test time, read by our FIT reader and through gpsbabel, and compared
// with the GPX point by point: every point kept in order, its position to FIT's precision (a
// semicircle, 180 / 2^31 degrees) and its time to the second, the segments joined as GPX's are.
#include "gps/gpsbabel_conversion.h"
#include "gps/track_file_reader.h"
#include "process/child_program.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

constexpr double kSemicircle = 180.0 / 2147483648.0;

const char* const kFitLogs[] = {
    "gpsbabel/garmin-edge-800-output.gpx", "gpsbabel/garmin-oregon-700-output.gpx",
    "gpsbabel/garmin-forerunner-10-output.gpx", "gpsbabel/wahoo-element-bolt.gpx"};

Result readFile(const QString& path, std::vector<GpsTrack>& tracks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(0, path);
    TrackReading reading;
    return readTrackFile(file, QFileInfo(path).completeBaseName(), tracks, reading);
}

// The GPX as gpsbabel's FIT writer makes it, named as the log it came from.
bool writeFit(const QString& gpx, const QString& fit) {
    QProcess gpsbabel;
    gpsbabel.start(findProgram(QStringLiteral("gpsbabel")),
                   {"-i", "gpx", "-f", gpx, "-o", "garmin_fit", "-F", fit});
    return gpsbabel.waitForFinished(60000) && gpsbabel.exitStatus() == QProcess::NormalExit &&
           gpsbabel.exitCode() == 0;
}

// Every point of the one track, in order: the same position within a semicircle and the same time
// within a second.
void expectSamePoints(const GpsTrack& read, const GpsTrack& gpx, const std::string& where) {
    ASSERT_EQ(read.points.size(), gpx.points.size()) << where;
    for (std::size_t i = 0; i < gpx.points.size(); ++i) {
        const TrackPoint& p = read.points[i];
        const TrackPoint& e = gpx.points[i];
        ASSERT_NEAR(p.lat, e.lat, kSemicircle) << where << " point " << i;
        ASSERT_NEAR(p.lon, e.lon, kSemicircle) << where << " point " << i;
        ASSERT_TRUE(p.time.isValid()) << where << " point " << i;
        ASSERT_LE(std::abs(p.time.msecsTo(e.time)), 1000) << where << " point " << i;
    }
}

class RealFitFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (findProgram(QStringLiteral("gpsbabel")).isEmpty())
            GTEST_SKIP() << "gpsbabel is not installed (Debian package gpsbabel): no FIT files to make";
    }
    QTemporaryDir temp_;
};

TEST_F(RealFitFiles, OurReaderAndGpsbabelBothKeepEveryPointAndTimeOfTheLogs) {
    for (const char* log : kFitLogs) {
        WL_REQUIRE_FIXTURE(gpx, log);
        const QString name = QFileInfo(gpx).completeBaseName();
        const QString fit = temp_.filePath(name + ".fit");
        ASSERT_TRUE(writeFit(gpx, fit)) << log;
        std::vector<GpsTrack> fromGpx;
        ASSERT_TRUE(readFile(gpx, fromGpx).ok()) << log;
        // One track in the GPX, its segments joined.
        ASSERT_EQ(fromGpx.size(), 1u) << log;
        EXPECT_EQ(fromGpx[0].name, name + " 1") << log;

        std::vector<GpsTrack> ours;
        const Result read = readFile(fit, ours);
        ASSERT_TRUE(read.ok()) << log << ": " << read.detail().toStdString();
        ASSERT_EQ(ours.size(), 1u) << log;
        EXPECT_EQ(ours[0].name, name) << log;
        expectSamePoints(ours[0], fromGpx[0], std::string(log) + " (our reader)");

        std::vector<GpsTrack> converted;
        TrackReading reading;
        const Result convertedRead =
            readTracksThroughGpsbabel(fit, QStringLiteral("garmin_fit"), name, converted, reading);
        ASSERT_TRUE(convertedRead.ok()) << log << ": " << convertedRead.detail().toStdString();
        ASSERT_EQ(converted.size(), 1u) << log;
        EXPECT_EQ(converted[0].name, name + " 1") << log;
        expectSamePoints(converted[0], fromGpx[0], std::string(log) + " (through gpsbabel)");
    }
}

TEST_F(RealFitFiles, AFileWhoseCrcIsWrongIsRefusedByOurReaderNamingTheByte) {
    WL_REQUIRE_FIXTURE(gpx, kFitLogs[0]);
    const QString fit = temp_.filePath("edge.fit");
    ASSERT_TRUE(writeFit(gpx, fit));
    QFile file(fit);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x01); // the CRC's high byte
    file.seek(0);
    file.write(bytes);
    file.close();
    std::vector<GpsTrack> tracks;
    const Result read = readFile(fit, tracks);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.detail().startsWith(
        QStringLiteral("FIT の %1 バイト目: ファイルの CRC が合いません").arg(bytes.size() - 2)))
        << read.detail().toStdString();
    EXPECT_TRUE(tracks.empty());
}

} // namespace
} // namespace wl
