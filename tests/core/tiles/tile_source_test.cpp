// Tile sources as the user writes them: URL templates, their placeholders and rows, MBTiles files,
// and the attribution known for a few tile hosts.
#include "support/mbtiles_maker.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/tile_source.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

// A template and, for one tile, the URL it must give. The row counts from the north even where the
// template asks for rows from the south. For a refused template the three numbers are not used.
struct UrlCase {
    const char* pattern;
    int zoom, column, row;
    const char* url; // nullptr: refused
};

// The two subdomain cases differ only in the row: (10 + 4) % 3 = 2 picks c, and (10 + 3) % 3 = 1
// picks b. An upper-case scheme is accepted and comes out in lower case.
TEST(TileSource, TemplatesGiveTheURLOfEachTileOrAreRefused) {
    const UrlCase cases[] = {
        {"https://tiles.example.org/{z}/{x}/{y}.png", 12, 3637, 1612,
         "https://tiles.example.org/12/3637/1612.png"},
        {"http://127.0.0.1:8080/t?z={z}&x={x}&y={y}", 3, 7, 2, "http://127.0.0.1:8080/t?z=3&x=7&y=2"},
        // Rows from the south: 2^3 - 1 - 2.
        {"https://tms.example.org/{z}/{x}/{-y}.jpg", 3, 7, 2, "https://tms.example.org/3/7/5.jpg"},
        // The subdomain follows the tile: (column + row) mod 3 of a, b, c.
        {"https://{s}.tiles.example.org/{z}/{x}/{y}.png", 5, 10, 4, "https://c.tiles.example.org/5/10/4.png"},
        {"https://{s}.tiles.example.org/{z}/{x}/{y}.png", 5, 10, 3, "https://b.tiles.example.org/5/10/3.png"},
        {"HTTPS://tiles.example.org/{z}/{x}/{y}.png", 1, 0, 1, "https://tiles.example.org/1/0/1.png"},
        {"https://tiles.example.org/{z}/{x}.png", 0, 0, 0, nullptr},          // no row
        {"https://tiles.example.org/{z}/{x}/{y}/{y}.png", 0, 0, 0, nullptr},  // the row twice
        {"https://tiles.example.org/{z}/{x}/{y}/{-y}.png", 0, 0, 0, nullptr}, // both rows
        {"https://tiles.example.org/{zoom}/{x}/{y}.png", 0, 0, 0, nullptr},   // unknown placeholder
        {"https://tiles.example.org/{z}/{x}/{y}.png?key={apikey}", 0, 0, 0, nullptr},
        {"ftp://tiles.example.org/{z}/{x}/{y}.png", 0, 0, 0, nullptr}, // not http
        {"file:///srv/tiles/{z}/{x}/{y}.png", 0, 0, 0, nullptr},
        {"https:///{z}/{x}/{y}.png", 0, 0, 0, nullptr}, // no host
    };
    for (const UrlCase& c : cases) {
        TileSource source;
        const Result read = readTileSource(QString::fromUtf8(c.pattern), source);
        if (!c.url) {
            ASSERT_FALSE(read.ok()) << c.pattern;
            EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
            // Whatever is wrong with the template, the message is the same and repeats it as the
            // user wrote it.
            EXPECT_EQ(read.detail(),
                      stringText(strings::kTileSourceUnreadable).arg(QString::fromUtf8(c.pattern)) + "\n");
            continue;
        }
        ASSERT_TRUE(read.ok()) << c.pattern << ": " << read.fullText().toStdString();
        EXPECT_EQ(source.kind, TileSource::Kind::Url);
        // A template says nothing of the zooms its server offers, so each gets the same range of 0
        // to 22.
        EXPECT_EQ(source.minZoom, 0);
        EXPECT_EQ(source.maxZoom, 22);
        // Compared as text, so the query's separators and the order of its parts have to survive
        // the filling in as well.
        EXPECT_EQ(tileUrl(source, c.zoom, c.column, c.row).toString().toStdString(), c.url);
    }
}

struct HostCase {
    const char* pattern;
    // The id of a text in the string table, not the text itself.
    int attribution; // 0: none known
};

// The match has to respect whole host labels. A search for the known name at the start would
// accept tile.openstreetmap.org.example.com, and a plain test of the ending would accept
// nottile.openstreetmap.org; both must come out with no attribution. A subdomain in front, as {s}
// gives, still counts as the host.
TEST(TileSource, AFewWellKnownHostsHaveTheirAttributionByHostName) {
    const HostCase cases[] = {
        {"https://tile.openstreetmap.org/{z}/{x}/{y}.png", strings::kTileAttributionOsm},
        {"https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png", strings::kTileAttributionOsm},
        {"https://{s}.tile.opentopomap.org/{z}/{x}/{y}.png", strings::kTileAttributionOpenTopo},
        {"https://cyberjapandata.gsi.go.jp/xyz/std/{z}/{x}/{y}.png", strings::kTileAttributionGsi},
        {"https://tile.openstreetmap.org.example.com/{z}/{x}/{y}.png", 0}, // another domain
        {"https://nottile.openstreetmap.org/{z}/{x}/{y}.png", 0},
        {"http://127.0.0.1:8080/{z}/{x}/{y}.png", 0},
    };
    for (const HostCase& c : cases) {
        TileSource source;
        ASSERT_TRUE(readTileSource(QString::fromUtf8(c.pattern), source).ok()) << c.pattern;
        // An unknown host is no error: the source is read and its attribution left empty, for the
        // caller to supply.
        EXPECT_EQ(source.attribution, c.attribution ? stringText(c.attribution) : QString()) << c.pattern;
    }
}

TEST(TileSource, AnMbTilesFileGivesItsAttributionAndZoomsFromItsMetadataOrItsTiles) {
    QTemporaryDir temp;
    const QString withMetadata = temp.filePath("meta.mbtiles");
    // The only tile is at zoom 9 while the metadata says 8 to 12, so the zooms checked below can
    // only have come from the metadata. The tile's content is no image, which does not matter, as
    // reading a source does not decode its tiles.
    ASSERT_TRUE(test::writeMbTiles(withMetadata,
                                   {{"name", "bay"},
                                    {"format", "png"},
                                    {"attribution", "出典：テスト測量"},
                                    {"minzoom", "8"},
                                    {"maxzoom", "12"}},
                                   {{9, 1, 1, "x"}}));
    TileSource source;
    ASSERT_TRUE(readTileSource(withMetadata, source).ok());
    EXPECT_EQ(source.kind, TileSource::Kind::MbTiles);
    EXPECT_EQ(source.path, withMetadata);
    EXPECT_EQ(source.attribution, QStringLiteral("出典：テスト測量"));
    EXPECT_EQ(source.minZoom, 8);
    EXPECT_EQ(source.maxZoom, 12);

    const QString bare = temp.filePath("bare.mbtiles");
    // No zooms in the metadata, so they have to come from the tiles: 5 is the least and 7 the
    // greatest.
    ASSERT_TRUE(test::writeMbTiles(bare, {{"format", "jpg"}}, {{5, 1, 1, "x"}, {7, 2, 3, "y"}}));
    // Read into the same source object on purpose: the attribution and zooms of the first file
    // must not remain in it.
    ASSERT_TRUE(readTileSource(bare, source).ok());
    EXPECT_EQ(source.attribution, QString());
    EXPECT_EQ(source.minZoom, 5);
    EXPECT_EQ(source.maxZoom, 7);
}

TEST(TileSource, WhatIsNoRasterMbTilesFileIsRefusedNamingIt) {
    QTemporaryDir temp;
    const QString vector = temp.filePath("vector.mbtiles");
    // The pbf format marks vector tiles, which hold shapes and not pictures, so the file is
    // refused although it is a sound database.
    ASSERT_TRUE(test::writeMbTiles(vector, {{"format", "pbf"}}, {{5, 1, 1, "x"}}));
    const QString text = temp.filePath("text.mbtiles");
    {
        // The inner block closes the file, and so writes its content out, before it is read as a
        // source.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database at all, but long enough to be read as one by SQLite's first page check");
    }
    TileSource source;
    Result read = readTileSource(vector, source);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    // The path comes first and the reason follows, with the format found in the metadata.
    EXPECT_EQ(read.detail(), vector + "\n" + stringText(strings::kTileMbtilesVector).arg("pbf") + "\n");
    read = readTileSource(text, source);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    // Just the first line is fixed here; the reason after it is left open.
    EXPECT_TRUE(read.detail().startsWith(text + "\n")) << read.detail().toStdString();
    read = readTileSource(temp.filePath("absent.mbtiles"), source);
    ASSERT_FALSE(read.ok());
    // A path that cannot be opened as a file gives a different message from a file that opens but
    // holds the wrong thing. The folder below falls under the same rule.
    EXPECT_EQ(read.messageId(), msg::kOpenFailed);
    read = readTileSource(temp.path(), source); // a folder
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.messageId(), msg::kOpenFailed);
}

} // namespace
} // namespace wl
