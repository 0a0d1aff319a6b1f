#pragma once
// MBTiles files made by tests: the metadata table with the given names and values, the tiles table
// with each tile's row written from the south (TMS), as the format keeps it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

namespace wl::test {

struct MbTilesEntry {
    int z, x, y; // y counted from the north, as tile servers count it
    QByteArray data;
};

// False (with nothing left behind) when the file cannot be made.
bool writeMbTiles(const QString& path, const QList<QPair<QString, QString>>& metadata,
                  const std::vector<MbTilesEntry>& tiles);

} // namespace wl::test
