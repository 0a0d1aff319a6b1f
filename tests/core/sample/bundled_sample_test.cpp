// The bundled sample, as the program imports it: it has to load without a message and give a replay
// worth watching.
#include "imaging/picture_io.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "text/cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace wl;

namespace {

class BundledSample : public ::testing::Test {
protected:
    // Runs before each test, so every test gets a state freshly imported from the container. The
    // fatal assertions and the skip here keep the test body from running on a state that was not
    // filled.
    void SetUp() override {
        path = test::bundledSample();
        if (path.isEmpty())
            GTEST_SKIP() << "sample.txa was not built beside the executables";
        // A working folder of this test's own: tests run side by side and extract the same name.
        ASSERT_TRUE(temporaryRoot.isValid());
        // The root is switched before the import, which extracts into it, and the old one is kept
        // for TearDown to put back.
        previousRoot = setWorkingFolderRoot(temporaryRoot.path());
        ASSERT_TRUE(allocateStore(state));
        ASSERT_TRUE(importTimeSeriesFile(path, state));
        // A successful result is not enough: the import must also have raised no message. If it
        // did, the first one is printed.
        ASSERT_TRUE(recorder.empty()) << recorder.messages.first().fullText().toStdString();
    }

    void TearDown() override { setWorkingFolderRoot(previousRoot); }

    // The moment of a node in days: its layer's base time plus an offset in seconds. An offset of
    // 43200 adds 0.5, so nodes of layers with different base times can be compared.
    double instant(const NodeRecord& node, int32_t seconds) const {
        return state.layers[node.layer].baseTime.date + seconds / 86400.0;
    }

    QTemporaryDir temporaryRoot;
    QString previousRoot;
    test::MessageRecorder recorder;
    ReplayState state;
    QString path;
};

} // namespace

TEST_F(BundledSample, MapIsARealPlaceDrawnToScale) {
    ASSERT_TRUE(state.backgroundPicture.hasImage());
    EXPECT_EQ(pictureSizeInPixels(state.backgroundPicture), QSize(state.map.mapWidth, state.map.mapHeight));
    // These two bytes open a JPEG stream, so the background is kept in its encoded form beside the
    // decoded size checked above.
    EXPECT_TRUE(state.backgroundPicture.bytes().startsWith("\xFF\xD8"));
    // Tokyo Bay: east of Greenwich, north of the equator, a few tens of kilometres across.
    EXPECT_GT(state.map.lonLeft, 139.0f);
    EXPECT_LT(state.map.lonLeft, state.map.lonRight);
    // Latitude falls from the top edge to the bottom one, because north is up.
    EXPECT_GT(state.map.latTop, state.map.latBottom);
    EXPECT_GT(state.map.mapRealWidth, 20000);
    const double metresPerPixelAcross = double(state.map.mapRealWidth) / state.map.mapWidth;
    const double metresPerPixelDown = double(state.map.mapRealHeight) / state.map.mapHeight;
    // Both scales must agree within one percent, so that a distance looks the same across and down
    // the map.
    EXPECT_NEAR(metresPerPixelAcross / metresPerPixelDown, 1.0, 0.01);
}

TEST_F(BundledSample, LayersHaveTheirOwnIconsOneOfThemAnimated) {
    ASSERT_GE(state.layerCount, 5);
    ASSERT_LE(state.layerCount, 10);
    int strips = 0;
    for (int i = 0; i < state.layerCount; ++i) {
        const LayerRecord& layer = state.layers[i];
        EXPECT_FALSE(fromCp932Field(layer.name, sizeof layer.name).isEmpty());
        ASSERT_TRUE(state.layerPictures[i].hasImage()) << i;
        const QSize size = pictureSizeInPixels(state.layerPictures[i]);
        // A strip of frames is recognised by its shape alone, since the import leaves frameCount
        // at 1 for every layer, as checked below.
        if (size.width() >= 3 * size.height())
            ++strips;
        // The importer's defaults, and a prepared icon image that is not blank.
        EXPECT_EQ(layer.frameCount, 1);
        const QImage& icon = state.layerIconImages[i];
        ASSERT_EQ(icon.size(), QSize(64, 64));
        // The corner has to show the white that is also the layer's transparent colour, and the
        // centre something else, so a blank or wholly filled image fails.
        EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_NE(icon.pixel(32, 32), qRgb(255, 255, 255)) << i;
        EXPECT_EQ(layer.transparentColor, 0xFFFFFF);
    }
    EXPECT_EQ(strips, 1);
}

TEST_F(BundledSample, RoutesSpreadOverADayAndTheNightWithStaysAndPassThroughNodes) {
    ASSERT_GT(state.nodeCount, 0);
    int untimed = 0, stays = 0, passes = 0;
    // Starting values beyond any expected date, so the first timed node replaces both.
    double first = 1e9, last = 0;
    std::map<int, const NodeRecord*> lastOfLayer;
    for (int i = 0; i < state.nodeCount; ++i) {
        const NodeRecord& node = state.nodes[i];
        ASSERT_LT(node.layer, state.layerCount);
        EXPECT_GE(node.x, 0);
        EXPECT_LT(node.x, state.map.mapWidth);
        EXPECT_GE(node.y, 0);
        EXPECT_LT(node.y, state.map.mapHeight);
        // Later nodes overwrite earlier ones, which leaves the last node of each layer in array
        // order.
        lastOfLayer[node.layer] = &node;
        // Two zero offsets stand for a node without a time. A node that arrives and leaves exactly
        // at its layer's base time looks the same and is counted here too. Neither may enter the
        // earliest and latest moments below.
        if (node.arrivalSeconds == 0 && node.departureSeconds == 0) {
            ++untimed;
            continue;
        }
        EXPECT_LE(node.arrivalSeconds, node.departureSeconds);
        (node.arrivalSeconds < node.departureSeconds ? stays : passes)++;
        first = std::min(first, instant(node, node.arrivalSeconds));
        last = std::max(last, instant(node, node.departureSeconds));
    }
    EXPECT_GT(untimed, 10);
    EXPECT_GT(stays, 5);
    EXPECT_GT(passes, 5);
    // From before sunrise to after the following midnight.
    const double day = std::floor(first);
    // The fraction of a day since midnight has to be under 0.25: a start at 04:48 gives 0.2 and
    // passes.
    EXPECT_LT(first - day, 6.0 / 24);
    EXPECT_GT(last, day + 1.0);
    // Every layer ends on a timed node, so no node is left without a time by the list.
    EXPECT_EQ(static_cast<int>(lastOfLayer.size()), state.layerCount);
    // The offset must be above zero, so a layer whose last node sits at its base time fails as
    // well.
    for (const auto& [layer, node] : lastOfLayer)
        EXPECT_GT(node->arrivalSeconds, 0) << layer;
}

TEST_F(BundledSample, SlipsAreJapaneseNotesOnNodesAndOnTheMapAndOnePicture) {
    int nodeSlips = 0, freeSlips = 0, pictures = 0;
    for (int i = 0; i < state.slipCount; ++i) {
        const SlipRecord& slip = state.slips[i];
        const QString text = fromCp932Field(slip.text, sizeof slip.text);
        EXPECT_FALSE(text.isEmpty());
        // U+FFFD is what decoding puts in place of bytes it cannot read, so its presence would
        // mean damaged text.
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        // Hiragana begins at U+3040, and katakana and the common kanji lie above it. One such
        // character is enough, so digits and Latin letters may be mixed in.
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3040; }))
            << i;
        if (slip.node >= 0) {
            ++nodeSlips;
            // The link runs both ways: the slip names its node and that node names the slip.
            EXPECT_EQ(state.nodes[slip.node].slip, i);
        } else {
            ++freeSlips;
        }
        if (slip.hasPicture) {
            ++pictures;
            ASSERT_TRUE(state.slipPictures[i].hasImage());
            // The rectangle holds left, top, right and bottom, so these differences are its width
            // and height. The picture must fill it without scaling.
            EXPECT_EQ(pictureSizeInPixels(state.slipPictures[i]),
                      QSize(slip.rect[2] - slip.rect[0], slip.rect[3] - slip.rect[1]));
        }
    }
    EXPECT_GE(nodeSlips, 5);
    EXPECT_GE(freeSlips, 3);
    EXPECT_EQ(pictures, 1);
}
