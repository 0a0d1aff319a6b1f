// What the command line and the dialog check of a request before reading anything: zone names, tile
// sources, gpsbabel format names; and the corners shown of a georeferenced picture.
#include "gps/gpsbabel_conversion.h"
#include "gps/track_source_checks.h"
#include "tiles/tile_source.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(TrackSourceChecks, ZoneNames) {
    const struct {
        const char* name;
        const char* zone; // nullptr: refused
    } cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo"},
        {" Europe/Paris ", "Europe/Paris"},
        {"UTC", "UTC"},
        {"UTC+09:00", "UTC+09:00"},
        {"", nullptr},
        {"   ", nullptr},
        {"Mars/Olympus_Mons", nullptr},
        {"asia/tokyo", nullptr},
        {"../../etc/passwd", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QTimeZone> zone = timeZoneNamed(QString::fromLatin1(c.name));
        ASSERT_EQ(zone.has_value(), c.zone != nullptr) << c.name;
        if (zone) {
            EXPECT_EQ(zone->id(), QByteArray(c.zone)) << c.name;
        }
    }
}

TEST(TrackSourceChecks, TileSources) {
    const struct {
        const char* source;
        bool mbtiles, tileTemplate;
    } cases[] = {
        {"https://tile.example.org/{z}/{x}/{y}.png", false, true},
        {"https://{s}.tile.example.org/{z}/{x}/{y}.png", false, true},
        {"http://127.0.0.1:8080/tiles/{z}/{y}/{x}", false, true},
        {"https://tms.example.org/{z}/{x}/{-y}.png", false, true},
        {"https://tile.example.org/{z}/{x}/{y}/{q}.png", false, false},
        {"ftp://tile.example.org/{z}/{x}/{y}.png", false, false},
        {"https://tile.example.org/{z}/{x}.png", false, false},
        {"https://tile.example.org/z/x/y.png", false, false},
        {"/maps/japan.mbtiles", true, false},
        {"/maps/JAPAN.MBTILES ", true, false},
        {"/maps/japan.mbtiles.png", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isMbtilesPath(QString::fromLatin1(c.source)), c.mbtiles) << c.source;
        EXPECT_EQ(isTileUrlTemplate(QString::fromLatin1(c.source)), c.tileTemplate) << c.source;
    }
}

TEST(TrackSourceChecks, GpsbabelFormatNames) {
    const struct {
        const char* name;
        bool usable;
    } cases[] = {
        // Only a plain name: options after a comma could name files gpsbabel would read or write.
        {"garmin_fit", true}, {"gtrnctr", true}, {"unicsv,utc=0", false}, {"kml,lines=1,points=0", false},
        {"gpx", true},        {"", false},       {"-o", false},           {"gpx -o", false},
        {"gpx;rm", false},    {"../gpx", false}, {"gpx,", false},         {"ガーミン", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFormatName(QString::fromUtf8(c.name)), c.usable) << c.name;
}

// A world file places the centres of the pixels: the corners lie half a pixel outside them.
TEST(TrackSourceChecks, PictureCornersAreTheOuterEdges) {
    MapGeoreference degrees;
    degrees.worldFile = {0.001, 0, 0, -0.001, 139.6005, 35.6995};
    degrees.size = QSize(200, 100);
    const ProjectedCorners d = pictureCorners(degrees);
    EXPECT_DOUBLE_EQ(d.left, 139.6);
    EXPECT_DOUBLE_EQ(d.top, 35.7);
    EXPECT_DOUBLE_EQ(d.right, 139.8);
    EXPECT_DOUBLE_EQ(d.bottom, 35.6);

    MapGeoreference metres;
    metres.worldFile = {10, 0, 0, -10, 15540005, 4250995};
    metres.size = QSize(100, 50);
    const ProjectedCorners m = pictureCorners(metres);
    EXPECT_DOUBLE_EQ(m.left, 15540000);
    EXPECT_DOUBLE_EQ(m.top, 4251000);
    EXPECT_DOUBLE_EQ(m.right, 15541000);
    EXPECT_DOUBLE_EQ(m.bottom, 4250500);
}

} // namespace
} // namespace wl
