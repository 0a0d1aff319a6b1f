/*
 * Builds route data files in memory, whole or with a chosen fault, reads them, and compares the
 * filled ReplayState and the returned Result with what was planted. A RouteDataBuilder holds the
 * fields and turns them into bytes, which readBytes passes through a QBuffer to readRouteDataFile.
 * Several tests start from richFile and change one field, so that the refusal can come from that
 * field alone. The store of a state is allocated before anything is read into it. Parameterised
 * suites cover versions, capacities, cut files and negative sizes, and a sequential device stands
 * in for input whose length is unknown.
 */
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "support/message_recorder.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <cstring>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::BuiltSlip;
using test::MessageRecorder;
using test::RouteDataBuilder;

// Puts the version, which the reader hands back through a pointer, beside the result, so that a
// test can check both after one call.
struct ReadOutcome {
    Result result;
    int version = 0;
    bool ok() const { return result.ok(); }
};

// Reads from a copy because QBuffer wants an array it may change. The state is filled in place and
// can be examined even after a refusal.
ReadOutcome readBytes(const QByteArray& bytes, ReplayState& state) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ReadOutcome outcome;
    outcome.result = readRouteDataFile(buffer, state, &outcome.version);
    return outcome;
}

// Two layers, three nodes, two slips (one with a picture), a background and icons.
RouteDataBuilder richFile() {
    RouteDataBuilder b;
    b.background = test::pngBytes(40, 30, 0x336699);
    BuiltLayer first;
    // Names and texts are stored as CP932 bytes. The conversion result is dereferenced directly,
    // so the text must be one that CP932 can hold.
    first.name = *toCp932(QStringLiteral("先頭の船"));
    first.icon = test::pngBytes(64, 64, 0xFF0000);
    BuiltLayer second;
    second.name = "second";
    second.icon = test::pngBytes(16, 8, 0x00FF00);
    // All bits set reads back as -1 in the signed field of the record.
    second.transparentColor = 0xFFFFFFFF;
    b.layers = {first, second};
    // The values start with layer, slip and x and end with the departure seconds. A slip of -1 is
    // accepted although no slip has that index; other values must be below the number of slips.
    b.nodes = {BuiltNode{0, -1, 100, 120, 0, 60}, BuiltNode{1, 1, 300, 320, 30, 30},
               BuiltNode{1, -1, 500, 520, 90, 100}};
    BuiltSlip text;
    text.text = *toCp932(QStringLiteral("付箋の文字"));
    BuiltSlip picture;
    picture.hasPicture = 1;
    picture.picture = test::pngBytes(20, 10, 0x0000FF);
    picture.captionPlace = 2;
    b.slips = {text, picture};
    return b;
}

TEST(RouteDataReader, ReadsEveryRecordAndPicture) {
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const ReadOutcome outcome = readBytes(richFile().build(), state);
    ASSERT_TRUE(outcome.ok()) << outcome.result.fullText().toStdString();
    EXPECT_EQ(outcome.version, 2);

    // The map values are not set in richFile but come from the builder. They differ from each
    // other, so fields read in the wrong order would show.
    EXPECT_EQ(state.map.scrollX, 11);
    EXPECT_EQ(state.map.scrollY, 22);
    EXPECT_FLOAT_EQ(state.map.zoom, 2.5f);
    // Kept as stored, although the file has just two layers: the reader does not hold this index
    // against the layer count.
    EXPECT_EQ(state.map.mainLayer, 3);
    EXPECT_EQ(state.map.mapWidth, 800);
    EXPECT_EQ(state.map.mapRealHeight, 6000);
    EXPECT_FLOAT_EQ(state.map.latBottom, 35.5f);
    ASSERT_TRUE(state.backgroundPicture.hasImage());
    EXPECT_EQ(state.backgroundPicture.image().size(), QSize(40, 30));

    ASSERT_EQ(state.layerCount, 2);
    const LayerRecord& first = state.layers[0];
    // The name is an array inside the record, so sizeof gives the width of the whole field, which
    // bounds the conversion.
    EXPECT_EQ(fromCp932Field(first.name, sizeof first.name), QStringLiteral("先頭の船"));
    EXPECT_DOUBLE_EQ(first.baseTime.date, 45000.25);
    EXPECT_EQ(first.rotateWithHeading, 2);
    EXPECT_EQ(first.transparentColor, 0x00123456); // version 2 keeps the stored colours
    EXPECT_EQ(state.layers[1].transparentColor, -1);
    // Without the cast a signed char would give -91 instead of 0xA5 and the comparison would fail.
    EXPECT_EQ(static_cast<unsigned char>(first.reserved7C[0]), 0xA5); // reserved bytes are kept as read
    // Size fields of the file are not used: one frame of 64 x 64 until the icon editor says more.
    EXPECT_EQ(first.frameCount, 1);
    EXPECT_EQ(first.imageWidth, 64);
    EXPECT_EQ(first.imageHeight, 64);
    ASSERT_TRUE(state.layerPictures[1].hasImage());
    EXPECT_EQ(state.layerPictures[1].image().size(), QSize(16, 8));
    // Reading also prepares the icon images; no separate call is needed after loading.
    EXPECT_EQ(state.layerIconImages[0].size(), QSize(64, 64));
    EXPECT_EQ(QColor(state.layerIconImages[0].pixel(10, 10)), QColor(Qt::red));

    ASSERT_EQ(state.nodeCount, 3);
    EXPECT_EQ(state.nodes[1].layer, 1);
    EXPECT_EQ(state.nodes[1].slip, 1);
    EXPECT_EQ(state.nodes[2].x, 500);
    EXPECT_EQ(state.nodes[2].departureSeconds, 100);

    ASSERT_EQ(state.slipCount, 2);
    EXPECT_EQ(fromCp932Field(state.slips[0].text, sizeof state.slips[0].text), QStringLiteral("付箋の文字"));
    // The first slip has no flag and therefore no picture, and the picture that follows in the
    // file must go to slip 1.
    EXPECT_TRUE(state.slipPictures[0].isNull());
    ASSERT_TRUE(state.slipPictures[1].hasImage());
    EXPECT_EQ(state.slipPictures[1].image().size(), QSize(20, 10));
    EXPECT_EQ(state.slips[1].pictureTransparentColor, 0x00ABCDEF);
    EXPECT_EQ(state.slips[1].captionPlace, 2);
}

TEST(RouteDataReader, VersionOneGetsWhiteIconKeysAndOpaqueSlipPictures) {
    RouteDataBuilder b = richFile();
    b.version = "001";
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const ReadOutcome outcome = readBytes(b.build(), state);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.version, 1);
    // The records hold 0x00123456 and 0xFFFFFFFF, as in the version 2 test, yet both layers come
    // back white: for version 1 the stored value is passed over.
    EXPECT_EQ(state.layers[0].transparentColor, 0xFFFFFF);
    EXPECT_EQ(state.layers[1].transparentColor, 0xFFFFFF);
    // The stored 0x00ABCDEF is passed over in the same way and replaced by -1.
    EXPECT_EQ(state.slips[0].pictureTransparentColor, -1);
    EXPECT_EQ(state.slips[1].pictureTransparentColor, -1);
}

// Three version characters as they stand in the file, and the number they must be read as.
struct VersionCase {
    const char* name;
    QByteArray characters;
    int accepted; // 0: refused
};

class RouteDataVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(RouteDataVersion, FollowsStringToIntegerRules) {
    const VersionCase& c = GetParam();
    RouteDataBuilder b;
    b.version = c.characters;
    // The length is given explicitly, so exactly these four bytes are stored after the version,
    // whatever their values.
    b.afterVersion = QByteArray("\xFF\x01zz", 4); // never looked at
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const ReadOutcome outcome = readBytes(b.build(), state);
    if (c.accepted) {
        EXPECT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.version, c.accepted);
    } else {
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.result.messageId(), msg::kUnsupportedVersion);
        // The detail repeats the characters, not the number made from them: "000" and "abc" both
        // count as 0 but are reported as "ver 000" and "ver abc".
        EXPECT_EQ(outcome.result.detail(), QStringLiteral("ver ") + QString::fromLatin1(c.characters) + "\n");
        EXPECT_EQ(outcome.result.icon(), MessageIcon::Error);
    }
}

// Leading spaces are skipped and digits are taken up to the first other character, so " 1 " gives
// 1 and "2ab" gives 2. Without digits the value is 0. Only 1 and 2 are accepted, so "012" is
// refused although it contains both digits.
INSTANTIATE_TEST_SUITE_P(Cases, RouteDataVersion,
                         ::testing::Values(VersionCase{"TwoPadded", "2  ", 2},
                                           VersionCase{"Leading", " 1 ", 1}, VersionCase{"Zeros", "002", 2},
                                           VersionCase{"Suffix", "2ab", 2}, VersionCase{"Three", "003", 0},
                                           VersionCase{"Zero", "000", 0}, VersionCase{"Letters", "abc", 0},
                                           VersionCase{"Twelve", "012", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteDataReader, WrongMagicIsRefusedWithEmptyDetail) {
    RouteDataBuilder b;
    b.magic = "WLM";
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build(), state).result;
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    // An empty QString equals a null one, so this asks only that there is no text.
    EXPECT_EQ(result.detail(), QString());
}

// How many records of each kind to write, and the refusal expected. The detail is plain ASCII, as
// it holds only the two numbers compared.
struct LimitCase {
    const char* name;
    int layers, nodes, slips;
    int messageId; // 0: accepted
    const char* detail;
};

class RouteDataLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RouteDataLimits, CountsAboveCapacityAreRefused) {
    const LimitCase& c = GetParam();
    RouteDataBuilder b;
    // Makes that many default records, so the counts and the records in the file agree and the
    // capacity is the only thing that can be exceeded.
    b.layers = QList<BuiltLayer>(c.layers);
    b.nodes = QList<BuiltNode>(c.nodes);
    b.slips = QList<BuiltSlip>(c.slips);
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build(), state).result;
    if (c.messageId == 0) {
        EXPECT_TRUE(result.ok()) << result.fullText().toStdString();
        EXPECT_EQ(state.layerCount, c.layers);
        EXPECT_EQ(state.nodeCount, c.nodes);
        EXPECT_EQ(state.slipCount, c.slips);
        // An accepted file has no refusal to check, so the rest is for the other cases.
        return;
    }
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), c.messageId);
    EXPECT_EQ(result.detail(), QString::fromLatin1(c.detail));
    // The refused count is not left standing.
    const int32_t refused = c.messageId == msg::kTooManyLayers  ? state.layerCount
                            : c.messageId == msg::kTooManyNodes ? state.nodeCount
                                                                : state.slipCount;
    // Just the count that belongs to the message is checked. The one layer of Nodes10001, for
    // example, is not looked at.
    EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteDataLimits,
    ::testing::Values(LimitCase{"AllAtCapacity", 1000, 10000, 1000, 0, ""},
                      LimitCase{"Layers1001", 1001, 0, 0, msg::kTooManyLayers, "1001 > 1000\n"},
                      LimitCase{"Nodes10001", 1, 10001, 0, msg::kTooManyNodes, "10001 > 10000\n"},
                      LimitCase{"Slips1001", 1, 0, 1001, msg::kTooManySlips, "1001 > 1000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 0x80000002 is -2147483646 as a signed number. A check for "more than 1000" alone would let it
// through, so it must be caught separately, and as a malformed file instead of one with too many
// records.
TEST(RouteDataReader, CountWithTopBitSetIsMalformed) {
    for (int which = 0; which < 3; ++which) {
        RouteDataBuilder b;
        (which == 0 ? b.layerCountField : which == 1 ? b.nodeCountField : b.slipCountField) = 0x80000002u;
        ReplayState state;
        ASSERT_TRUE(allocateStore(state));
        const Result result = readBytes(b.build(), state).result;
        EXPECT_FALSE(result.ok()) << which;
        EXPECT_EQ(result.messageId(), msg::kWrongFileFormat) << which;
        EXPECT_FALSE(result.detail().isEmpty()) << which;
        EXPECT_EQ(state.layerCount + state.nodeCount + state.slipCount, 0) << which;
    }
}

// A file cut anywhere is refused as malformed with a detail; never read on past its end.
class RouteDataTruncated : public ::testing::TestWithParam<const char*> {};

// Cuts the same rich file inside one section after another. The sections follow in the order of
// the names, and the builder's offsets tell where each begins.
TEST_P(RouteDataTruncated, IsRefusedAsMalformed) {
    const RouteDataBuilder b = richFile();
    const RouteDataBuilder::Offsets o = b.offsets();
    const QString where = QString::fromLatin1(GetParam());
    // Each count takes four bytes, so + 2 leaves half of it. "Layers" passes the count and one
    // record of 152 bytes and ends ten bytes into the second; "SlipRecords" ends 1000 bytes into
    // the second slip. "Icon" and the last case lack one final byte, which catches a check that is
    // off by one.
    const qint64 cut = where == "Header"        ? 7
                       : where == "Map"         ? o.map + 40
                       : where == "LayerCount"  ? o.layerCount + 2
                       : where == "Layers"      ? o.layerCount + 4 + 152 + 10
                       : where == "Nodes"       ? o.nodeCount + 4 + 31
                       : where == "SlipRecords" ? o.slipCount + 4 + 1108 + 1000
                       : where == "Background"  ? o.background + 5
                       : where == "Icon"        ? o.slipPictures - 1
                                                : o.end - 1;
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build().left(cut), state).result;
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    EXPECT_TRUE(result.detail().endsWith('\n'));
    // More than one character is needed, since a lone line break would pass the check before this.
    EXPECT_GT(result.detail().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteDataTruncated,
                         ::testing::Values("Header", "Map", "LayerCount", "Layers", "Nodes", "SlipRecords",
                                           "Background", "Icon", "SlipPicture"),
                         [](const auto& info) { return std::string(info.param); });

// Pictures lie one after another without marks between them, so each must be passed by its exact
// stored size. The good pictures come last and have sizes of their own, 12 x 6 and 7 x 5, so a
// slip in position shows as a missing or wrong image.
TEST(RouteDataReader, EmptyAndUndecodableIconsKeepLaterPicturesInStep) {
    RouteDataBuilder b;
    BuiltLayer empty;
    BuiltLayer junk;
    junk.icon = QByteArray("this is not a picture at all");
    BuiltLayer good;
    good.icon = test::pngBytes(12, 6, 0x0000FF);
    b.layers = {empty, junk, good};
    BuiltSlip noPicture; // a size without the flag: no bytes in the file
    // If these 500 bytes were counted, the picture of the next slip would be looked for 500 bytes
    // too late.
    noPicture.pictureSizeField = 500;
    BuiltSlip picture;
    picture.hasPicture = 1;
    picture.picture = test::pngBytes(7, 5, 0x00FF00);
    b.slips = {noPicture, picture};
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    ASSERT_TRUE(readBytes(b.build(), state).ok());
    // No bytes at all gives a null picture, unlike the undecodable icon below, which has bytes but
    // no image.
    EXPECT_TRUE(state.layerPictures[0].isNull());
    EXPECT_TRUE(state.layerIconImages[0].isNull());
    EXPECT_FALSE(state.layerPictures[1].hasImage());
    EXPECT_EQ(state.layerPictures[1].bytes(), junk.icon); // kept so that it can be written back
    ASSERT_TRUE(state.layerPictures[2].hasImage());
    EXPECT_EQ(state.layerPictures[2].image().size(), QSize(12, 6));
    EXPECT_TRUE(state.slipPictures[0].isNull());
    ASSERT_TRUE(state.slipPictures[1].hasImage());
    EXPECT_EQ(state.slipPictures[1].image().size(), QSize(7, 5));
}

TEST(RouteDataReader, ReferencesToMissingSlipsAndNegativeSizesAreMalformed) {
    // True only for a refusal as a malformed file that has a detail. The builder is taken by
    // value, so the caller's copy is untouched.
    const auto refuse = [](RouteDataBuilder b) {
        ReplayState state;
        // ASSERT_TRUE returns without a value and cannot be used in a function that gives one;
        // returning false fails the expectation at the caller instead.
        if (!allocateStore(state))
            return false;
        const Result result = readBytes(b.build(), state).result;
        return !result.ok() && result.messageId() == msg::kWrongFileFormat && !result.detail().isEmpty();
    };
    RouteDataBuilder base = richFile();
    RouteDataBuilder slipMissing = base;
    // The two slips have the indices 0 and 1, so 2 is the first that is missing.
    slipMissing.nodes[0].slip = 2;
    EXPECT_TRUE(refuse(slipMissing));
    RouteDataBuilder hugePicture = base;
    // The largest positive 32-bit value. It passes a check for negative sizes and has to be
    // refused because the file holds far fewer bytes.
    hugePicture.slips[1].pictureSizeField = 0x7FFFFFFF;
    EXPECT_TRUE(refuse(hugePicture));
}

// Every stored picture size is checked for a negative value, each with its own line.
struct NegativeSizeCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*plant)(RouteDataBuilder&);
    const char16_t* detail;
};

class RouteDataReaderNegativeSize : public ::testing::TestWithParam<NegativeSizeCase> {};

TEST_P(RouteDataReaderNegativeSize, IsMalformedWithItsOwnDetail) {
    RouteDataBuilder b = richFile();
    GetParam().plant(b);
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build(), state).result;
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    // The exact line is compared, so the reader must name the right field and index and show the
    // stored value. The cases use -1, -4 and -2 to keep a fixed number from passing.
    EXPECT_EQ(result.detail(), QString::fromUtf16(GetParam().detail));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RouteDataReaderNegativeSize,
    ::testing::Values(NegativeSizeCase{"Background", [](RouteDataBuilder& b) { b.backgroundSizeField = -1; },
                                       u"背景地図のサイズが負の値です（-1）\n"},
                      NegativeSizeCase{"Icon", [](RouteDataBuilder& b) { b.layers[0].iconSizeField = -4; },
                                       u"レイヤー 0 のアイコンのサイズが負の値です（-4）\n"},
                      NegativeSizeCase{"SlipPicture",
                                       [](RouteDataBuilder& b) { b.slips[1].pictureSizeField = -2; },
                                       u"付箋 1 の画像のサイズが負の値です（-2）\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A device that cannot tell its length, like a pipe.
class SequentialBytes : public QIODevice {
public:
    // The device opens itself, since QIODevice gives out no bytes before it is open.
    explicit SequentialBytes(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    // For a sequential device, size() reports the bytes available now and not a total length, so a
    // reader cannot rely on it as a bound.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        // Gives at most what is left: with 100 bytes held and 90 taken, a request for 64 gets 10.
        // The next one gets -1, the end of the stream.
        const qint64 n = qMin(max, qint64(bytes_.size()) - at_);
        if (n <= 0)
            return -1;
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    // QIODevice requires this method; writing is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    // The position is kept here because the data of a sequential device can only be taken forward,
    // once.
    qint64 at_ = 0;
};

TEST(RouteDataReader, StreamWithoutLengthIsReadAndBoundedAlike) {
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    SequentialBytes whole(richFile().build());
    // Called directly, because readBytes would wrap the bytes in a QBuffer, which knows its
    // length. The version pointer is left out, as it is optional.
    ASSERT_TRUE(readRouteDataFile(whole, state));
    EXPECT_EQ(state.slipPictures[1].image().size(), QSize(20, 10));
    EXPECT_EQ(state.layerPictures[1].image().size(), QSize(16, 8));

    RouteDataBuilder huge = richFile();
    huge.slips[1].pictureSizeField = 0x7FFFFFFF; // claims 2 GB, holds a few hundred bytes
    // Nothing is removed from these bytes; only the claimed size is too large. With no length to
    // compare it with, the shortage has to be noticed when the stream ends.
    SequentialBytes cut(huge.build());
    const Result result = readRouteDataFile(cut, state);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
}

// The companion application writes nodes whose layer index is at or past layerCount. They load,
// keep their slip, and belong to no layer.
TEST(RouteDataReader, NodesOfNoLayerAreKept) {
    RouteDataBuilder b = richFile();
    b.nodes.append(BuiltNode{2, 0, 600, 620, 120, 130});      // just past the two layers
    b.nodes.append(BuiltNode{65535, -1, 700, 720, 140, 150}); // the largest index a record holds
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build(), state).result;
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    // Nodes that name further layers must not raise the count.
    EXPECT_EQ(state.layerCount, 2);
    ASSERT_EQ(state.nodeCount, 5);
    EXPECT_EQ(state.nodes[3].layer, 2);
    // Slip 0 exists. The slip reference is still checked for such a node, only the layer index is
    // free.
    EXPECT_EQ(state.nodes[3].slip, 0);
    // The index is unsigned: read as a signed 16-bit value, 65535 would become -1.
    EXPECT_EQ(state.nodes[4].layer, 65535);
    // What follows the records is read from the right place.
    ASSERT_TRUE(state.slipPictures[1].hasImage());
    EXPECT_EQ(state.slipPictures[1].image().size(), QSize(20, 10));
}

// Every detail is a Japanese line from the string table: none of them is the text of a library or
// of this program's source.
TEST(RouteDataReader, MalformedDetailsAreJapaneseLines) {
    RouteDataBuilder negativeIcon = richFile();
    negativeIcon.layers[1].iconSizeField = -4;
    RouteDataBuilder cutRecords = richFile();
    // Leaves the node count and 40 bytes of records, too few for the three nodes claimed. The
    // detail gives the claimed number, 3, and not how many records were whole.
    const QByteArray cutBytes = cutRecords.build().left(cutRecords.offsets().nodeCount + 4 + 40);
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    EXPECT_EQ(readBytes(negativeIcon.build(), state).result.detail(),
              QStringLiteral("レイヤー 1 のアイコンのサイズが負の値です（-4）\n"));
    EXPECT_EQ(readBytes(cutBytes, state).result.detail(),
              QStringLiteral("ノードのレコードが途中で切れています（3 件）\n"));
}

// Reading shows nothing: what happened is only returned, for the caller to show.
TEST(RouteDataReader, ReportsByValueAndShowsNothing) {
    RouteDataBuilder wrongVersion = richFile();
    wrongVersion.version = "009";
    RouteDataBuilder tooManyNodes;
    tooManyNodes.nodes = QList<BuiltNode>(10001);
    // Created before the reads, so that a message shown during one of them would be recorded.
    MessageRecorder messages;
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    EXPECT_EQ(readBytes(wrongVersion.build(), state).result.messageId(), msg::kUnsupportedVersion);
    EXPECT_EQ(readBytes(tooManyNodes.build(), state).result.messageId(), msg::kTooManyNodes);
    // The first 100 bytes alone. Together the three reads cover a wrong version, too many records
    // and a malformed file, and none of them may show a message.
    EXPECT_EQ(readBytes(richFile().build().left(100), state).result.messageId(), msg::kWrongFileFormat);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace wl
