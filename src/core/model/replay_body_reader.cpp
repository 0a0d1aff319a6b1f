#include "model/replay_body_reader.h"

#include "imaging/picture_io.h"
#include "model/layer_icon.h"
#include "model/replay_state.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <QIODevice>

#include <cctype>
#include <cstring>

namespace wl {
namespace {

// Every detail of this reader is one line.
Result refused(int messageId, const QString& detail) {
    return Result::failure(messageId, detail + QLatin1Char('\n'));
}

Result malformed(const QString& detail) {
    return refused(msg::kWrongFileFormat, detail);
}

// Reads exactly size bytes or nothing useful; false when the device holds fewer.
bool readExact(QIODevice& in, void* target, qint64 size) {
    qint64 done = 0;
    auto* bytes = static_cast<char*>(target);
    while (done < size) {
        const qint64 got = in.read(bytes + done, size - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Bytes left in a random-access device; -1 when the device cannot tell.
qint64 bytesLeft(const QIODevice& in) {
    return in.isSequential() ? -1 : in.size() - in.pos();
}

// Reads count bytes (count > 0) as one picture. False only when the file holds fewer bytes.
bool readPicture(QIODevice& in, qint64 count, Picture& picture) {
    const qint64 left = bytesLeft(in);
    if (left >= 0) {
        if (left < count)
            return false;
        picture = pictureFromBytes(in, count);
        return true;
    }
    // A stream that cannot tell its length is read in pieces, so that a huge claimed size does
    // not allocate more than the stream really holds.
    QByteArray bytes;
    constexpr qint64 kChunk = 1 << 20;
    while (bytes.size() < count) {
        const qint64 want = qMin(kChunk, count - bytes.size());
        const QByteArray piece = in.read(want);
        if (piece.isEmpty())
            return false;
        bytes += piece;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    picture = pictureFromBytes(buffer, count);
    return true;
}

// The C library's string-to-integer conversion of the three version characters.
int parseVersion(const char* characters) {
    int i = 0;
    while (i < 3 && std::isspace(static_cast<unsigned char>(characters[i])))
        ++i;
    bool negative = false;
    if (i < 3 && (characters[i] == '+' || characters[i] == '-'))
        negative = characters[i++] == '-';
    int value = 0;
    while (i < 3 && characters[i] >= '0' && characters[i] <= '9')
        value = value * 10 + (characters[i++] - '0');
    return negative ? -value : value;
}

// One record table of the file: what its details call it, its capacity and the message for more.
struct RecordTable {
    int kindTextId;
    int limit;
    int overLimitMessageId;
};

// Reads a big-endian count and the records after it.
template <typename Record>
Result readRecords(QIODevice& in, const RecordTable& table, int32_t& count, std::vector<Record>& records) {
    const QString kind = stringText(table.kindTextId);
    unsigned char raw[4];
    if (!readExact(in, raw, 4))
        return malformed(stringText(strings::kDetailCountMissing).arg(kind));
    const int32_t value = int32_t((uint32_t(raw[0]) << 24) | (uint32_t(raw[1]) << 16) |
                                  (uint32_t(raw[2]) << 8) | uint32_t(raw[3]));
    if (value < 0) {
        count = 0;
        return malformed(stringText(strings::kDetailCountNegative).arg(kind).arg(value));
    }
    if (value > table.limit) {
        count = 0;
        return refused(table.overLimitMessageId,
                       stringText(strings::kDetailCountOverLimit).arg(value).arg(table.limit));
    }
    const qint64 bytes = qint64(value) * qint64(sizeof(Record));
    if (records.size() < size_t(value) || !readExact(in, records.data(), bytes)) {
        count = 0;
        return malformed(stringText(strings::kDetailRecordsCut).arg(kind).arg(value));
    }
    count = value;
    return Result::success();
}

// Cross references every later step relies on. A node may name a layer at or past layerCount: the
// companion application writes such nodes, and they belong to no layer (never listed, framed or
// drawn). A slip reference must exist, since the slip attachment follows it.
Result checkNodeReferences(const ReplayState& state) {
    for (int k = 0; k < state.nodeCount; ++k) {
        const NodeRecord& node = state.nodes[k];
        if (node.slip < -1 || node.slip >= state.slipCount)
            return malformed(stringText(strings::kDetailNodeSlipMissing).arg(k).arg(node.slip));
    }
    return Result::success();
}

} // namespace

Result readReplayBody(QIODevice& in, ReplayState& state, const ReplayBodyLayout& layout, int* versionOut) {
    // Magic. A file too short for the header is refused as malformed, with an empty detail when what
    // it holds is not even the magic.
    char header[kReplayBodyHeaderSize] = {};
    qint64 got = 0;
    while (got < kReplayBodyHeaderSize) {
        const qint64 n = in.read(header + got, kReplayBodyHeaderSize - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (std::memcmp(header, layout.magic, size_t(qMin<qint64>(got, 3))) != 0)
        return Result::failure(msg::kWrongFileFormat);
    if (got < kReplayBodyHeaderSize)
        return malformed(stringText(strings::kDetailHeaderCut).arg(got));

    // Version; the four bytes after it are not used.
    const int version = parseVersion(header + 3);
    if (version != 1 && version != 2)
        return refused(msg::kUnsupportedVersion,
                       stringText(strings::kDetailVersion).arg(QString::fromLatin1(header + 3, 3)));
    if (versionOut)
        *versionOut = version;

    // Settings and map blocks.
    if (layout.hasReplaySettings && !readExact(in, &state.settings, sizeof(ReplaySettings)))
        return malformed(stringText(strings::kDetailReplaySettingsCut));
    if (!readExact(in, &state.map, sizeof(MapSettings)))
        return malformed(stringText(strings::kDetailMapCut));

    // Records.
    if (Result r = readRecords(in, {strings::kRecordKindLayer, kMaxLayers, msg::kTooManyLayers},
                               state.layerCount, state.layers);
        !r)
        return r;
    if (Result r = readRecords(in, {strings::kRecordKindNode, kMaxNodes, msg::kTooManyNodes}, state.nodeCount,
                               state.nodes);
        !r)
        return r;
    if (Result r = readRecords(in, {strings::kRecordKindSlip, kMaxSlips, msg::kTooManySlips}, state.slipCount,
                               state.slips);
        !r)
        return r;
    if (Result r = checkNodeReferences(state); !r)
        return r;

    // Background map.
    state.backgroundPicture.clear();
    if (state.map.hasBackground != 0) {
        if (state.map.backgroundDataSize < 0)
            return malformed(
                stringText(strings::kDetailBackgroundSizeNegative).arg(state.map.backgroundDataSize));
        if (state.map.backgroundDataSize > 0 &&
            !readPicture(in, state.map.backgroundDataSize, state.backgroundPicture))
            return malformed(stringText(strings::kDetailBackgroundCut));
    }

    // Layer icons, prepared at the size the layer ends up with.
    for (int i = 0; i < state.layerCount; ++i) {
        LayerRecord& layer = state.layers[i];
        state.layerPictures[i].clear();
        state.layerIconImages[i] = QImage();
        if (!layout.keepsStoredIconSizes) {
            layer.frameCount = 1;
            layer.imageWidth = 64;
            layer.imageHeight = 64;
        }
        if (layer.iconDataSize < 0)
            return malformed(stringText(strings::kDetailIconSizeNegative).arg(i).arg(layer.iconDataSize));
        if (layer.iconDataSize > 0 && !readPicture(in, layer.iconDataSize, state.layerPictures[i]))
            return malformed(stringText(strings::kDetailIconCut).arg(i));
        if (state.layerPictures[i].hasImage()) {
            if (Result prepared = prepareLayerIcon(state, i); !prepared)
                return prepared;
        }
        if (version == 1)
            layer.transparentColor = 0xFFFFFF;
    }

    // Slip pictures.
    for (int j = 0; j < state.slipCount; ++j) {
        SlipRecord& slip = state.slips[j];
        state.slipPictures[j].clear();
        if (slip.hasPicture != 0) {
            if (slip.pictureDataSize < 0)
                return malformed(
                    stringText(strings::kDetailSlipPictureSizeNegative).arg(j).arg(slip.pictureDataSize));
            if (slip.pictureDataSize > 0 && !readPicture(in, slip.pictureDataSize, state.slipPictures[j]))
                return malformed(stringText(strings::kDetailSlipPictureCut).arg(j));
        }
        if (version == 1 && layout.versionOneHasOpaqueSlips)
            slip.pictureTransparentColor = kNoColour;
    }
    return Result::success();
}

} // namespace wl
