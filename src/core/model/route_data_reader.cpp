#include "model/route_data_reader.h"

#include "imaging/picture_draw.h"
#include "imaging/picture_io.h"
#include "model/import_host.h"
#include "model/replay_state.h"
#include "text/message.h"

#include <QBuffer>
#include <QIODevice>

#include <cctype>
#include <cstring>

namespace wl {
namespace {

bool malformed(const QString& detail) {
    showMessage(30019, nullptr, detail + QLatin1Char('\n'), MessageIcon::Error);
    return false;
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

// Reads a big-endian count and the records after it. Returns false after reporting.
template <typename Record>
bool readRecords(QIODevice& in, const QString& what, int limit, int messageId, int32_t& count,
                 std::vector<Record>& table) {
    unsigned char raw[4];
    if (!readExact(in, raw, 4))
        return malformed(QStringLiteral("%1の件数がありません（ファイルが途中で切れています）").arg(what));
    const int32_t value = int32_t((uint32_t(raw[0]) << 24) | (uint32_t(raw[1]) << 16) |
                                  (uint32_t(raw[2]) << 8) | uint32_t(raw[3]));
    if (value < 0) {
        count = 0;
        return malformed(QStringLiteral("%1の件数が負の値です（%2）").arg(what).arg(value));
    }
    if (value > limit) {
        count = 0;
        showMessage(messageId, nullptr, QString::asprintf("%d > %d\n", value, limit), MessageIcon::Error);
        return false;
    }
    const qint64 bytes = qint64(value) * qint64(sizeof(Record));
    if (table.size() < size_t(value) || !readExact(in, table.data(), bytes)) {
        count = 0;
        return malformed(QStringLiteral("%1のレコードが途中で切れています（%2 件）").arg(what).arg(value));
    }
    count = value;
    return true;
}

} // namespace

bool readRouteDataFile(QIODevice& in, ReplayState& state, ImportHost* host, int* versionOut) {
    // 1. Magic. A file too short for the header is refused as malformed, with an empty detail when
    // what it holds is not even the magic.
    char header[kRouteDataHeaderSize] = {};
    qint64 got = 0;
    while (got < kRouteDataHeaderSize) {
        const qint64 n = in.read(header + got, kRouteDataHeaderSize - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (std::memcmp(header, "TXA", size_t(qMin<qint64>(got, 3))) != 0) {
        showMessage(30019, nullptr, QString(), MessageIcon::Error);
        return false;
    }
    if (got < kRouteDataHeaderSize)
        return malformed(QStringLiteral("ヘッダーが途中で切れています（%1 バイト）").arg(got));

    // 2. Version; the four bytes after it are not used.
    const int version = parseVersion(header + 3);
    if (version != 1 && version != 2) {
        showMessage(30020, nullptr,
                    QStringLiteral("ver ") + QString::fromLatin1(header + 3, 3) + QLatin1Char('\n'),
                    MessageIcon::Error);
        return false;
    }
    if (versionOut)
        *versionOut = version;

    // 3. Map block.
    if (!readExact(in, &state.map, sizeof(MapSettings)))
        return malformed(QStringLiteral("地図情報が途中で切れています"));

    // 4.-6. Records.
    if (!readRecords(in, QStringLiteral("レイヤー"), kMaxLayers, 30043, state.layerCount, state.layers) ||
        !readRecords(in, QStringLiteral("ノード"), kMaxNodes, 30044, state.nodeCount, state.nodes) ||
        !readRecords(in, QStringLiteral("付箋"), kMaxSlips, 30063, state.slipCount, state.slips))
        return false;

    // Cross references every later step relies on.
    for (int k = 0; k < state.nodeCount; ++k) {
        const NodeRecord& node = state.nodes[k];
        if (node.layer >= state.layerCount)
            return malformed(
                QStringLiteral("ノード %1 のレイヤー番号 %2 はありません").arg(k).arg(node.layer));
        if (node.slip < -1 || node.slip >= state.slipCount)
            return malformed(QStringLiteral("ノード %1 の付箋番号 %2 はありません").arg(k).arg(node.slip));
    }

    // 7. Background map.
    state.backgroundPicture.clear();
    if (state.map.hasBackground != 0) {
        if (state.map.backgroundDataSize < 0)
            return malformed(
                QStringLiteral("背景地図のサイズが負の値です（%1）").arg(state.map.backgroundDataSize));
        if (state.map.backgroundDataSize > 0 &&
            !readPicture(in, state.map.backgroundDataSize, state.backgroundPicture))
            return malformed(QStringLiteral("背景地図の画像が途中で切れています"));
    }

    // 8. The view's icon pixel cache.
    if (host && !host->allocateIconPixels(state.layerCount))
        return false;

    // 9. Layer icons.
    for (int i = 0; i < state.layerCount; ++i) {
        LayerRecord& layer = state.layers[i];
        state.layerPictures[i].clear();
        state.layerIconImages[i] = QImage();
        layer.frameCount = 1;
        layer.imageWidth = 64;
        layer.imageHeight = 64;
        if (layer.iconDataSize < 0)
            return malformed(QStringLiteral("レイヤー %1 のアイコンのサイズが負の値です（%2）")
                                 .arg(i)
                                 .arg(layer.iconDataSize));
        if (layer.iconDataSize > 0 && !readPicture(in, layer.iconDataSize, state.layerPictures[i]))
            return malformed(QStringLiteral("レイヤー %1 のアイコン画像が途中で切れています").arg(i));
        if (state.layerPictures[i].hasImage() && !prepareLayerIcon(state, i))
            return false;
        if (version == 1)
            layer.transparentColor = 0xFFFFFF;
    }

    // 10. Slip pictures.
    for (int j = 0; j < state.slipCount; ++j) {
        SlipRecord& slip = state.slips[j];
        state.slipPictures[j].clear();
        if (slip.hasPicture != 0) {
            if (slip.pictureDataSize < 0)
                return malformed(QStringLiteral("付箋 %1 の画像のサイズが負の値です（%2）")
                                     .arg(j)
                                     .arg(slip.pictureDataSize));
            if (slip.pictureDataSize > 0 && !readPicture(in, slip.pictureDataSize, state.slipPictures[j]))
                return malformed(QStringLiteral("付箋 %1 の画像が途中で切れています").arg(j));
        }
        if (version == 1)
            slip.pictureTransparentColor = kNoColour;
    }
    return true;
}

} // namespace wl
