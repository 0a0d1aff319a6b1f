// A layer's icon image prepared from its picture at the layer's image size.
#include "model/layer_icon.h"

#include "imaging/picture.h"
#include "model/replay_state.h"
#include "support/test_images.h"
#include "text/message_ids.h"

#include <gtest/gtest.h>

using namespace wl;
using test::quadrants;

TEST(LayerIcon, LayerIconIsOpaqueWhiteWithThePictureOneToOne) {
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    state.layerCount = 3;
    state.layers[1].imageWidth = 64;
    state.layers[1].imageHeight = 64;
    // Wider than the icon (cut at the right) and lower (white below), with a transparent quadrant.
    state.layerPictures[1] = Picture::fromImage(quadrants(100, 40, true));
    ASSERT_TRUE(prepareLayerIcon(state, 1));

    const QImage& icon = state.layerIconImages[1];
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.format(), QImage::Format_ARGB32);
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(49, 19), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(63, 0), qRgb(0, 255, 0));
    EXPECT_EQ(icon.pixel(0, 39), qRgb(0, 0, 255));
    EXPECT_EQ(icon.pixel(63, 39), qRgb(255, 255, 255)); // transparent in the picture
    EXPECT_EQ(icon.pixel(10, 40), qRgb(255, 255, 255)); // below the picture
    EXPECT_EQ(icon.pixel(63, 63), qRgb(255, 255, 255));

    // Without a picture the icon is plain white; a new size replaces the old image.
    state.layers[2].imageWidth = 300;
    state.layers[2].imageHeight = 20;
    ASSERT_TRUE(prepareLayerIcon(state, 2));
    EXPECT_EQ(state.layerIconImages[2].size(), QSize(300, 20));
    EXPECT_EQ(state.layerIconImages[2].pixel(150, 10), qRgb(255, 255, 255));
}

TEST(LayerIcon, LayerIconRefusesSizesBeyondTheLimitsAndBadIndices) {
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    state.layers[0].imageWidth = 1501;
    state.layers[0].imageHeight = 64;
    state.layerIconImages[0] = QImage(8, 8, QImage::Format_ARGB32);
    const Result refused = prepareLayerIcon(state, 0);
    EXPECT_EQ(refused.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(refused.detail(),
              QStringLiteral("レイヤー 0 のアイコンイメージの大きさ（imageWidth × imageHeight）1501 × 64 "
                             "が上限の 1500 × 150 を超えています\n"));
    EXPECT_EQ(refused.icon(), MessageIcon::Error);
    EXPECT_TRUE(state.layerIconImages[0].isNull());

    state.layers[0].imageWidth = 1500;
    state.layers[0].imageHeight = 150;
    EXPECT_TRUE(prepareLayerIcon(state, 0));
    for (int layer : {-1, kMaxLayers}) {
        const Result outside = prepareLayerIcon(state, layer);
        EXPECT_FALSE(outside);
        EXPECT_EQ(outside.messageId(), 0) << "nothing to tell the user";
    }
}
