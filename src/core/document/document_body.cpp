#include "document/document_body.h"

#include "imaging/picture_io.h"
#include "model/replay_body_reader.h"
#include "model/replay_state.h"
#include "text/message_ids.h"

#include <QIODevice>

#include <algorithm>
#include <limits>
#include <vector>

namespace wl {
namespace {

static_assert(sizeof kDocumentBodyHeader - 1 == kReplayBodyHeaderSize);

// A short write is as much a failure as an error.
bool writeAll(QIODevice& out, const void* data, qint64 size) {
    return size == 0 || out.write(static_cast<const char*>(data), size) == size;
}

bool writeAll(QIODevice& out, const QByteArray& bytes) {
    return writeAll(out, bytes.constData(), bytes.size());
}

// The count of a table as written: never past what the store holds.
int32_t storedCount(int32_t count, std::size_t capacity) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(capacity)));
}

template <typename Record> bool writeTable(QIODevice& out, const Record* records, int32_t count) {
    return writeAll(out, encodeCount(static_cast<quint32>(count))) &&
           writeAll(out, records, qint64(count) * qint64(sizeof(Record)));
}

// Puts the byte count of a picture into its record's size field; false when no field can hold it.
bool setSizeField(int32_t& field, const QByteArray& bytes) {
    if (bytes.size() > std::numeric_limits<int32_t>::max())
        return false;
    field = static_cast<int32_t>(bytes.size());
    return true;
}

// What a body holds besides the settings blocks and the node records. Every size field written is
// the byte count of the picture written after it, even where the model's field says otherwise (a
// picture replaced without its record, or bytes that never decoded): a reader takes exactly that
// many bytes, so a wrong field would shift every picture after it.
struct BodyContents {
    MapSettings map{};
    QByteArray background;
    std::vector<LayerRecord> layers;
    std::vector<QByteArray> icons;
    std::vector<SlipRecord> slips;
    std::vector<QByteArray> slipPictures;
};

bool collectContents(const ReplayState& state, BodyContents& contents) {
    contents.map = state.map;
    if (contents.map.hasBackground != 0) {
        contents.background = pictureSavedBytes(state.backgroundPicture);
        if (!setSizeField(contents.map.backgroundDataSize, contents.background))
            return false;
    }

    const int32_t layerCount =
        storedCount(state.layerCount, std::min(state.layers.size(), state.layerPictures.size()));
    contents.layers.assign(state.layers.begin(), state.layers.begin() + layerCount);
    contents.icons.resize(static_cast<std::size_t>(layerCount));
    for (std::size_t i = 0; i < contents.layers.size(); ++i) {
        contents.icons[i] = pictureSavedBytes(state.layerPictures[i]);
        if (!setSizeField(contents.layers[i].iconDataSize, contents.icons[i]))
            return false;
    }

    const int32_t slipCount =
        storedCount(state.slipCount, std::min(state.slips.size(), state.slipPictures.size()));
    contents.slips.assign(state.slips.begin(), state.slips.begin() + slipCount);
    contents.slipPictures.resize(static_cast<std::size_t>(slipCount));
    for (std::size_t j = 0; j < contents.slips.size(); ++j) {
        if (contents.slips[j].hasPicture == 0)
            continue;
        contents.slipPictures[j] = pictureSavedBytes(state.slipPictures[j]);
        if (!setSizeField(contents.slips[j].pictureDataSize, contents.slipPictures[j]))
            return false;
    }
    return true;
}

bool writeContents(QIODevice& out, const ReplayState& state, const BodyContents& contents) {
    const int32_t nodeCount = storedCount(state.nodeCount, state.nodes.size());
    if (!writeAll(out, kDocumentBodyHeader, kReplayBodyHeaderSize) ||
        !writeAll(out, &state.settings, sizeof(ReplaySettings)) ||
        !writeAll(out, &contents.map, sizeof(MapSettings)) ||
        !writeTable(out, contents.layers.data(), static_cast<int32_t>(contents.layers.size())) ||
        !writeTable(out, state.nodes.data(), nodeCount) ||
        !writeTable(out, contents.slips.data(), static_cast<int32_t>(contents.slips.size())))
        return false;
    if (contents.map.hasBackground != 0 && !writeAll(out, contents.background))
        return false;
    for (const QByteArray& icon : contents.icons)
        if (!writeAll(out, icon))
            return false;
    // Slips without a picture have an empty entry and write nothing.
    for (const QByteArray& picture : contents.slipPictures)
        if (!writeAll(out, picture))
            return false;
    return true;
}

} // namespace

QByteArray encodeCount(quint32 value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

Result writeDocumentBody(QIODevice& out, const ReplayState& state) {
    BodyContents contents;
    if (!collectContents(state, contents) || !writeContents(out, state, contents))
        return Result::failure(msg::kSaveFailed, QString(), MessageIcon::Error);
    return Result::success();
}

Result readDocumentBody(QIODevice& in, ReplayState& state, int* versionOut) {
    // A document keeps the icon sizes its user chose; version 1 documents already carry the slips'
    // key colour.
    static constexpr ReplayBodyLayout kDocumentBody{"WLM", true, true, false};
    return readReplayBody(in, state, kDocumentBody, versionOut);
}

} // namespace wl
