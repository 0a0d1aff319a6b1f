/*
 * Checks that a document body written from a model in memory reads back as the same model, and
 * that damaged or foreign bodies are refused with the right message. Most tests start from an
 * allocated store, fill it with patterned records, write it to a buffer and read the bytes into a
 * second store. Others change or cut the written bytes in between, or build a body without the
 * writer, so that an error shared by writer and reader still shows. Offsets are counted by hand
 * from the layout: header, settings, map, three counted record lists, then the pictures.
 */
#include "document/document_body.h"

#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "support/limited_write_device.h"
#include "support/route_data_builder.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <cstring>
#include <gtest/gtest.h>
#include <new>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltSlip;
using test::RouteDataBuilder;

// Header, settings, map and three counts of 4 bytes each: 1066 bytes in all.
constexpr qint64 kEmptyBodySize = 10 + 980 + 64 + 12;

// Fills a block with bytes that differ from position to position, so that a field read from or
// written to the wrong place shows.
void fillPattern(void* target, std::size_t size, uint8_t seed) {
    // Since 37 is odd, the values repeat only after 256 bytes. With seed 1 the block begins 1, 38,
    // 75. Different seeds keep blocks of the same type apart.
    auto* bytes = static_cast<uint8_t*>(target);
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<uint8_t>(seed + k * 37);
}

// Sets the record's size field together with the picture, as the two must agree. The size is that
// of the encoded bytes, so it is right even for bytes that do not decode.
void attachPicture(Picture& slot, int32_t& sizeField, const QByteArray& bytes) {
    slot = pictureFromEncodedBytes(bytes);
    sizeField = static_cast<int32_t>(bytes.size());
}

// The records are reached by index, so the store must be allocated before anything is filled or
// read. A failure throws, because a function that returns a value cannot use ASSERT.
ReplayState allocatedState() {
    ReplayState state;
    if (!allocateStore(state))
        throw std::bad_alloc();
    return state;
}

// Lets the tests tell a picture whose bytes are kept but give no image from a picture that is
// absent.
const QByteArray kUndecodable("these bytes are no picture at all");

// Three layers (a PNG icon, bytes that do not decode, no icon), four nodes (one of no layer), two
// slips (text only, and a picture) and a background. Every byte the reader does not check holds a
// pattern, reserved bytes included.
ReplayState richModel() {
    ReplayState state = allocatedState();
    // The pattern goes in first and the meaningful fields are set over it; the other way round it
    // would overwrite them.
    fillPattern(&state.settings, sizeof state.settings, 1);
    fillPattern(&state.map, sizeof state.map, 2);
    state.map.hasBackground = 1;
    attachPicture(state.backgroundPicture, state.map.backgroundDataSize, test::pngBytes(40, 30, 0x336699));

    state.layerCount = 3;
    for (int i = 0; i < state.layerCount; ++i) {
        LayerRecord& layer = state.layers[i];
        fillPattern(&layer, sizeof layer, uint8_t(10 + i));
        layer.imageWidth = 48;
        layer.imageHeight = 24;
        // Clears the pattern from the size field. The first two layers get their real sizes below,
        // while the third keeps 0 and so has no icon.
        layer.iconDataSize = 0;
    }
    attachPicture(state.layerPictures[0], state.layers[0].iconDataSize, test::pngBytes(16, 8, 0xFF0000));
    attachPicture(state.layerPictures[1], state.layers[1].iconDataSize, kUndecodable);

    state.nodeCount = 4;
    // Index of each node's slip, -1 for none. The values 0 and 1 stay below the slipCount of 2 set
    // further down.
    const int32_t slipOfNode[] = {-1, 0, 1, -1};
    for (int k = 0; k < state.nodeCount; ++k) {
        fillPattern(&state.nodes[k], sizeof(NodeRecord), uint8_t(20 + k));
        state.nodes[k].slip = slipOfNode[k];
    }
    state.nodes[3].layer = 7; // at or past layerCount: belongs to no layer

    state.slipCount = 2;
    for (int j = 0; j < state.slipCount; ++j)
        fillPattern(&state.slips[j], sizeof(SlipRecord), uint8_t(30 + j));
    state.slips[0].hasPicture = 0; // its size field stays whatever it holds: no bytes follow
    state.slips[1].hasPicture = 1;
    attachPicture(state.slipPictures[1], state.slips[1].pictureDataSize, test::pngBytes(20, 10, 0x0000FF));
    return state;
}

// A failed write is recorded as a test failure, yet the bytes written so far are still returned.
QByteArray writtenBody(const ReplayState& state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const Result result = writeDocumentBody(buffer, state);
    EXPECT_TRUE(result.ok()) << result.fullText().toStdString();
    return bytes;
}

struct ReadBack {
    Result result;
    int version = 0;
    // Allocated from the start, so that the reader has records to fill.
    ReplayState state = allocatedState();
};

// Takes a copy because QBuffer works on a QByteArray it can modify. The buffer ends with this
// call; what was read stays in the returned state.
ReadBack readBody(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadBack back;
    back.result = readDocumentBody(buffer, back.state, &back.version);
    return back;
}

// Compares the whole memory of the block, reserved bytes included, which a comparison of named
// fields would miss.
template <typename Block> bool sameBytes(const Block& a, const Block& b) {
    return std::memcmp(&a, &b, sizeof(Block)) == 0;
}

template <typename Record>
bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b, int count) {
    // Only the first count records take part, and both vectors must hold at least that many.
    return std::memcmp(a.data(), b.data(), sizeof(Record) * std::size_t(count)) == 0;
}

TEST(DocumentBody, RoundTripKeepsEveryRecordBlockAndPictureByteForByte) {
    const ReplayState model = richModel();
    const ReadBack back = readBody(writtenBody(model));
    ASSERT_TRUE(back.result.ok()) << back.result.fullText().toStdString();
    EXPECT_EQ(back.version, 2);
    const ReplayState& read = back.state;

    EXPECT_TRUE(sameBytes(read.settings, model.settings));
    EXPECT_TRUE(sameBytes(read.map, model.map));
    // The counts are asserted first, since the comparisons below rely on them.
    ASSERT_EQ(read.layerCount, 3);
    ASSERT_EQ(read.nodeCount, 4);
    ASSERT_EQ(read.slipCount, 2);
    EXPECT_TRUE(sameRecords(read.layers, model.layers, 3));
    EXPECT_TRUE(sameRecords(read.nodes, model.nodes, 4));
    EXPECT_TRUE(sameRecords(read.slips, model.slips, 2));

    EXPECT_EQ(read.backgroundPicture.bytes(), model.backgroundPicture.bytes());
    EXPECT_EQ(read.backgroundPicture.image().size(), QSize(40, 30));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.layerPictures[i].bytes(), model.layerPictures[i].bytes()) << i;
    // The second layer's bytes came back above but give no image, and the third layer has no
    // picture at all. Neither makes the read fail.
    EXPECT_FALSE(read.layerPictures[1].hasImage());
    EXPECT_TRUE(read.layerPictures[2].isNull());
    // The icon is prepared at the stored size, not at a default one.
    EXPECT_EQ(read.layerIconImages[0].size(), QSize(48, 24));
    EXPECT_TRUE(read.slipPictures[0].isNull());
    EXPECT_EQ(read.slipPictures[1].bytes(), model.slipPictures[1].bytes());
    EXPECT_EQ(read.slipPictures[1].image().size(), QSize(20, 10));
}

TEST(DocumentBody, EmptyModelIsHeaderBlocksAndThreeZeroCounts) {
    ReplayState model = allocatedState();
    fillPattern(&model.settings, sizeof model.settings, 3);
    fillPattern(&model.map, sizeof model.map, 4);
    model.map.hasBackground = 0;
    const QByteArray body = writtenBody(model);
    ASSERT_EQ(body.size(), kEmptyBodySize);
    EXPECT_EQ(body.left(10), QByteArray("WLM002    "));
    // The settings begin after the 10-byte header and the map after 10 + 980 = 990 bytes.
    EXPECT_EQ(std::memcmp(body.constData() + 10, &model.settings, 980), 0);
    EXPECT_EQ(std::memcmp(body.constData() + 990, &model.map, 64), 0);
    EXPECT_EQ(body.right(12), QByteArray(12, '\0'));
    // Three zero counts look alike in any byte order, so this line settles it: the highest byte
    // comes first. The last byte, 0x84, also has its top bit set.
    EXPECT_EQ(encodeCount(0x01020384u), QByteArray("\x01\x02\x03\x84", 4));
}

// A body built byte by byte, independently of the records in memory: a route data file with the
// document's magic and a settings block inserted after the header.
TEST(DocumentBody, ReadsAnIndependentlyBuiltBodyKeepingStoredIconSizes) {
    RouteDataBuilder b;
    b.magic = "WLM";
    b.background = test::pngBytes(12, 10, 0x00FF00);
    BuiltLayer layer; // 99 x 77, three frames, key colour 0x123456
    layer.icon = test::pngBytes(30, 20, 0xFF0000);
    b.layers = {layer};
    BuiltSlip slip;
    slip.hasPicture = 1;
    slip.picture = test::pngBytes(5, 4, 0x0000FF);
    b.slips = {slip};
    ReplaySettings settings;
    fillPattern(&settings, sizeof settings, 5);
    QByteArray bytes = b.build();
    // Offset 10 is the end of the header, where a document has its settings and a route data file
    // goes straight on to the map.
    bytes.insert(10, reinterpret_cast<const char*>(&settings), sizeof settings);

    const ReadBack back = readBody(bytes);
    ASSERT_TRUE(back.result.ok()) << back.result.fullText().toStdString();
    EXPECT_TRUE(sameBytes(back.state.settings, settings));
    EXPECT_EQ(back.state.map.mapWidth, 800);
    ASSERT_EQ(back.state.layerCount, 1);
    const LayerRecord& read = back.state.layers[0];
    EXPECT_EQ(read.frameCount, 3);
    EXPECT_EQ(read.imageWidth, 99);
    EXPECT_EQ(read.imageHeight, 77);
    EXPECT_EQ(read.drawWidth, 33);
    EXPECT_EQ(read.drawHeight, 44);
    EXPECT_EQ(read.transparentColor, 0x123456);
    // The encoded icon is 30 x 20, but the prepared image takes the 99 x 77 of the record.
    EXPECT_EQ(back.state.layerIconImages[0].size(), QSize(99, 77));
    EXPECT_EQ(back.state.slipPictures[0].image().size(), QSize(5, 4));
    EXPECT_EQ(back.state.slips[0].pictureTransparentColor, 0xABCDEF);
}

TEST(DocumentBody, VersionOneWhitensLayerKeysAndKeepsSlipKeys) {
    ReplayState model = richModel();
    // Neither key is white, so both a key that was changed and one that was kept can be recognised
    // after reading.
    model.layers[0].transparentColor = 0x123456;
    model.slips[1].pictureTransparentColor = 0x654321;
    QByteArray body = writtenBody(model);
    // Bytes 3 to 5 of the header hold the version. Only they change, so the body is read as
    // version 1 with everything else as version 2 wrote it.
    body.replace(3, 3, "001");
    const ReadBack back = readBody(body);
    ASSERT_TRUE(back.result.ok()) << back.result.fullText().toStdString();
    EXPECT_EQ(back.version, 1);
    for (int i = 0; i < model.layerCount; ++i)
        EXPECT_EQ(back.state.layers[i].transparentColor, 0xFFFFFF) << i;
    for (int j = 0; j < model.slipCount; ++j)
        EXPECT_EQ(back.state.slips[j].pictureTransparentColor, model.slips[j].pictureTransparentColor) << j;
}

// The body is given as a function, so it is built when its test runs and not while the list of
// cases is set up.
struct RefusalCase {
    const char* name;
    QByteArray (*body)();
    int messageId;
    const char* detail;
};

class DocumentBodyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DocumentBodyRefusal, IsRefusedLikeTheRouteDataReader) {
    const RefusalCase& c = GetParam();
    const Result result = readBody(c.body()).result;
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), c.messageId);
    EXPECT_EQ(result.detail(), QString::fromUtf8(c.detail));
    EXPECT_EQ(result.icon(), MessageIcon::Error);
}

// Has the builder's own magic instead of the document's, so it is refused at the header and
// without a detail line.
QByteArray routeDataFile() {
    return RouteDataBuilder().build();
}
QByteArray versionThree() {
    return writtenBody(allocatedState()).replace(3, 3, "003");
}
QByteArray tooManyLayers() {
    // The layer count stands at 10 + 980 + 64 = 1054. No 1001 records follow it, so the expected
    // message can appear only if the limit is checked before the records are read; otherwise the
    // body would count as cut short.
    return writtenBody(allocatedState()).replace(1054, 4, encodeCount(1001));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentBodyRefusal,
    ::testing::Values(RefusalCase{"RouteDataFile", routeDataFile, msg::kWrongFileFormat, ""},
                      RefusalCase{"VersionThree", versionThree, msg::kUnsupportedVersion, "ver 003\n"},
                      RefusalCase{"TooManyLayers", tooManyLayers, msg::kTooManyLayers, "1001 > 1000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the parts of the rich model's body start, counted here from the layout rather than taken
// from the writer.
struct BodyOffsets {
    qint64 settings = 10, map = 990, layerCount = 1054, nodeCount = 0, slipCount = 0, background = 0,
           icons = 0, slipPictures = 0, end = 0;
};

BodyOffsets richOffsets() {
    const ReplayState model = richModel();
    BodyOffsets o;
    // Each list is a 4-byte count followed by records of fixed size. For the rich model this gives
    // 1054 + 4 + 3 * 152 = 1514 for the nodes, 1514 + 4 + 4 * 32 = 1646 for the slips and 1646 + 4
    // + 2 * 1108 = 3866 for the background.
    o.nodeCount = o.layerCount + 4 + 152 * model.layerCount;
    o.slipCount = o.nodeCount + 4 + 32 * model.nodeCount;
    o.background = o.slipCount + 4 + 1108 * model.slipCount;
    // Pictures follow one another without lengths between them; their sizes stand in the records.
    // Layer 2 and slip 0 have no picture and add nothing.
    o.icons = o.background + model.backgroundPicture.bytes().size();
    o.slipPictures = o.icons + model.layerPictures[0].bytes().size() + model.layerPictures[1].bytes().size();
    o.end = o.slipPictures + model.slipPictures[1].bytes().size();
    return o;
}

struct CutCase {
    const char* name;
    qint64 (*offset)(const BodyOffsets&);
    const char* detail; // empty: any detail line
};

class DocumentBodyCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(DocumentBodyCut, IsRefusedAsMalformed) {
    const CutCase& c = GetParam();
    const QByteArray body = writtenBody(richModel());
    // Confirms the hand-counted offsets against the real body first. If they were off, the cuts
    // would fall in other parts than their names say.
    ASSERT_EQ(body.size(), richOffsets().end);
    const Result result = readBody(body.left(c.offset(richOffsets()))).result;
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    EXPECT_TRUE(result.detail().endsWith('\n'));
    // The detail always ends in a line break, so more than one character means that it holds some
    // text as well.
    EXPECT_GT(result.detail().size(), 1);
    if (*c.detail) {
        EXPECT_EQ(result.detail(), QString::fromUtf8(c.detail));
    }
}

// The cuts fall inside a part or one byte before its end. Settings keeps 989 bytes, one too few;
// Nodes stops 8 bytes into the second 32-byte record. Icon loses the last byte of the icon that
// does not decode: such bytes are accepted when complete but refused when short.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentBodyCut,
    ::testing::Values(CutCase{"Header", [](const BodyOffsets&) { return qint64(6); }, ""},
                      CutCase{"Settings", [](const BodyOffsets& o) { return o.settings + 979; },
                              "再現設定が途中で切れています\n"},
                      CutCase{"Map", [](const BodyOffsets& o) { return o.map + 20; }, ""},
                      CutCase{"LayerCount", [](const BodyOffsets& o) { return o.layerCount + 3; }, ""},
                      CutCase{"Layers", [](const BodyOffsets& o) { return o.nodeCount - 1; }, ""},
                      CutCase{"Nodes", [](const BodyOffsets& o) { return o.nodeCount + 4 + 40; }, ""},
                      CutCase{"Slips", [](const BodyOffsets& o) { return o.background - 1; }, ""},
                      CutCase{"Background", [](const BodyOffsets& o) { return o.background + 5; }, ""},
                      CutCase{"Icon", [](const BodyOffsets& o) { return o.slipPictures - 1; }, ""},
                      CutCase{"SlipPicture", [](const BodyOffsets& o) { return o.end - 1; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentBody, EveryFailedWriteIsReported) {
    const ReplayState model = richModel();
    const QByteArray whole = writtenBody(model);
    // Tries every capacity from 0 to one byte less than needed, so the write fails once at each
    // position of the body, the last byte included.
    for (qint64 capacity = 0; capacity < whole.size(); ++capacity) {
        test::LimitedWriteDevice device(capacity);
        const Result result = writeDocumentBody(device, model);
        ASSERT_FALSE(result.ok()) << capacity;
        ASSERT_EQ(result.messageId(), msg::kSaveFailed) << capacity;
        ASSERT_TRUE(result.detail().isEmpty()) << capacity;
        ASSERT_EQ(result.icon(), MessageIcon::Error) << capacity;
    }
    // Room for exactly the whole body is enough, which shows that the failures above come from the
    // missing space alone.
    test::LimitedWriteDevice roomy(whole.size());
    EXPECT_TRUE(writeDocumentBody(roomy, model).ok());
    EXPECT_EQ(roomy.written(), whole);
}

// Size fields are written as the byte counts of the pictures that follow, whatever the model's
// records say, so that a body always reads back; the model itself is left as it was.
TEST(DocumentBody, SizeFieldsFollowTheBytesWritten) {
    ReplayState model = richModel();
    // Had the writer copied these sizes, the reader would take 7 bytes as the background and look
    // for the icons in the wrong place.
    model.map.backgroundDataSize = 7;
    model.layers[0].iconDataSize = 999;
    // The record still says 0 bytes, so the writer has to encode this image and store the size it
    // gets. The image's pixels are never set, which is why only its dimensions are compared below.
    model.layerPictures[2] = Picture::fromImage(QImage(6, 3, QImage::Format_RGB32)); // no kept bytes
    model.slips[1].pictureDataSize = 1;
    const QByteArray body = writtenBody(model);
    EXPECT_EQ(model.map.backgroundDataSize, 7);
    EXPECT_EQ(model.layers[0].iconDataSize, 999);
    // The size found while writing goes into the body alone; the model's record keeps its 0.
    EXPECT_EQ(model.layers[2].iconDataSize, 0);

    const ReadBack back = readBody(body);
    ASSERT_TRUE(back.result.ok()) << back.result.fullText().toStdString();
    const ReplayState& read = back.state;
    EXPECT_EQ(read.map.backgroundDataSize, model.backgroundPicture.bytes().size());
    EXPECT_EQ(read.layers[0].iconDataSize, model.layerPictures[0].bytes().size());
    EXPECT_EQ(read.layers[1].iconDataSize, kUndecodable.size());
    EXPECT_EQ(read.layers[2].iconDataSize, read.layerPictures[2].bytes().size());
    EXPECT_EQ(read.layerPictures[2].image().size(), QSize(6, 3));
    EXPECT_EQ(read.slips[1].pictureDataSize, model.slipPictures[1].bytes().size());
    EXPECT_EQ(read.slipPictures[1].bytes(), model.slipPictures[1].bytes());
}

} // namespace
} // namespace wl
