// wayloom-cli make-txa in a zone other than UTC: a GPX time without a zone is UTC, as GPX defines it,
// like one that ends in "Z"; a CSV time without one is the wall clock of the replay's zone (by default
// the zone the program runs in), as spreadsheets write them; and the replay shows every time on that
// clock. Each run names its zone itself, so the test means the same in a UTC run.
#include "support/cli_runner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

struct ZoneCase {
    const char* name;
    const char* zone;      // TZ of the run
    const char* fileName;  // .gpx or .csv
    const char* firstTime; // the first point's time as the file writes it
    const char* arrival;   // the first row's arrival as the list shows it
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray trackText(const ZoneCase& c) {
    const QByteArray first(c.firstTime);
    if (QByteArray(c.fileName).endsWith(".csv"))
        return "time,lat,lon\n" + first + ",35.50,139.70\n2024-07-20T05:15:00Z,35.56,139.70\n";
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><name>a</name><trkseg>\n"
           "<trkpt lat=\"35.50\" lon=\"139.70\"><time>" +
           first +
           "</time></trkpt>\n"
           "<trkpt lat=\"35.56\" lon=\"139.70\"><time>2024-07-20T05:15:00Z</time></trkpt>\n"
           "</trkseg></trk></gpx>\n";
}

class CliMakeTxaZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(CliMakeTxaZones, ATimeIsShownOnTheLocalClock) {
    const ZoneCase& c = GetParam();
    if (test::cliPath().isEmpty())
        GTEST_SKIP() << "wayloom-cli not built";
    QTemporaryDir temp;
    QFile track(temp.filePath(QString::fromLatin1(c.fileName)));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write(trackText(c));
    track.close();
    const QStringList zone{QStringLiteral("TZ=") + QString::fromLatin1(c.zone)};
    // A small map given: drawing a plain one would be most of the run.
    QImage map(64, 64, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = temp.filePath("map.png");
    ASSERT_TRUE(map.save(mapPath));
    const QString out = temp.filePath("out.txa");
    const test::CliRun made = test::runCli(
        {"make-txa", track.fileName(), "--map", mapPath, "--bounds", "139.6,35.6,139.8,35.4", "-o", out},
        temp.filePath("tmp"), zone);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const test::CliRun list = test::runCli({"list", out}, temp.filePath("tmp"), zone);
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QList<QByteArray> rows = list.out.split('\n');
    ASSERT_GE(rows.size(), 3);
    const QList<QByteArray> first = rows[1].split('\t');
    ASSERT_GE(first.size(), 4);
    EXPECT_EQ(first[2].toStdString(), c.arrival);
    EXPECT_EQ(first[3].toStdString(), c.arrival) << "the departure of a point is its arrival";
}

INSTANTIATE_TEST_SUITE_P(Cases, CliMakeTxaZones,
                         ::testing::Values(ZoneCase{"GpxWithoutZoneInTokyo", "Asia/Tokyo", "t.gpx",
                                                    "2024-07-20T04:15:00", "2024.07.20 13:15:00"},
                                           ZoneCase{"GpxInUtcInTokyo", "Asia/Tokyo", "t.gpx",
                                                    "2024-07-20T04:15:00Z", "2024.07.20 13:15:00"},
                                           ZoneCase{"GpxWithAnOffsetInTokyo", "Asia/Tokyo", "t.gpx",
                                                    "2024-07-20T04:15:00+09:00", "2024.07.20 04:15:00"},
                                           ZoneCase{"GpxWithoutZoneInNewYorkSummer", "America/New_York",
                                                    "t.gpx", "2024-07-20T04:15:00", "2024.07.20 00:15:00"},
                                           ZoneCase{"GpxWithoutZoneInUtc", "UTC", "t.gpx",
                                                    "2024-07-20T04:15:00", "2024.07.20 04:15:00"},
                                           ZoneCase{"CsvAsSpreadsheetsWriteItInTokyo", "Asia/Tokyo", "t.csv",
                                                    "2024-07-20 04:15:00", "2024.07.20 04:15:00"},
                                           ZoneCase{"CsvWithoutZoneInTokyo", "Asia/Tokyo", "t.csv",
                                                    "2024-07-20T04:15:00", "2024.07.20 04:15:00"},
                                           ZoneCase{"CsvInUtcInTokyo", "Asia/Tokyo", "t.csv",
                                                    "2024-07-20T04:15:00Z", "2024.07.20 13:15:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
