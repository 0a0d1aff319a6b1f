/*
 * Checks which format trackFormatOf names from the opening bytes of a track file, with no file
 * name to help it. The cases form one table that a single loop runs through, and each row carries
 * a label for the failure message. XML with an unknown root is expected to come out as Gpx, and
 * input that fits nothing else, even empty input, as Csv. Near misses stand beside the real
 * formats, such as a CSV whose third line starts with a dollar sign.
 */
#include "gps/track_format.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct FormatCase {
    const char* what;
    // A plain literal converts as a C string and stops at its first zero byte, so the kmz row
    // holds five bytes, not six.
    QByteArray head;
    TrackFormat format;
};

TEST(TrackFormat, IsToldByTheFirstBytes) {
    // QByteArrayLiteral keeps the zero bytes. The header is 14 bytes long with ".FIT" at offset 8,
    // so left(10) ends after ".F" and must not pass as Fit.
    const QByteArray fitHeader = QByteArrayLiteral("\x0e\x10\x43\x08\x00\x00\x00\x00.FIT\x00\x00");
    const std::vector<FormatCase> cases = {
        {"gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">", TrackFormat::Gpx},
        {"gpx with a mark and a comment", "\xEF\xBB\xBF<!-- x --><gpx>", TrackFormat::Gpx},
        {"other xml", "<svg/>", TrackFormat::Gpx},
        {"tcx", "<?xml version=\"1.0\"?><TrainingCenterDatabase xmlns=\"http://x\">", TrackFormat::Tcx},
        {"kml", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">", TrackFormat::Kml},
        {"kmz", "PK\x03\x04\x14\x00", TrackFormat::Kmz},
        {"geojson", "  {\"type\": \"FeatureCollection\"", TrackFormat::GeoJson},
        {"fit", fitHeader, TrackFormat::Fit},
        {"fit header too short", fitHeader.left(10), TrackFormat::Csv},
        {"igc", "AXCTabc\r\nHFDTE150722\r\nB1101355206343N00006198WA0058700558\r\n", TrackFormat::Igc},
        {"igc with CR ends", "AXXX\rHFDTE150722\rB1101355206343N00006198WA0058700558\r", TrackFormat::Igc},
        {"igc with the date further on", "AXXX\nHFFXA035\nHFPLTPILOT:J\nHFDTEDATE:150722,01\n",
         TrackFormat::Igc},
        {"A line without a date", "A,b\n1,2\n", TrackFormat::Csv},
        {"nmea", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n",
         TrackFormat::Nmea},
        {"nmea begun in the middle of a sentence",
         "1.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n$GPGSA,A,3,,,*1E\r\n", TrackFormat::Nmea},
        {"nmea with CR ends", "$GPGSV,1\r$GPRMC,123519,A\r", TrackFormat::Nmea},
        {"csv with a dollar further on", "lat,lon\n1,2\n$GPRMC,1\n", TrackFormat::Csv},
        {"nmea after the logger's own lines",
         "# logging started 2024-07-20\n# receiver 1\n$GPGGA,1\n$GPRMC,2\n$GPGSV,3\n", TrackFormat::Nmea},
        {"csv of sentences' names", "name,lat,lon\n$GPRMC,1,2\nA,3,4\nB,5,6\n", TrackFormat::Csv},
        {"csv", "time,lat,lon\n2024-01-01T00:00:00Z,35,139\n", TrackFormat::Csv},
        {"empty", "", TrackFormat::Csv},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(trackFormatOf(c.head), c.format) << c.what;
}

} // namespace
} // namespace wl
