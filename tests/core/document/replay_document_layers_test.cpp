// The layer manager's and icon editor's operations on the replay document: each change is written at
// once and marks the document modified; an icon given to several layers survives a save and a reopen
// byte for byte; show/hide reaches the frames at the rebuild.
#include "document/replay_document.h"

#include "document/document_body.h"
#include "imaging/picture_io.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::RouteDataBuilder;

// Encodes a picture of one colour as PNG in memory. The writer fills `bytes` through the buffer,
// and Format_RGB32 carries no alpha, so the picture itself holds no transparency.
QByteArray pngOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// Serialises the model as a document body, so that two documents can be compared in a single step.
// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
QByteArray bodyOf(const ReplayState& state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeDocumentBody(buffer, state));
    return buffer.data();
}

class ReplayDocumentLayers : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = setWorkingFolderRoot(temp_.path() + "/tmp");
        QDir().mkpath(temp_.path() + "/tmp");
        for (ReplayDocument* d : {&document, &reopened}) {
            d->setListStyleSource([] { return ListStyles{}; });
            ASSERT_TRUE(d->allocate());
            d->resetToNew();
        }
        // Three layers with icons of their own, each moving between two nodes.
        RouteDataBuilder b;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            BuiltLayer layer;
            layer.name = QByteArray("layer") + char('A' + i);
            // The icons are 60, 90 and 120 pixels wide and 20 high. The differing widths show
            // which picture a layer holds, and the picture budget test counts with them.
            layer.icon = pngOf(QSize(60 + 30 * i, 20), colours[i]);
            layer.imageWidth = static_cast<uint16_t>(60 + 30 * i);
            layer.imageHeight = 20;
            layer.transparentColor = 0xFFFFFF;
            b.layers << layer;
            // Each layer gets a row of its own (y = 100, 150, 200) and moves from x = 100 to x =
            // 400 between 0 and 600 seconds.
            b.nodes << BuiltNode{static_cast<uint16_t>(i), -1, 100, 100 + 50 * i, 0, 0}
                    << BuiltNode{static_cast<uint16_t>(i), -1, 400, 100 + 50 * i, 600, 600};
        }
        const QString path = temp_.filePath("three.txa");
        ASSERT_TRUE(test::packOneFile(path, "route.dat", b.build()));
        ASSERT_TRUE(document.importContainer(path));
        // The import has set the modified mark. It is cleared here so that a test sees only what
        // its own operation does to it.
        document.setModified(false);
    }
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString path(const char* name) const { return temp_.filePath(QLatin1String(name)); }
    // Returns a reference into the live model, so each call sees the values left by the latest
    // operation.
    const LayerRecord& layer(int i) const { return document.state().layers[static_cast<std::size_t>(i)]; }

    ReplayDocument document;
    ReplayDocument reopened;
    test::MessageRecorder messages;

private:
    QTemporaryDir temp_;
    QString previousRoot_;
};

TEST_F(ReplayDocumentLayers, MainLayerNamesAndVisibilityAreWrittenAtOnceAndModify) {
    QSignalSpy changed(&document, &ReplayDocument::layersChanged);
    document.setMainLayer(document.state().map.mainLayer);
    EXPECT_FALSE(document.isModified()) << "making the main layer main again changes nothing";
    EXPECT_EQ(changed.count(), 0);

    struct Step {
        std::function<void()> change;
        std::function<bool()> done;
    };
    // 漢 takes two bytes in CP932 and the name field holds 100, so 50 of the 51 characters fit and
    // the cut falls between two characters.
    const QByteArray longName = toCp932(QString(51, QChar(0x6F22))).value(); // 102 bytes of 漢
    const std::vector<Step> steps = {
        {[&] { document.setMainLayer(2); }, [&] { return document.state().map.mainLayer == 2; }},
        {[&] { document.renameLayer(1, toCp932(QStringLiteral("船団・第二")).value()); },
         [&] { return fromCp932Field(layer(1).name, sizeof layer(1).name) == QStringLiteral("船団・第二"); }},
        {[&] { document.renameLayer(0, longName); },
         [&] { return cp932FieldBytes(layer(0).name, sizeof layer(0).name) == longName.left(100); }},
        {[&] { document.setLayerShown(0, false); }, [&] { return layer(0).shown == 0; }},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The mark is cleared before each step, so every operation has to set it again by itself.
        document.setModified(false);
        steps[i].change();
        EXPECT_TRUE(steps[i].done()) << "step " << i;
        EXPECT_TRUE(document.isModified()) << "step " << i;
    }
    // One signal for each of the four steps, and none for the main layer set again at the start.
    EXPECT_EQ(changed.count(), 4);
    // The document has layers 0 to 2, so 7 and -1 lie outside on either side. Both calls are
    // ignored without a signal.
    document.setMainLayer(7);
    document.renameLayer(-1, "x");
    EXPECT_EQ(changed.count(), 4) << "no such layer";
}

TEST_F(ReplayDocumentLayers, AHiddenLayerLeavesTheFramesAtTheRebuild) {
    const int before = document.frames().maxIconCount();
    ASSERT_EQ(before, 3);
    document.setLayerShown(1, false);
    // setLayerShown changes only the layer record. The frames keep counting three icons until
    // rebuild() derives them again from the model.
    EXPECT_EQ(document.frames().maxIconCount(), 3) << "the frames follow at the rebuild";
    ASSERT_TRUE(document.rebuild(false));
    EXPECT_EQ(document.frames().maxIconCount(), 2);
    // The list follows as well: two layers still shown with two nodes each give four rows.
    EXPECT_EQ(document.frames().list().rowCount(), 4);
    document.setLayerShown(1, true);
    ASSERT_TRUE(document.rebuild(false));
    EXPECT_EQ(document.frames().maxIconCount(), 3);
}

TEST_F(ReplayDocumentLayers, TheIconEditorsResultKeepsOrReplacesThePicture) {
    const QByteArray old = document.state().layerPictures[0].bytes();
    const int width = layer(0).imageWidth;
    // Neither a colour nor a replacement is set in this edit, which means that the layer keeps its
    // own. Only the frame count, the rotation and the drawn size are taken over.
    ReplayDocument::LayerIconEdit edit;
    edit.frameCount = 2;
    edit.rotateWithHeading = 1;
    edit.drawWidth = 25;
    edit.drawHeight = 16;
    ASSERT_TRUE(document.editLayerIcon(0, edit));
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(layer(0).frameCount, 2);
    EXPECT_EQ(layer(0).drawWidth, 25);
    EXPECT_EQ(layer(0).imageWidth, width) << "no new picture: size, colour and picture stay";
    EXPECT_EQ(layer(0).transparentColor, 0xFFFFFF);
    EXPECT_EQ(document.state().layerPictures[0].bytes(), old);
    edit.transparentColor = 0x0000FF;
    ASSERT_TRUE(document.editLayerIcon(0, edit));
    EXPECT_EQ(layer(0).transparentColor, 0x0000FF) << "a colour chosen alone";
    // The colour is cleared again so that the one checked below can only come from the
    // replacement.
    edit.transparentColor.reset();

    QImage strip(300, 50, QImage::Format_RGB32);
    strip.fill(Qt::yellow);
    // A replacement brings the picture, its transparent colour and its data size together. The
    // layer record takes the colour and the size as given here, and the image dimensions from the
    // picture.
    edit.replacement = ReplayDocument::IconReplacement{Picture::fromImage(strip), 0x00FF00, 45054};
    ASSERT_TRUE(document.editLayerIcon(0, edit));
    EXPECT_EQ(layer(0).imageWidth, 300);
    EXPECT_EQ(layer(0).imageHeight, 50);
    EXPECT_EQ(layer(0).transparentColor, 0x00FF00);
    EXPECT_EQ(layer(0).iconDataSize, 45054);
    EXPECT_EQ(document.state().layerIconImages[0].size(), QSize(300, 50)) << "prepared for drawing";
}

TEST_F(ReplayDocumentLayers, OneIconForSeveralLayersSurvivesSaveAndReopenByteForByte) {
    ReplayDocument::LayerIconEdit edit;
    edit.frameCount = 2;
    edit.rotateWithHeading = 1;
    edit.drawWidth = 40;
    edit.drawHeight = 20;
    QImage strip(120, 30, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    const Picture made = Picture::fromImage(strip); // saved as BMP
    // The data size is worked out from the picture as it will be saved, because the reopened
    // record is compared further down with the length of the saved bytes.
    edit.replacement =
        ReplayDocument::IconReplacement{made, 0x123456, static_cast<int>(pictureSavedSize(made))};
    ASSERT_TRUE(document.editLayerIcon(1, edit));
    // Cleared after the edit, so that the mark checked below can only come from the copy.
    document.setModified(false);

    // The source not among the targets: only the targets take its icon.
    ASSERT_TRUE(document.copyLayerIcon(1, {0, 2}));
    EXPECT_TRUE(document.isModified());
    // Layer 1 is the source and must be unchanged; layers 0 and 2 must have taken over its
    // dimensions, frame count, rotation, drawn size, colour and prepared image.
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(layer(i).imageWidth, 120) << i;
        EXPECT_EQ(layer(i).frameCount, 2) << i;
        EXPECT_EQ(layer(i).rotateWithHeading, 1) << i;
        EXPECT_EQ(layer(i).drawWidth, 40) << i;
        EXPECT_EQ(layer(i).transparentColor, 0x123456) << i;
        EXPECT_EQ(document.state().layerIconImages[static_cast<std::size_t>(i)].size(), QSize(120, 30)) << i;
    }
    ASSERT_TRUE(document.saveDocumentFile(path("shared.wlm")));
    ASSERT_TRUE(reopened.openDocumentFile(path("shared.wlm")));
    // Equal bodies cover the whole model at once. The loop below then checks that each of the
    // three layers got the full picture back, and not just the source.
    const QByteArray saved = bodyOf(document.state());
    EXPECT_EQ(bodyOf(reopened.state()), saved) << "the reopened document writes the very same body";
    const QByteArray bmp = pictureSavedBytes(made);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(reopened.state().layerPictures[static_cast<std::size_t>(i)].bytes(), bmp) << i;
        EXPECT_EQ(reopened.state().layers[static_cast<std::size_t>(i)].iconDataSize, bmp.size()) << i;
    }
}

TEST_F(ReplayDocumentLayers, ACopyBeyondThePictureBudgetOrWithoutAPictureChangesNothing) {
    // The picture is emptied directly in the model, which leaves layer 2 in place as a source with
    // nothing to copy and does not set the modified mark.
    test::writableState(document).layerPictures[2] = Picture();
    const int width = layer(0).imageWidth;
    const Result none = document.copyLayerIcon(2, {0, 1});
    EXPECT_EQ(none.messageId(), msg::kLayerIconFailed);
    EXPECT_FALSE(document.isModified());

    const qint64 used = document.picturePixels();
    // Layers 0 and 1 hold 1200 + 1800 = 3000 pixels, and the emptied layer 2 counts for nothing.
    EXPECT_EQ(used, 60 * 20 + 90 * 20);
    // A layer's own picture is not counted against it, because a new one would take its place. For
    // layer 0 only the 1800 pixels of layer 1 are in use.
    EXPECT_EQ(document.picturePixelsLeftFor(0), documentPicturePixelBudget() - 90 * 20);
    // Copying the 90 × 20 icon over the 60 × 20 one adds 30 × 20 = 600 pixels, for a total of
    // 3600. The budget is set to 3599, one pixel too few.
    const qint64 previous = setDocumentPicturePixelBudget(used + 30 * 20 - 1);
    const Result over = document.copyLayerIcon(1, {0});
    // The budget is not held by the document, so it is put back before the checks and stays right
    // for later tests whatever they find.
    setDocumentPicturePixelBudget(previous);
    EXPECT_EQ(over.messageId(), msg::kLayerIconFailed);
    // The detail names layer 1, the source whose picture did not fit, and not the target layer 0.
    EXPECT_TRUE(over.detail().contains(QStringLiteral("レイヤー 1 のアイコン画像")))
        << over.detail().toStdString();
    EXPECT_EQ(layer(0).imageWidth, width);
    EXPECT_FALSE(document.isModified());
}

} // namespace
} // namespace wl
