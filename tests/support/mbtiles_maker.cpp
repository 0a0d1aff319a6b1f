/*
 * Writes an SQLite file with the two MBTiles tables in a single transaction. One flag, ok, runs
 * through all steps: after the first failure the remaining ones are skipped, yet statements and
 * connection are still released and the unfinished file is removed.
 */
#include "support/mbtiles_maker.h"

#include <QFile>
#include <sqlite3.h>

namespace wl::test {

bool writeMbTiles(const QString& path, const QList<QPair<QString, QString>>& metadata,
                  const std::vector<MbTilesEntry>& tiles) {
    // sqlite3_open would open an existing file, and CREATE TABLE would then fail on tables already
    // there.
    QFile::remove(path);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db,
                           "CREATE TABLE metadata (name TEXT, value TEXT);"
                           "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                           "tile_data BLOB);"
                           "BEGIN;",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* meta = nullptr;
    ok =
        ok && sqlite3_prepare_v2(db, "INSERT INTO metadata VALUES (?1, ?2)", -1, &meta, nullptr) == SQLITE_OK;
    for (const auto& [name, value] : metadata) {
        if (!ok)
            break;
        const QByteArray n = name.toUtf8(), v = value.toUtf8();
        // A statement that has been stepped must be reset before new values can be bound; on the
        // first round this does nothing.
        sqlite3_reset(meta);
        sqlite3_bind_text(meta, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(meta, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(meta) == SQLITE_DONE;
    }
    // Finalizing a null statement is harmless, so this also holds when preparing was skipped or
    // failed.
    sqlite3_finalize(meta);
    sqlite3_stmt* tile = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?1, ?2, ?3, ?4)", -1, &tile, nullptr) == SQLITE_OK;
    for (const MbTilesEntry& entry : tiles) {
        if (!ok)
            break;
        sqlite3_reset(tile);
        sqlite3_bind_int(tile, 1, entry.z);
        sqlite3_bind_int(tile, 2, entry.x);
        // Turns the row counted from the north into one from the south: at zoom 3, y 1 becomes 8 -
        // 1 - 1 = 6.
        sqlite3_bind_int(tile, 3, (1 << entry.z) - 1 - entry.y);
        sqlite3_bind_blob(tile, 4, entry.data.constData(), int(entry.data.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(tile) == SQLITE_DONE;
    }
    sqlite3_finalize(tile);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Both statements are finalized by now, as sqlite3_close refuses a connection that still has
    // some.
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace wl::test
