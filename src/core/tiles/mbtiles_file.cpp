/*
 * Reads tiles and metadata out of an SQLite database. open has to succeed first: it makes the
 * connection and the one prepared tile query, which readTile resets and binds anew on each call,
 * while readMetadata prepares its own statements on the same connection. SQLite's errors pass
 * through refused, which turns them into a Result naming the file. readMbTilesMetadata wraps
 * opening, reading and closing for a caller that needs no tiles.
 */
#include "tiles/mbtiles_file.h"

#include "gps/input_file.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/tile_grid.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace wl {
namespace {

// The text is fetched before its length, because the byte count then belongs to the UTF-8 form. A
// NULL column gives an empty string.
QString textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)).trimmed() : QString();
}

bool isVectorFormat(const QString& format) {
    return format.compare(QLatin1String("pbf"), Qt::CaseInsensitive) == 0 ||
           format.compare(QLatin1String("mvt"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The statement goes before the connection, since sqlite3_close refuses while one is outstanding.
// Both calls accept null, so an object that was never opened can be destroyed too.
MbTilesFile::~MbTilesFile() {
    sqlite3_finalize(tileQuery_);
    sqlite3_close(db_);
}

Result MbTilesFile::refused(const QString& why) const {
    return Result::failure(msg::kWrongFileFormat, path_ + QLatin1Char('\n') +
                                                      stringText(strings::kTileMbtilesUnreadable).arg(why) +
                                                      QLatin1Char('\n'));
}

Result MbTilesFile::open(const QString& path) {
    path_ = path;
    {
        // Only a regular file: SQLite would wait on a FIFO for good.
        QFile file;
        if (Result opened = openInputFile(path, file); !opened)
            return opened;
    }
    // SQLite normally hands back a connection even when opening fails; the error text is read from
    // it and the destructor closes it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
    // Opening alone does not read the file's content. Preparing needs the schema, so a file that
    // is no database, or has no such tiles table, is refused here and not at the first tile.
    if (sqlite3_prepare_v2(db_,
                           "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND "
                           "tile_row = ?3",
                           -1, &tileQuery_, nullptr) != SQLITE_OK)
        return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
    return Result::success();
}

Result MbTilesFile::readTile(int zoom, int column, int row, QByteArray& bytes) {
    bytes.clear();
    // The last call left the statement on its row, and SQLite takes new bindings only after a
    // reset.
    sqlite3_reset(tileQuery_);
    sqlite3_bind_int(tileQuery_, 1, zoom);
    sqlite3_bind_int(tileQuery_, 2, column);
    // The stored rows run from the south. Zoom 3 has 8 rows, so row 2 from the north is looked up
    // as 8 - 1 - 2 = 5.
    sqlite3_bind_int(tileQuery_, 3, (1 << zoom) - 1 - row);
    const int step = sqlite3_step(tileQuery_);
    if (step == SQLITE_DONE)
        return Result::success();
    if (step != SQLITE_ROW)
        return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
    const int size = sqlite3_column_bytes(tileQuery_, 0);
    if (size > kMaxTileBytes)
        return refused(stringText(strings::kTileUndecodable)
                           .arg(QStringLiteral("%1/%2/%3").arg(zoom).arg(column).arg(row)));
    // A blob of length zero comes back as a null pointer; bytes then stays empty, as for a tile
    // the file lacks.
    const void* blob = sqlite3_column_blob(tileQuery_, 0);
    if (blob)
        bytes = QByteArray(static_cast<const char*>(blob), size);
    return Result::success();
}

Result MbTilesFile::readMetadata(MbTilesMetadata& out) {
    MbTilesMetadata metadata;
    // Set only when the value parses as an integer. A zoom that is missing or unreadable leaves
    // its flag false and is taken from the tiles table further down.
    bool hasMin = false, hasMax = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, value FROM metadata", -1, &statement, nullptr) != SQLITE_OK)
        return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString name = textColumn(statement, 0).toLower();
        const QString value = textColumn(statement, 1);
        bool ok = false;
        if (name == QLatin1String("attribution"))
            metadata.attribution = value;
        else if (name == QLatin1String("format"))
            metadata.format = value;
        else if (name == QLatin1String("minzoom") && (metadata.minZoom = value.toInt(&ok), ok))
            hasMin = true;
        else if (name == QLatin1String("maxzoom") && (metadata.maxZoom = value.toInt(&ok), ok))
            hasMax = true;
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
    if (!hasMin || !hasMax) {
        if (sqlite3_prepare_v2(db_, "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles", -1, &statement,
                               nullptr) != SQLITE_OK)
            return refused(QString::fromUtf8(sqlite3_errmsg(db_)));
        // MIN over an empty table still yields one row, holding NULL; the missing zooms then stay
        // 0.
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            if (!hasMin)
                metadata.minZoom = sqlite3_column_int(statement, 0);
            if (!hasMax)
                metadata.maxZoom = sqlite3_column_int(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    if (isVectorFormat(metadata.format))
        return Result::failure(msg::kWrongFileFormat,
                               path_ + QLatin1Char('\n') +
                                   stringText(strings::kTileMbtilesVector).arg(metadata.format) +
                                   QLatin1Char('\n'));
    // The minimum is settled first because it is the lower bound for the maximum: 5 and 3 become 5
    // and 5. out is written only after this, so a failure leaves the caller's value alone.
    metadata.minZoom = std::clamp(metadata.minZoom, 0, kMaxTileZoom);
    metadata.maxZoom = std::clamp(metadata.maxZoom, metadata.minZoom, kMaxTileZoom);
    out = metadata;
    return Result::success();
}

Result readMbTilesMetadata(const QString& path, MbTilesMetadata& out) {
    MbTilesFile file;
    if (Result opened = file.open(path); !opened)
        return opened;
    return file.readMetadata(out);
}

} // namespace wl
