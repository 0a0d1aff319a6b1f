#include "model/replay_body_reader.h"

#include "imaging/picture_draw.h"
#include "imaging/picture_io.h"
#include "imaging/picture_refusal.h"
#include "model/cabinet_file_stream.h"
#include "model/layer_icon.h"
#include "model/replay_state.h"
#include "model/shared_pictures.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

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

// Reads count bytes (count > 0) of a picture. A huge claimed size allocates no more than the device
// really holds: the bytes are read in pieces. False when it holds fewer.
bool readPictureBytes(QIODevice& in, qint64 count, QByteArray& bytes) {
    bytes.clear();
    constexpr qint64 kChunk = 1 << 20;
    while (bytes.size() < count) {
        const QByteArray piece = in.read(qMin(kChunk, count - bytes.size()));
        if (piece.isEmpty())
            return false;
        bytes += piece;
    }
    return true;
}

// The size the device declares for what it holds, when it knows: a file or a buffer, or a file of
// a cabinet read as it is decoded. -1 for other streams.
qint64 declaredSize(const QIODevice& in) {
    if (!in.isSequential() || dynamic_cast<const CabinetFileStream*>(&in))
        return in.size();
    return -1;
}

// One picture of the body: where its size field is and how the details name it.
struct PictureSlot {
    qint64 size;
    bool layerIcon; // a layer's icon: one too large to draw is left out, not the whole file
    QString name;   // what a refusal calls it
    QString cut;    // the detail when the file ends inside it
    QSize largest;  // the widest and tallest it may be
    Picture* into;
};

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
    state.iconsLeftOut.clear();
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

    // Every picture's size field, in file order; a negative one is refused before anything is read.
    std::vector<PictureSlot> pictures;
    state.backgroundPicture.clear();
    if (state.map.hasBackground != 0) {
        if (state.map.backgroundDataSize < 0)
            return malformed(
                stringText(strings::kDetailBackgroundSizeNegative).arg(state.map.backgroundDataSize));
        // The background is drawn at the map's size: a larger picture could never be shown.
        pictures.push_back({state.map.backgroundDataSize, false, stringText(strings::kPictureNameBackground),
                            stringText(strings::kDetailBackgroundCut),
                            QSize(std::max(state.map.mapWidth, 0), std::max(state.map.mapHeight, 0)),
                            &state.backgroundPicture});
    }
    for (int i = 0; i < state.layerCount; ++i) {
        const LayerRecord& layer = state.layers[i];
        state.layerPictures[i].clear();
        if (layer.iconDataSize < 0)
            return malformed(stringText(strings::kDetailIconSizeNegative).arg(i).arg(layer.iconDataSize));
        pictures.push_back({layer.iconDataSize, true, stringText(strings::kPictureNameIcon).arg(i),
                            stringText(strings::kDetailIconCut).arg(i),
                            QSize(kMaxIconImageWidth, kMaxIconImageHeight), &state.layerPictures[i]});
    }
    for (int j = 0; j < state.slipCount; ++j) {
        const SlipRecord& slip = state.slips[j];
        state.slipPictures[j].clear();
        if (slip.hasPicture == 0)
            continue;
        if (slip.pictureDataSize < 0)
            return malformed(
                stringText(strings::kDetailSlipPictureSizeNegative).arg(j).arg(slip.pictureDataSize));
        pictures.push_back({slip.pictureDataSize, false, stringText(strings::kPictureNameSlip).arg(j),
                            stringText(strings::kDetailSlipPictureCut).arg(j),
                            QSize(kLargestPictureSide, kLargestPictureSide), &state.slipPictures[j]});
    }

    // The body ends after its last picture: a file declaring more or fewer bytes is refused here,
    // before a picture is read, so that a file costs no more than what it really holds.
    qint64 bodySize =
        kReplayBodyHeaderSize + (layout.hasReplaySettings ? qint64(sizeof(ReplaySettings)) : 0) +
        qint64(sizeof(MapSettings)) + 12 + qint64(state.layerCount) * qint64(sizeof(LayerRecord)) +
        qint64(state.nodeCount) * qint64(sizeof(NodeRecord)) +
        qint64(state.slipCount) * qint64(sizeof(SlipRecord));
    if (const qint64 declared = declaredSize(in); declared >= 0) {
        for (const PictureSlot& picture : pictures) {
            if (bodySize + picture.size > declared)
                return malformed(picture.cut);
            bodySize += picture.size;
        }
        if (declared > bodySize)
            return malformed(stringText(strings::kDetailBodyTrailing).arg(declared - bodySize).arg(bodySize));
    }

    // The pictures, each sized before it is decoded and all of them within the document's budget.
    qint64 pixelsLeft = documentPicturePixelBudget();
    SharedPictureDecodes decodes;
    for (const PictureSlot& slot : pictures) {
        if (slot.size == 0)
            continue;
        QByteArray bytes;
        if (!readPictureBytes(in, slot.size, bytes))
            return malformed(slot.cut);
        const BoundedPicture read = decodes.decode(bytes, slot.largest, pixelsLeft);
        if (slot.layerIcon && read.problem == PictureProblem::TooLarge) {
            state.iconsLeftOut
                << pictureRefusal(slot.name, read.problem, read.size, slot.largest).detail().trimmed();
            continue;
        }
        if (Result r = pictureRefusal(slot.name, read.problem, read.size, slot.largest); !r)
            return r;
        *slot.into = read.picture;
    }

    // Layer icons, prepared at the size the layer ends up with.
    SharedIconImages icons;
    for (int i = 0; i < state.layerCount; ++i) {
        LayerRecord& layer = state.layers[i];
        state.layerIconImages[i] = QImage();
        if (!layout.keepsStoredIconSizes) {
            layer.frameCount = 1;
            layer.imageWidth = 64;
            layer.imageHeight = 64;
        }
        if (state.layerPictures[i].hasImage()) {
            Result prepared = prepareLayerIcon(state, i);
            if (!prepared && prepared.messageId() == msg::kSizeTooLarge) {
                // Icon sizes no icon may have: the layer moves without its picture.
                state.iconsLeftOut << prepared.detail().trimmed();
                state.layerPictures[i].clear();
            } else if (!prepared) {
                return prepared;
            } else if (!state.layerIconImages[i].isNull()) {
                state.layerIconImages[i] =
                    icons.share(state.layerPictures[i].image(), state.layerIconImages[i]);
            }
        }
        if (version == 1)
            layer.transparentColor = 0xFFFFFF;
    }
    if (version == 1 && layout.versionOneHasOpaqueSlips)
        for (int j = 0; j < state.slipCount; ++j)
            state.slips[j].pictureTransparentColor = kNoColour;
    return Result::success();
}

} // namespace wl
