/*
 * Lays a SampleModel out as one byte array. The pictures are appended without a length or
 * separator; their sizes sit in the map, layer and slip records, so those fields must agree with
 * the bytes appended here.
 */
#include "route_file_writer.h"

#include <QtEndian>

namespace sample {
namespace {

// Copies the records just as they lie in memory and converts only the count: 3 records begin with
// the bytes 00 00 00 03.
template <typename Record> void appendRecords(QByteArray& out, const std::vector<Record>& records) {
    const quint32 count = qToBigEndian(static_cast<quint32>(records.size()));
    out.append(reinterpret_cast<const char*>(&count), sizeof count);
    if (!records.empty())
        out.append(reinterpret_cast<const char*>(records.data()),
                   static_cast<qsizetype>(records.size() * sizeof(Record)));
}

} // namespace

QByteArray writeRouteDataFile(const SampleModel& model) {
    QByteArray out("TXA002", 6);
    out.append(QByteArray(4, '\0'));
    out.append(reinterpret_cast<const char*>(&model.map), sizeof model.map);
    appendRecords(out, model.layers);
    appendRecords(out, model.nodes);
    appendRecords(out, model.slips);
    if (model.map.hasBackground)
        out.append(model.background);
    for (const QByteArray& icon : model.icons)
        out.append(icon);
    // One index serves both lists, so slipPictures needs an entry even for a slip without a
    // picture.
    for (std::size_t i = 0; i < model.slips.size(); ++i)
        if (model.slips[i].hasPicture)
            out.append(model.slipPictures[static_cast<qsizetype>(i)]);
    return out;
}

} // namespace sample
