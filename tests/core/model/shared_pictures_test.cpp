// Pictures a body holds several times over are held once: the layers' icons and slips' pictures of
// equal bytes share the first decode, and icon images made from one picture at one size share one
// image, pixel for pixel what each would be alone; each picture still counts against the budget.
#include "document/document_body.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_draw.h"
#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "support/route_data_builder.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace wl {
namespace {

Result readBytes(QByteArray bytes, ReplayState& state) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readRouteDataFile(buffer, state);
}

test::BuiltLayer layerWithIcon(const QByteArray& icon) {
    test::BuiltLayer layer;
    layer.icon = icon;
    return layer;
}

// The route data read, the icon sizes given, and the whole read again as a document (which keeps
// them).
Result readAsDocument(const QByteArray& routeData, const std::vector<int>& imageWidths, ReplayState& state) {
    ReplayState first;
    if (!allocateStore(first) || !readBytes(routeData, first))
        return Result::quietFailure();
    for (size_t layer = 0; layer < imageWidths.size(); ++layer)
        first.layers[layer].imageWidth = imageWidths[layer];
    QByteArray body;
    QBuffer out(&body);
    out.open(QIODevice::WriteOnly);
    if (!writeDocumentBody(out, first))
        return Result::quietFailure();
    QBuffer in(&body);
    in.open(QIODevice::ReadOnly);
    return readDocumentBody(in, state);
}

TEST(SharedPictures, EqualIconsAreDecodedAndMadeOnceAndDrawnAsEachAlone) {
    const QByteArray red = test::pngBytes(40, 30, 0xFF0000);
    const QByteArray blue = test::pngBytes(40, 30, 0x0000FF);
    test::RouteDataBuilder b;
    // Layers 0, 1 and 3: one picture at one size; 2 another picture; 4 the first at another size.
    b.layers = {layerWithIcon(red), layerWithIcon(red), layerWithIcon(blue), layerWithIcon(red),
                layerWithIcon(red)};
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    ASSERT_TRUE(readAsDocument(b.build(), {64, 64, 64, 64, 48}, state));
    ASSERT_EQ(state.layers[4].imageWidth, 48);

    const auto pixelsOf = [&](int layer) { return state.layerPictures[size_t(layer)].image().constBits(); };
    const auto iconOf = [&](int layer) { return state.layerIconImages[size_t(layer)].constBits(); };
    EXPECT_EQ(pixelsOf(1), pixelsOf(0));
    EXPECT_EQ(pixelsOf(3), pixelsOf(0));
    EXPECT_EQ(pixelsOf(4), pixelsOf(0));
    EXPECT_NE(pixelsOf(2), pixelsOf(0));
    EXPECT_EQ(iconOf(1), iconOf(0));
    EXPECT_EQ(iconOf(3), iconOf(0));
    EXPECT_NE(iconOf(2), iconOf(0));
    EXPECT_NE(iconOf(4), iconOf(0));

    // Each one exactly as its own bytes decode and its own icon is made.
    for (int layer = 0; layer < 5; ++layer) {
        const QByteArray& bytes = b.layers[layer].icon;
        qint64 budget = 1 << 20;
        const BoundedPicture alone = decodeBoundedPicture(bytes, QSize(1500, 150), budget);
        EXPECT_EQ(state.layerPictures[size_t(layer)].bytes(), bytes) << layer;
        EXPECT_TRUE(state.layerPictures[size_t(layer)].image() == alone.picture.image()) << layer;
        QImage icon;
        ASSERT_TRUE(makeIconImage(alone.picture, state.layers[size_t(layer)].imageWidth,
                                  state.layers[size_t(layer)].imageHeight, icon));
        EXPECT_EQ(state.layerIconImages[size_t(layer)].size(), QSize(layer == 4 ? 48 : 64, 64)) << layer;
        EXPECT_TRUE(state.layerIconImages[size_t(layer)] == icon) << layer;
    }

    // Painting on one layer's icon leaves the others' as they were.
    state.layerIconImages[1].setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_NE(iconOf(1), iconOf(0));
    EXPECT_EQ(state.layerIconImages[0].pixel(0, 0), state.layerIconImages[3].pixel(0, 0));
    EXPECT_NE(state.layerIconImages[0].pixel(0, 0), qRgb(1, 2, 3));
}

TEST(SharedPictures, EqualPicturesEachCountAgainstTheBudget) {
    const QByteArray green = test::pngBytes(40, 30, 0x00FF00); // 1200 pixels each
    test::RouteDataBuilder b;
    b.layers = {layerWithIcon(green)};
    test::BuiltSlip slip;
    slip.hasPicture = 1;
    slip.picture = green;
    b.slips = {slip};
    b.slips[0].node = 0;
    const qint64 previous = setDocumentPicturePixelBudget(2000);
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result over = readBytes(b.build(), state);
    EXPECT_EQ(over.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(
        over.detail(),
        QStringLiteral("付箋 0 の画像（40 × 30 ピクセル）で画像の合計が上限の 2000 ピクセルを超えます\n"));
    setDocumentPicturePixelBudget(2400);
    ReplayState fits;
    ASSERT_TRUE(allocateStore(fits));
    EXPECT_TRUE(readBytes(b.build(), fits));
    EXPECT_EQ(fits.slipPictures[0].image().constBits(), fits.layerPictures[0].image().constBits());
    setDocumentPicturePixelBudget(previous);
}

} // namespace
} // namespace wl
