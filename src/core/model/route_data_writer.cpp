/*
 * Builds the file in memory, appending blocks in the order readReplayBody consumes them. Counts
 * come from the vector lengths, but picture sizes are taken from the records as given, so a wrong
 * one misplaces the pictures after it.
 */
#include "model/route_data_writer.h"

#include <QtEndian>

namespace wl {
namespace {

template <typename Record> void appendRecords(QByteArray& out, const std::vector<Record>& records) {
    // Three records give the bytes 00 00 00 03, opposite to the byte order inside the records.
    const quint32 count = qToBigEndian(static_cast<quint32>(records.size()));
    out.append(reinterpret_cast<const char*>(&count), sizeof count);
    if (!records.empty())
        out.append(reinterpret_cast<const char*>(records.data()),
                   static_cast<qsizetype>(records.size() * sizeof(Record)));
}

} // namespace

QByteArray writeRouteData(const RouteDataContents& contents) {
    QByteArray out("TXA002", 6);
    // Completes the 10-byte header that the reader expects before the map block.
    out.append(QByteArray(4, '\0'));
    out.append(reinterpret_cast<const char*>(&contents.map), sizeof contents.map);
    appendRecords(out, contents.layers);
    appendRecords(out, contents.nodes);
    appendRecords(out, contents.slips);
    if (contents.map.hasBackground)
        out.append(contents.background);
    for (const QByteArray& icon : contents.icons)
        out.append(icon);
    for (std::size_t i = 0; i < contents.slips.size(); ++i)
        if (contents.slips[i].hasPicture && static_cast<qsizetype>(i) < contents.slipPictures.size())
            out.append(contents.slipPictures[static_cast<qsizetype>(i)]);
    return out;
}

} // namespace wl
