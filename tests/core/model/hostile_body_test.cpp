// Files that would cost far more than they hold: pictures are sized before they are decoded and
// refused, by name, beyond what can be drawn or beyond the document's budget; a body ends where its
// last picture does.
#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "support/picture_bytes.h"
#include "support/route_data_builder.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltSlip;
using test::RouteDataBuilder;

// A 1-bit picture of w x h: a few kilobytes that decode into w x h x 4 bytes.
QByteArray monoPng(int w, int h) {
    QImage image(w, h, QImage::Format_Mono);
    // One value throughout lets PNG shrink the pixels to very little. At 8000 x 8000 the decoded
    // form would be 8000 x 8000 x 4 = 256,000,000 bytes.
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Result readBytes(const QByteArray& bytes, ReplayState& state) {
    // QBuffer needs a pointer to an array it may change, so it gets a copy; the caller's bytes
    // stay as they are and can be read again.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readRouteDataFile(buffer, state);
}

BuiltLayer layerWithIcon(const QByteArray& icon) {
    BuiltLayer layer;
    layer.icon = icon;
    return layer;
}

BuiltSlip slipWithPicture(const QByteArray& picture) {
    BuiltSlip slip;
    // The flag and the bytes go together: a slip's picture is stored in the file only when the
    // flag is set.
    slip.hasPicture = 1;
    slip.picture = picture;
    return slip;
}

// One picture fault and the refusal it must give. The make function changes a default builder, so
// the planted picture is the only thing that sets one case apart from another.
struct HostileCase {
    const char* name;
    std::function<void(RouteDataBuilder&)> make;
    int messageId;
    const char* detail; // UTF-8, without the final line break
};

class HostilePictures : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePictures, AreRefusedByNameBeforeTheyAreDecoded) {
    const HostileCase& c = GetParam();
    RouteDataBuilder b;
    c.make(b);
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(b.build(), state);
    EXPECT_EQ(result.messageId(), c.messageId);
    // The whole text is compared, including the index and both dimensions, so a refusal that comes
    // from another picture or for another reason fails the case.
    EXPECT_EQ(result.detail(), QString::fromUtf8(c.detail) + '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePictures,
    ::testing::Values(
        HostileCase{"BackgroundLargerThanTheMap",
                    [](RouteDataBuilder& b) { b.background = monoPng(801, 600); }, msg::kSizeTooLarge,
                    "背景地図の画像は 801 × 600 ピクセルで、描画できる大きさ（800 × 600 "
                    "ピクセルまで）を超えています"},
        HostileCase{"SlipPictureWiderThanAnyPicture",
                    [](RouteDataBuilder& b) {
                        b.slips = {BuiltSlip{}, slipWithPicture(monoPng(8193, 8))};
                    },
                    msg::kSizeTooLarge,
                    "付箋 1 の画像は 8193 × 8 ピクセルで、描画できる大きさ（8192 × 8192 "
                    "ピクセルまで）を超えています"},
        HostileCase{"PictureWhosePixelsAreCut",
                    [](RouteDataBuilder& b) {
                        const QByteArray whole = test::pngBytes(200, 100, 0x336699);
                        b.slips = {slipWithPicture(whole.left(whole.indexOf("IDAT") + 8))};
                    },
                    msg::kWrongFileFormat, "付箋 0 の画像（200 × 100 ピクセル）を読み取れません"},
        // An MNG tells its size to no reader before decoding (one of 121 bytes declares 8000 x 8000):
        // it is refused from its header, wherever it stands.
        HostileCase{"IconThatIsAnMng",
                    [](RouteDataBuilder& b) { b.layers = {layerWithIcon(test::hostileMng(8000))}; },
                    msg::kWrongFileFormat, "レイヤー 0 のアイコン画像を読み取れません"},
        HostileCase{"SlipPictureThatIsAnMng",
                    [](RouteDataBuilder& b) { b.slips = {slipWithPicture(test::hostileMng(8000))}; },
                    msg::kWrongFileFormat, "付箋 0 の画像を読み取れません"},
        HostileCase{"BackgroundThatIsAnMng",
                    [](RouteDataBuilder& b) {
                        b.mapWidth = b.mapHeight = 8000;
                        b.background = test::hostileMng(8000);
                    },
                    msg::kWrongFileFormat, "背景地図の画像を読み取れません"},
        // The library decodes a BMP whose rows stop short as a whole picture, the missing rows left
        // as memory held them.
        HostileCase{"IconBmpCutInHalf",
                    [](RouteDataBuilder& b) {
                        const QByteArray whole = test::encodedPicture(test::gradientImage(64, 64), "bmp");
                        b.layers = {layerWithIcon(whole.left(whole.size() / 2))};
                    },
                    msg::kWrongFileFormat, "レイヤー 0 のアイコン画像（64 × 64 ピクセル）を読み取れません"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored icon too large to draw costs the layer its picture, not the user the whole replay.
TEST(HostileBody, IconsTooLargeToDrawAreLeftOutAndTheRestIsRead) {
    RouteDataBuilder b;
    b.layers = {layerWithIcon(monoPng(1500, 150)), layerWithIcon(monoPng(1500, 151)),
                layerWithIcon(monoPng(8000, 8000)), layerWithIcon(monoPng(64, 64))};
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    ASSERT_TRUE(readBytes(b.build(), state));
    EXPECT_EQ(
        state.iconsLeftOut,
        (QStringList{
            QStringLiteral("レイヤー 1 のアイコン画像は 1500 × 151 ピクセルで、描画できる大きさ（1500 × "
                           "150 ピクセルまで）を超えています"),
            QStringLiteral("レイヤー 2 のアイコン画像は 8000 × 8000 ピクセルで、描画できる大きさ（1500 "
                           "× 150 ピクセルまで）を超えています")}));
    EXPECT_EQ(state.layerCount, 4);
    EXPECT_TRUE(state.layerPictures[0].hasImage());
    EXPECT_FALSE(state.layerPictures[1].hasImage());
    EXPECT_FALSE(state.layerPictures[2].hasImage());
    EXPECT_TRUE(state.layerPictures[3].hasImage());
    EXPECT_FALSE(state.layerIconImages[3].isNull());
}

TEST(HostileBody, BytesPastTheLastPictureAreCountedInTheDetail) {
    RouteDataBuilder b;
    const QByteArray bytes = b.build();
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = readBytes(bytes + QByteArray(20, 'x'), state);
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(result.detail(),
              QStringLiteral("本体のあとに余分なデータが 20 バイトあります（本体は %1 バイト）\n")
                  .arg(bytes.size()));
    // The same bytes without the tail are accepted, into the state that the refused read has
    // already used.
    EXPECT_TRUE(readBytes(bytes, state));
}

TEST(HostileBody, PicturesTogetherStayWithinTheDocumentsBudget) {
    // The budget is held outside the state and lasts beyond this test, so the value returned here
    // is put back at the end.
    const qint64 previous = setDocumentPicturePixelBudget(2000);
    RouteDataBuilder b;
    b.layers = {layerWithIcon(test::pngBytes(40, 30, 0xFF0000))}; // 1200 pixels
    // Another 1200 pixels. Each picture fits into 2000 alone, but 1200 + 1200 = 2400 does not; the
    // icon is counted first, so the slip is the one refused.
    b.slips = {slipWithPicture(test::pngBytes(40, 30, 0x00FF00))};
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result over = readBytes(b.build(), state);
    EXPECT_EQ(over.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(
        over.detail(),
        QStringLiteral("付箋 0 の画像（40 × 30 ピクセル）で画像の合計が上限の 2000 ピクセルを超えます\n"));

    // A sum equal to the budget is allowed. The second read must also start counting from zero:
    // pixels left over from the refused read would push it past 2400.
    setDocumentPicturePixelBudget(2400);
    EXPECT_TRUE(readBytes(b.build(), state));
    setDocumentPicturePixelBudget(previous);
    // The budget found at the start has to be the default, 256 x 1,048,576 = 268,435,456 pixels.
    EXPECT_EQ(documentPicturePixelBudget(), qint64(256) << 20);
}

} // namespace
} // namespace wl
