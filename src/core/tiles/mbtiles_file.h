#pragma once
// An MBTiles file: tiles in SQLite, opened read-only. Its metadata table names the attribution, the
// tiles' format and the zooms it holds; its tiles table keys each tile by zoom, column and row, rows
// counted from the south (TMS).
#include "text/result.h"

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace wl {

struct MbTilesMetadata {
    QString attribution;
    QString format; // "png", "jpg", "webp" ...; empty when not given
    int minZoom = 0, maxZoom = 0;
};

// Fails with msg::kOpenFailed when the file cannot be opened, msg::kWrongFileFormat (with SQLite's
// reason) when it is no MBTiles file or holds vector tiles; the detail names the file. Zooms the
// metadata leaves out are those the tiles table holds.
Result readMbTilesMetadata(const QString& path, MbTilesMetadata& out);

class MbTilesFile {
public:
    MbTilesFile() = default;
    MbTilesFile(const MbTilesFile&) = delete;
    MbTilesFile& operator=(const MbTilesFile&) = delete;
    ~MbTilesFile();

    Result open(const QString& path);
    // The encoded tile at zoom, column and row (rows from the north, as tile servers count them);
    // empty bytes when the file holds none there.
    Result readTile(int zoom, int column, int row, QByteArray& bytes);
    Result readMetadata(MbTilesMetadata& out);

private:
    Result refused(const QString& why) const;
    QString path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* tileQuery_ = nullptr;
};

} // namespace wl
