// The bundled sample document: its icons are pictures at the size the replay draws them, and each
// reads as one solid shape at that size rather than as specks.
#include "document/replay_document.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace wl;

namespace {

// The 8-connected regions of pixels that are not the transparent white in one frame of an icon.
int shapeCount(const QImage& icon, QRect frame) {
    // One flag per pixel of the frame, row by row from its top left corner. A set flag means the
    // pixel already belongs to a counted shape.
    std::vector<char> seen(std::size_t(frame.width() * frame.height()), 0);
    // The mask drops the alpha byte, so the colour alone decides whether a pixel is background.
    auto opaque = [&](int x, int y) { return (icon.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    int shapes = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            // Turns image coordinates into an index in seen. In a 20 pixel wide frame that starts
            // at x = 40, pixel (43, 1) becomes 1 * 20 + 3 = 23.
            const auto at = [&](int px, int py) {
                return std::size_t((py - frame.top()) * frame.width() + px - frame.left());
            };
            if (!opaque(x, y) || seen[at(x, y)])
                continue;
            // The fill below marks everything connected to its starting pixel, so an opaque pixel
            // still unmarked here belongs to a new shape.
            ++shapes;
            std::vector<QPoint> open{QPoint(x, y)};
            seen[at(x, y)] = 1;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        // The order matters: contains() has to pass before seen or the image is
                        // read, because q can lie outside both. It also keeps a shape from running
                        // on into the next frame of the strip.
                        if (frame.contains(q) && !seen[at(q.x(), q.y())] && opaque(q.x(), q.y())) {
                            // Marked when pushed rather than when popped, so no pixel enters open
                            // twice.
                            seen[at(q.x(), q.y())] = 1;
                            open.push_back(q);
                        }
                    }
            }
        }
    }
    return shapes;
}

TEST(BundledDocument, IconsAreSolidShapesAtTheirDrawnSize) {
    const QString container = test::bundledSample();
    const QString path = container.isEmpty() ? QString() : QFileInfo(container).dir().filePath("sample.wlm");
    if (path.isEmpty() || !QFileInfo::exists(path))
        GTEST_SKIP() << "sample.wlm was not built beside the executables";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString previousRoot = setWorkingFolderRoot(root.path());
    test::MessageRecorder recorder;
    ReplayDocument document;
    ASSERT_TRUE(document.allocate());
    const Result opened = document.openDocumentFile(path);
    // Put back before the assertion, which leaves the test at once if opening failed and would
    // skip the restore.
    setWorkingFolderRoot(previousRoot);
    ASSERT_TRUE(opened) << opened.fullText().toStdString();
    EXPECT_TRUE(recorder.empty());

    const ReplayState& state = document.state();
    ASSERT_GE(state.layerCount, 5);
    int animated = 0;
    for (int i = 0; i < state.layerCount; ++i) {
        SCOPED_TRACE(i);
        const LayerRecord& layer = state.layers[i];
        const int frames = std::max<int>(layer.frameCount, 1);
        animated += frames > 1 ? 1 : 0;
        EXPECT_EQ(layer.drawWidth, 20);
        EXPECT_EQ(layer.drawHeight, 20);
        EXPECT_EQ(layer.imageWidth, 20 * frames);
        EXPECT_EQ(layer.imageHeight, 20);
        ASSERT_TRUE(state.layerPictures[i].hasImage());
        EXPECT_EQ(state.layerPictures[i].image().size(), QSize(20 * frames, 20));
        const QImage& icon = state.layerIconImages[i];
        ASSERT_EQ(icon.size(), QSize(20 * frames, 20));
        for (int f = 0; f < frames; ++f) {
            // Frames lie side by side: frame 2 covers x = 40 to 59. QRect::right() is the last
            // column inside, hence the <= in the loop below.
            const QRect frame(20 * f, 0, 20, 20);
            EXPECT_EQ(shapeCount(icon, frame), 1) << "frame " << f;
            int covered = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = frame.left(); x <= frame.right(); ++x)
                    covered += (icon.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
            EXPECT_GE(covered, 60) << "frame " << f; // a shape, not a line
        }
    }
    EXPECT_EQ(animated, 1);
}

} // namespace
