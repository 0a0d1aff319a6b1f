// Real tracks in the line formats: GPX files from devices converted at test time by gpsbabel to IGC
// and to unicsv, and NMEA sentences written here from the same GPX (gpsbabel's NMEA writer marks
// its fixes void), read and compared with the GPX read directly: positions to the precision each
// format writes, times within a second (IGC writes whole seconds) or exactly (NMEA and unicsv write
// milliseconds).
#include "gps/track_file_reader.h"
#include "line_track_expect.h"
#include "nmea_sentences.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace wl {
namespace {

QString gpsbabel() {
    return QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
}

// The tracks of the file at path, read as make-txa reads them.
Result readTracksOf(const QString& path, std::vector<GpsTrack>& tracks, TrackReading& reading) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(1, path);
    return readTrackFile(file, QFileInfo(path).completeBaseName(), tracks, reading);
}

std::vector<GpsTrack> gpxTracks(const QString& path) {
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    const Result read = readTracksOf(path, tracks, reading);
    EXPECT_TRUE(read.ok()) << path.toStdString() << ": " << read.fullText().toStdString();
    return tracks;
}

// gpsbabel's conversion of the tracks of a GPX file, its clock in zone (unicsv writes local times).
bool convert(const QString& gpx, const char* format, const QString& out,
             const QString& zone = QStringLiteral("UTC")) {
    QProcess babel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), zone);
    babel.setProcessEnvironment(environment);
    babel.start(gpsbabel(),
                {QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"), gpx,
                 QStringLiteral("-o"), QString::fromLatin1(format), QStringLiteral("-F"), out});
    if (!babel.waitForFinished(60000)) {
        babel.kill();
        babel.waitForFinished();
        ADD_FAILURE() << "gpsbabel did not finish converting " << gpx.toStdString();
        return false;
    }
    EXPECT_EQ(babel.exitCode(), 0) << babel.readAllStandardError().toStdString();
    return babel.exitStatus() == QProcess::NormalExit && babel.exitCode() == 0;
}

// Every point of read against the GPX's: positions within tolerance degrees, times within
// timeSlackMs (a point without time in the GPX has none either).
void expectSameTrack(const std::vector<TrackPoint>& read, const std::vector<TrackPoint>& gpx,
                     double tolerance, qint64 timeSlackMs, const std::string& where) {
    ASSERT_EQ(read.size(), gpx.size()) << where;
    for (std::size_t i = 0; i < gpx.size(); ++i) {
        EXPECT_NEAR(read[i].lat, gpx[i].lat, tolerance) << where << " point " << i;
        EXPECT_NEAR(read[i].lon, gpx[i].lon, tolerance) << where << " point " << i;
        ASSERT_EQ(read[i].time.isValid(), gpx[i].time.isValid()) << where << " point " << i;
        if (gpx[i].time.isValid()) {
            EXPECT_LE(std::abs(gpx[i].time.msecsTo(read[i].time)), timeSlackMs)
                << where << " point " << i << ": " << read[i].time.toString(Qt::ISODateWithMs).toStdString()
                << " against " << gpx[i].time.toString(Qt::ISODateWithMs).toStdString();
        }
    }
}

class LineFormatsFromRealTracks : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::thirdPartyFixture(QStringLiteral("gpsbabel")).isEmpty())
            GTEST_SKIP() << "third-party fixtures not available";
    }
    QString fixture(const char* name) const { return test::thirdPartyFixture(QString::fromLatin1(name)); }
    QString out(const QString& name) const { return temp_.filePath(name); }
    QTemporaryDir temp_;
};

// IGC holds one flight: gpsbabel writes the GPX's first track that has points. Files whose first
// track has no times, times before 1980 or gaps of a day or more cannot be written as IGC (its date
// comes once, the days after by midnight alone) and are not here.
TEST_F(LineFormatsFromRealTracks, IgcFromGpsbabelGivesTheTracksOfTheGpx) {
    if (gpsbabel().isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed (apt-get install gpsbabel)";
    const char* files[] = {
        "gpsbabel/garmin-edge-800-output.gpx",
        "gpsbabel/garmin-forerunner-10-output.gpx",
        "gpsbabel/garmin-oregon-700-output.gpx",
        "gpsbabel/wahoo-element-bolt.gpx",
        "gpsbabel/mtk_logger_m241.gpx",
        "gpsbabel/mtk_logger_gp245.gpx",
        "gpsbabel/nmea.gpx",
        "gpsbabel/tcxtest.gpx",
        "gpsbabel/garminconnect.gpx",
        "gpxpy/around-visnjan-with-car.gpx",
        "gpxpy/cerknicko-jezero.gpx",
        "gpxpy/track-with-less-sec-time.gpx",
        "gpxpy/track-with-empty-segment.gpx",
    };
    for (const char* name : files) {
        const QString gpx = fixture(name);
        const QString igc = out(QFileInfo(gpx).completeBaseName() + QStringLiteral(".igc"));
        ASSERT_TRUE(convert(gpx, "igc", igc)) << name;
        std::vector<GpsTrack> read;
        TrackReading reading;
        const Result result = readTracksOf(igc, read, reading);
        ASSERT_TRUE(result.ok()) << name << ": " << result.fullText().toStdString();
        ASSERT_EQ(read.size(), 1u) << name;
        // gpsbabel writes the pilot as "Unknown": the track is named after the file.
        EXPECT_EQ(read[0].name, QFileInfo(igc).completeBaseName()) << name;
        const std::vector<GpsTrack> tracks = gpxTracks(gpx);
        const auto first =
            std::find_if(tracks.begin(), tracks.end(), [](const GpsTrack& t) { return !t.points.empty(); });
        ASSERT_NE(first, tracks.end()) << name;
        // A thousandth of a minute, rounded either way.
        expectSameTrack(read[0].points, first->points, 1 / 60000.0 + 1e-12, 999, name);
        EXPECT_TRUE(reading.warnings.isEmpty()) << name;
    }
}

// unicsv holds every point of every track, untimed ones too, its times on the writer's clock: here
// Ljubljana's, summer and winter, where most of these tracks were recorded, read back in that zone.
// It writes tracks or routes, one kind a run: the files with routes are left to the GPX tests.
TEST_F(LineFormatsFromRealTracks, UnicsvFromGpsbabelGivesThePointsOfTheGpx) {
    if (gpsbabel().isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed (apt-get install gpsbabel)";
    const QString zone = QStringLiteral("Europe/Ljubljana");
    int compared = 0;
    for (const char* folder : {"gpsbabel", "gpxpy"}) {
        for (const QFileInfo& gpx :
             QDir(fixture(folder)).entryInfoList({QStringLiteral("*.gpx")}, QDir::Files)) {
            QFile bytes(gpx.filePath());
            ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
            if (bytes.readAll().contains("<rte"))
                continue;
            std::vector<TrackPoint> all;
            for (const GpsTrack& track : gpxTracks(gpx.filePath()))
                all.insert(all.end(), track.points.begin(), track.points.end());
            const std::string name = gpx.fileName().toStdString();
            const QString csv = out(gpx.completeBaseName() + QStringLiteral(".csv"));
            ASSERT_TRUE(convert(gpx.filePath(), "unicsv", csv, zone)) << name;
            std::vector<GpsTrack> read;
            TrackReading reading;
            reading.inputZone = QTimeZone(zone.toLatin1());
            const Result result = readTracksOf(csv, read, reading);
            if (all.empty()) { // no track at all: a header alone
                EXPECT_EQ(result.detail().toStdString(), "CSV に地点がありません\n") << name;
                continue;
            }
            ASSERT_TRUE(result.ok()) << name << ": " << result.fullText().toStdString();
            ASSERT_EQ(read.size(), 1u) << name;
            // Six decimals of a degree, rounded; times to the millisecond.
            expectSameTrack(read[0].points, all, 0.5e-6 + 1e-12, 0, name);
            ++compared;
        }
    }
    EXPECT_GE(compared, 20);
}

// GGA and RMC of every fix with a void RMC and a GSV between, as a receiver writes them, to four
// decimals of a minute; a gap of many days (dg100) included. Files with two points at one time are
// not here: the sentences of one instant are one point.
TEST_F(LineFormatsFromRealTracks, NmeaWrittenFromRealTracksGivesTheirPoints) {
    const char* files[] = {"gpsbabel/nmea.gpx",
                           "gpsbabel/garmin-edge-800-output.gpx",
                           "gpsbabel/wahoo-element-bolt.gpx",
                           "gpsbabel/garmin-oregon-700-output.gpx",
                           "gpsbabel/dg100.gpx",
                           "gpxpy/around-visnjan-with-car.gpx"};
    for (const char* name : files) {
        const std::vector<GpsTrack> tracks = gpxTracks(fixture(name));
        ASSERT_EQ(tracks.size(), 1u) << name;
        QFile nmea(out(QFileInfo(fixture(name)).completeBaseName() + QStringLiteral(".nmea")));
        ASSERT_TRUE(nmea.open(QIODevice::WriteOnly));
        for (const TrackPoint& point : tracks[0].points) {
            nmea.write(test::nmeaSentence("GPRMC,,V,,,,,,,,,,N"));
            nmea.write(
                test::nmeaSentence("GPGSV,1,1,04,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"));
            nmea.write(test::nmeaFix(point.lat, point.lon, point.time));
        }
        nmea.close();
        std::vector<GpsTrack> read;
        TrackReading reading;
        const Result result = readTracksOf(nmea.fileName(), read, reading);
        ASSERT_TRUE(result.ok()) << name << ": " << result.fullText().toStdString();
        ASSERT_EQ(read.size(), 1u) << name;
        EXPECT_EQ(read[0].name, QFileInfo(nmea).completeBaseName());
        expectSameTrack(read[0].points, tracks[0].points, 0.5e-4 / 60 + 1e-12, 0, name);
        EXPECT_TRUE(reading.warnings.isEmpty()) << name;
    }
}

} // namespace
} // namespace wl
