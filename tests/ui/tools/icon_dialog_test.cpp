// The icon editor driven as the user drives it: its limits and derived height, image files chosen
// through the file chooser (real PNG and BMP files, and files it cannot take), the animation and
// rotation tests with the pause moved through the blocking-wait seam, OK/Cancel on a copy of the icon
// fields, and numbers typed and saved at once, with a click or a screen reader's action.
#include "document/replay_document.h"
#include "imaging/picture_io.h"
#include "support/document_access.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/picture_bytes.h"
#include "support/scripted_choices.h"
#include "support/scripted_dialogs.h"
#include "text/message_ids.h"
#include "ui/base/blocking_wait.h"
#include "ui/tools/icon_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// The drawn height and the data size are not set here, so they keep the defaults of IconFields.
// Tests that depend on a drawn height read it from the dialog.
IconFields fieldsOf(int imageWidth, int imageHeight, int frames, int drawWidth,
                    Colour transparent = 0xFFFFFF) {
    IconFields f;
    f.imageWidth = imageWidth;
    f.imageHeight = imageHeight;
    f.frameCount = frames;
    f.drawWidth = drawWidth;
    // The colour holds blue in the high byte and red in the low one: the colour test below picks
    // QColor(255, 0, 0) and expects 0x0000FF. The default 0xFFFFFF reads the same in either order.
    f.transparentColor = transparent;
    // 1 stands for rotation switched on, which the dialog shows as a ticked box; unticking it
    // stores 2, not 0.
    f.rotateWithHeading = 1;
    return f;
}

// A test picture whose columns and halves differ. Red steps by 37 per column and wraps (column 7
// gives 259 % 256 = 3), while green is 200 in the upper half and 20 in the lower. A mix-up of
// frames, or of top and bottom, therefore changes pixels.
Picture stripOf(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb((x * 37) % 256, y < h / 2 ? 200 : 20, 90));
    return Picture::fromImage(image);
}

class IconDialogTest : public ::testing::Test {
protected:
    // Shows the dialog without running it modally, so the test keeps control and drives the
    // widgets itself. The caller owns the dialog, which goes before the fixture's recorders do.
    // The wait is checked with EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<CIconDlg> open(const IconFields& fields, const Picture& picture) {
        auto dialog = std::make_unique<CIconDlg>(fields, picture, QStringLiteral("船A"), kPlenty);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // The pixels this layer may use: 256 x 1048576 = 268435456, far above any picture opened
    // through this helper, so the budget does not cause a refusal there. The budget has its own
    // dialog, given 399, in the test of refused files.
    static constexpr qint64 kPlenty = qint64(256) << 20;

    // These stand in for the message boxes and choosers while the fixture lives, so a click that
    // would wait for a person returns with a queued answer or a recorded message.
    test::MessageRecorder messages;
    test::ScriptedChoices choices;
    QTemporaryDir dir;
};

TEST_F(IconDialogTest, OpensWithTheMinimumFrameCountAndTheDerivedHeight) {
    // One frame is asked for, but a frame may be at most 150 pixels wide and 600 / 150 = 4, so
    // opening alone has to raise the count.
    auto dialog = open(fieldsOf(600, 60, 1, 50), stripOf(600, 60));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("アイコン変更 (船A)"));
    EXPECT_EQ(dialog->fields().frameCount, 4) << "600 pixels need 4 frames of at most 150";
    EXPECT_EQ(dialog->frameSpin()->minimum(), 4);
    EXPECT_EQ(dialog->frameSpin()->maximum(), 10);
    EXPECT_EQ(dialog->frameRangeLabel()->text(), QStringLiteral("(4～10コマ)"));
    EXPECT_EQ(dialog->memorySizeLabel()->text(), QStringLiteral("600 × 60 pixel"));
    EXPECT_EQ(dialog->widthSpin()->maximum(), 150);
    EXPECT_TRUE(dialog->rotateBox()->isChecked());
    EXPECT_TRUE(dialog->animateButton()->isEnabled());

    // Typed counts are limited like steps: 3 comes back as 4, 12 as 10, and the width follows.
    dialog->frameSpin()->setValue(3);
    EXPECT_EQ(dialog->fields().frameCount, 4);
    dialog->frameSpin()->setValue(10);
    EXPECT_EQ(dialog->fields().frameCount, 10);
    // Ten frames of a 600 pixel strip are 60 pixels wide each, and the limit of the drawn width
    // comes down to that. The drawn width of 50 still fits, so it is kept.
    EXPECT_EQ(dialog->widthSpin()->maximum(), 60);
    EXPECT_EQ(dialog->fields().drawWidth, 50);
    dialog->widthSpin()->setValue(60);
    // The height keeps the proportions of one frame: a 60 x 60 frame drawn 60 wide is 60 high.
    EXPECT_EQ(dialog->drawnHeightLabel()->text(), QStringLiteral("60"));
    EXPECT_TRUE(dialog->drawnHeightLabel()->accessibleName().endsWith(QStringLiteral(" 60")))
        << "a screen reader hears the height, not only what it is";
    // Unchecking the rotation stores 2.
    QTest::mouseClick(dialog->rotateBox(), Qt::LeftButton);
    EXPECT_EQ(dialog->fields().rotateWithHeading, 2);

    // Two frames of a 300 pixel strip are 150 wide and 100 high, so a drawn width of 75 gives 100
    // x 75 / 150 = 50.
    auto twoFrames = open(fieldsOf(300, 100, 2, 75), stripOf(300, 100));
    EXPECT_EQ(twoFrames->drawnHeightLabel()->text(), QStringLiteral("50"));
    // A width of exactly 150 still fits in one frame, so this is the edge of the rule: the minimum
    // stays 1.
    auto oneFrame = open(fieldsOf(150, 100, 1, 75), stripOf(150, 100));
    EXPECT_EQ(oneFrame->frameSpin()->minimum(), 1);
    EXPECT_FALSE(oneFrame->animateButton()->isEnabled()) << "one frame has nothing to animate";
}

struct FileCase {
    // Becomes the last part of the test's name, so it must be unique in the list and use letters
    // and digits.
    const char* name;
    const char* fixture;
    // The transparent colour expected after loading, blue in the high byte: 0xFF0000 is blue and
    // 0x0000FF is red.
    Colour transparent;
    QSize size;
};

// IconDialogTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class IconDialogFiles : public IconDialogTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(IconDialogFiles, ALoadedImageBringsItsSizeAndTransparentColour) {
    const FileCase& c = GetParam();
    // The macro's first argument names the variable that holds the file's path, used below as the
    // chooser's answer.
    WL_REQUIRE_FIXTURE(path, c.fixture);
    // The starting size of 90 x 30 and the green 0x00FF00 match none of the expected values, so a
    // field the load left untouched cannot pass by chance.
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    // The answer has to be queued before the click, because the chooser is asked for while the
    // click is being handled.
    choices.files.enqueue(path);
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    EXPECT_EQ(choices.fileTitles.value(0), QStringLiteral("イメージファイルを指定"));
    EXPECT_TRUE(messages.empty()) << messages.lastId();
    ASSERT_TRUE(dialog->changed());
    EXPECT_EQ(dialog->fields().transparentColor, c.transparent)
        << std::hex << dialog->fields().transparentColor;
    EXPECT_EQ(QSize(dialog->fields().imageWidth, dialog->fields().imageHeight), c.size);
    EXPECT_EQ(dialog->memoryImage().size(), c.size);
    EXPECT_EQ(dialog->fields().dataSize, pictureSavedSize(dialog->newPicture()));
    // The widest of these files is 127 pixels, which one frame could hold, yet the 3 frames set at
    // the start remain.
    EXPECT_EQ(dialog->fields().frameCount, 3) << "raised to the minimum only, never lowered";
}

INSTANTIATE_TEST_SUITE_P(
    Files, IconDialogFiles,
    ::testing::Values(FileCase{"PngWithTrns", "pngsuite/tbrn2c08.png", 0xFFFFFF, QSize(32, 32)},
                      FileCase{"PalettePngBlue", "pngsuite/tm3n3p02.png", 0xFF0000, QSize(32, 32)},
                      FileCase{"Bmp32", "bmpsuite/q/rgba32-1.bmp", 0x0000FF, QSize(127, 64)},
                      FileCase{"Bmp24White", "bmpsuite/g/rgb24.bmp", 0xFFFFFF, QSize(127, 64)},
                      FileCase{"JpegKeepsItsBytes", "image-rs/jpeg/progressive-test.jpg", 0xFFFFFF,
                               QSize(32, 23)}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Everything the editor shows and would hand to the layer.
struct EditorState {
    // Copies of the values, not references to the dialog, so a state taken earlier can be compared
    // after the dialog has been used again.
    IconFields fields;
    bool changed;
    // Tells just whether a new picture is held; its pixels are compared through the memory image.
    bool newPicture;
    QImage memoryImage;
    int width, widthMaximum, frames, framesMinimum;
    QString drawnHeight, frameRange, memorySize;

    // Reads the widgets as well as the fields, so a spin box or label that changed while the
    // fields stayed the same is noticed too.
    explicit EditorState(const CIconDlg& d)
        : fields(d.fields()), changed(d.changed()), newPicture(!d.newPicture().isNull()),
          memoryImage(d.memoryImage()), width(d.widthSpin()->value()), widthMaximum(d.widthSpin()->maximum()),
          frames(d.frameSpin()->value()), framesMinimum(d.frameSpin()->minimum()),
          drawnHeight(d.drawnHeightLabel()->text()), frameRange(d.frameRangeLabel()->text()),
          memorySize(d.memorySizeLabel()->text()) {}

    // The fields are compared one by one, so a member added to IconFields or to this struct goes
    // unchecked until it gets a line here. EXPECT lets one run report every difference, and the
    // text passed in tells which case it belongs to.
    void expectSame(const EditorState& o, const std::string& why) const {
        EXPECT_EQ(fields.frameCount, o.fields.frameCount) << why;
        EXPECT_EQ(fields.rotateWithHeading, o.fields.rotateWithHeading) << why;
        EXPECT_EQ(fields.imageWidth, o.fields.imageWidth) << why;
        EXPECT_EQ(fields.imageHeight, o.fields.imageHeight) << why;
        EXPECT_EQ(fields.drawWidth, o.fields.drawWidth) << why;
        EXPECT_EQ(fields.drawHeight, o.fields.drawHeight) << why;
        EXPECT_EQ(fields.transparentColor, o.fields.transparentColor) << why;
        EXPECT_EQ(fields.dataSize, o.fields.dataSize) << why;
        EXPECT_EQ(changed, o.changed) << why;
        EXPECT_EQ(newPicture, o.newPicture) << why;
        // QImage compares size and pixels here, not whether the two share the same data.
        EXPECT_EQ(memoryImage, o.memoryImage) << why;
        EXPECT_EQ(width, o.width) << why;
        EXPECT_EQ(widthMaximum, o.widthMaximum) << why;
        EXPECT_EQ(frames, o.frames) << why;
        EXPECT_EQ(framesMinimum, o.framesMinimum) << why;
        EXPECT_EQ(drawnHeight, o.drawnHeight) << why;
        EXPECT_EQ(frameRange, o.frameRange) << why;
        EXPECT_EQ(memorySize, o.memorySize) << why;
    }
};

// The name is read as UTF-8 because one case uses a Japanese file name. The file is closed, and so
// written out, when the QFile goes at the return, before the dialog opens the path.
QString writtenFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Cutting an encoded picture in half keeps its header but loses image data. That is why the
// messages for the cut files can still give 64 × 64 although the picture cannot be read.
QByteArray firstHalf(const QByteArray& bytes) {
    return bytes.left(bytes.size() / 2);
}

// Files the editor cannot take: each is answered with its message, the picture named by the file's
// name (by its path when the file cannot be opened), and the editor stays exactly as it was.
TEST_F(IconDialogTest, FilesTheDialogCannotTakeLeaveItAsItWas) {
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    // A strip may have 10 frames of 150 pixels, 1500 in all. This picture is complete and
    // readable, so its width of 1600 is what gets it refused.
    QImage wide(1600, 20, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QString widePath = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(QImageWriter(widePath, "png").write(wide));
    const QImage square = test::gradientImage(64, 64);
    struct Case {
        QString path;
        int message;
        QString detail;
    };
    // notes.txt is not written to the folder, and still the answer is the unsupported type and not
    // a failed opening: the type is judged first. The two "gone" files are absent as well, and
    // their messages differ because PNG and BMP are opened by different routes.
    std::vector<Case> cases = {
        {widePath, msg::kSizeTooLarge, QStringLiteral("イメージサイズ 1600 × 20\n")},
        {dir.filePath(QStringLiteral("notes.txt")), msg::kUnsupportedFileType, QString()},
        {dir.filePath(QStringLiteral("gone.png")), msg::kOpenFailed,
         QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone.png"))) + '\n'},
        {writtenFile(dir, "words.png", "just words"), msg::kWrongFileFormat,
         QStringLiteral("words.pngを読み取れません\n")},
        {writtenFile(dir, "cut.bmp", firstHalf(test::encodedPicture(square, "bmp"))), msg::kWrongFileFormat,
         QStringLiteral("cut.bmp（64 × 64 ピクセル）を読み取れません\n")},
        {writtenFile(dir, "cut.png", firstHalf(test::encodedPicture(square, "png"))), msg::kWrongFileFormat,
         QStringLiteral("cut.png（64 × 64 ピクセル）を読み取れません\n")},
        {writtenFile(dir, "cut.jpg", firstHalf(test::encodedPicture(square, "jpeg"))), msg::kWrongFileFormat,
         QStringLiteral("cut.jpg（64 × 64 ピクセル）を読み取れません\n")},
        {writtenFile(dir, "舟.png", test::hostileMng(8000)), msg::kWrongFileFormat,
         QStringLiteral("舟.pngを読み取れません\n")},
        // The BMP's own reader says it cannot open the file; nothing more is said.
        {dir.filePath(QStringLiteral("gone.bmp")), msg::kBitmapInfoFailed,
         QStringLiteral("ファイルオープンエラー\n")}};
    // This picture comes from the third-party fixtures; when its path is empty the GIF case is
    // left out and the others still run.
    const QString gif = test::thirdPartyFixture(QStringLiteral("pillow/gif/hopper.gif"));
    if (!gif.isEmpty()) {
        QFile file(gif);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        cases.push_back({writtenFile(dir, "cut.gif", firstHalf(file.readAll())), msg::kWrongFileFormat,
                         QStringLiteral("cut.gif（128 × 128 ピクセル）を読み取れません\n")});
    }
    // Taken once for the whole list, so anything a refused file leaves behind also shows in the
    // cases after it.
    const EditorState before(*dialog);
    for (const Case& c : cases) {
        // Without this the count below would include the messages of earlier files.
        messages.clear();
        choices.files.enqueue(c.path);
        QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
        const std::string name = c.path.toStdString();
        // Fatal, since the checks of the last message mean nothing unless exactly one was
        // recorded.
        ASSERT_EQ(messages.messages.size(), 1) << name;
        EXPECT_EQ(messages.lastId(), c.message) << name;
        EXPECT_EQ(messages.lastDetail(), c.detail) << name;
        EditorState(*dialog).expectSame(before, name);
    }
    // A cancelled chooser changes nothing and says nothing.
    messages.clear();
    // No answer is queued this time, which the scripted chooser treats as a cancel.
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EditorState(*dialog).expectSame(before, "cancelled");

    // A picture beyond what the document's budget leaves for this layer.
    CIconDlg tight(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30), QStringLiteral("船A"), 399);
    const EditorState tightBefore(tight);
    // 20 x 20 is 400 pixels, one more than the 399 this dialog was given, so the limit is tested
    // right at its edge.
    choices.files.enqueue(
        writtenFile(dir, "small.png", test::encodedPicture(test::gradientImage(20, 20), "png")));
    QTest::mouseClick(tight.loadButton(), Qt::LeftButton);
    EXPECT_EQ(messages.lastId(), msg::kSizeTooLarge);
    // The message names the budget of the whole document, not the 399 pixels left for this layer.
    EXPECT_EQ(messages.lastDetail(),
              QStringLiteral("small.png（20 × 20 ピクセル）で画像の合計が上限の %1 ピクセルを超えます\n")
                  .arg(documentPicturePixelBudget()));
    EditorState(tight).expectSame(tightBefore, "over the budget");
}

// A new image changes the frame count (raised to its minimum) and the frame spin; the drawn width,
// its range and the drawn height stay as they were.
TEST_F(IconDialogTest, ANewImageChangesTheFrameCountAndItsSpinOnly) {
    auto dialog = open(fieldsOf(120, 40, 1, 100), stripOf(120, 40));
    // The limit is 150 here although the one frame is 120 pixels wide; the checks after the load
    // rely on this starting value.
    ASSERT_EQ(dialog->widthSpin()->maximum(), 150);
    const QString drawnHeight = dialog->drawnHeightLabel()->text();
    choices.files.enqueue(
        writtenFile(dir, "strip.png", test::encodedPicture(test::gradientImage(700, 30), "png")));
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->changed()) << messages.lastId();
    // 700 / 150 is a little over 4.6, and a part of a frame counts as a whole one, so the minimum
    // is 5.
    EXPECT_EQ(dialog->fields().frameCount, 5) << "700 pixels need 5 frames";
    EXPECT_EQ(dialog->frameSpin()->value(), 5);
    EXPECT_EQ(dialog->frameSpin()->minimum(), 5);
    EXPECT_EQ(dialog->frameRangeLabel()->text(), QStringLiteral("(5～10コマ)"));
    EXPECT_EQ(dialog->memorySizeLabel()->text(), QStringLiteral("700 × 30 pixel"));
    EXPECT_EQ(dialog->fields().drawWidth, 100);
    EXPECT_EQ(dialog->widthSpin()->value(), 100);
    // A frame of the new strip is 700 / 5 = 140 pixels wide, but loading does not bring the limit
    // down to it.
    EXPECT_EQ(dialog->widthSpin()->maximum(), 150);
    // The text from before the load is expected. Worked out anew it would be 30 x 100 / 140, about
    // 21.
    EXPECT_EQ(dialog->drawnHeightLabel()->text(), drawnHeight);
}

// A stored icon image beyond 1500 x 150 is refused with its size before the editor opens.
TEST(IconDialogOpening, AStoredImageBeyondTheLimitIsRefusedWithItsSize) {
    ReplayDocument document;
    ASSERT_TRUE(document.allocate());
    document.resetToNew();
    ReplayState& state = test::writableState(document);
    state.layerCount = 1;
    // Only the width is over its limit; the height of 100 is within 150. No picture is stored in
    // the layer, so the size recorded in its fields is enough for the refusal.
    state.layers[0].imageWidth = 1600;
    state.layers[0].imageHeight = 100;
    test::MessageRecorder messages;
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(editLayerIcon(document, 0, nullptr));
    EXPECT_EQ(dialogs.opened(), 0);
    EXPECT_EQ(messages.lastId(), msg::kSizeTooLarge);
    EXPECT_EQ(messages.lastDetail(), QStringLiteral("イメージサイズ 1600 × 100\n"));
}

// A number typed into the width or the frame count and not yet committed (no Enter, the field not
// left) counts when Save is pressed, by a click or by a screen reader's action.
struct SaveCase {
    const char* name;
    bool accessible;
};

// Has no shared dialog, because this test goes through editLayerIcon, which opens the dialog
// itself and writes the result back to the document.
class IconDialogSave : public ::testing::TestWithParam<SaveCase> {};

// Replaces the number as a person would, without Enter. The keys are sent straight to the box and
// do not move the focus, so typing into the second box does not commit the first.
void typeNumber(QSpinBox* spin, const char* digits) {
    spin->selectAll();
    QTest::keyClicks(spin, QString::fromLatin1(digits));
}

TEST_P(IconDialogSave, TakesTheNumbersTypedButNotCommitted) {
    ReplayDocument document;
    document.setListStyleSource([] { return ListStyles{}; });
    ASSERT_TRUE(document.allocate());
    document.resetToNew();
    ReplayState& state = test::writableState(document);
    state.layerCount = 1;
    // A reference into the document, so the checks after the edit read what was really stored in
    // the layer.
    LayerRecord& layer = state.layers[0];
    layer.imageWidth = 300;
    layer.imageHeight = 50;
    layer.frameCount = 2;
    layer.drawWidth = 40;
    // Consistent with the other fields: a frame is 300 / 2 = 150 wide, and 50 x 40 / 150 = 13
    // after truncation.
    layer.drawHeight = 13;
    layer.transparentColor = 0xFFFFFF;
    state.layerPictures[0] = stripOf(300, 50);
    test::MessageRecorder messages;
    test::ScriptedDialogs dialogs;
    const bool accessible = GetParam().accessible;
    // Queued before the edit starts, because editLayerIcon opens the dialog and has it answered
    // before it returns.
    dialogs.answerNext<CIconDlg>([accessible](CIconDlg& icon) {
        typeNumber(icon.frameSpin(), "3");
        typeNumber(icon.widthSpin(), "25");
        EXPECT_EQ(icon.fields().drawWidth, 40) << "typed, not yet committed";
        EXPECT_EQ(icon.fields().frameCount, 2);
        if (accessible) {
            QAccessibleInterface* save = QAccessible::queryAccessibleInterface(icon.okButton());
            // A failed ASSERT leaves this lambda, not the whole test, so the dialog would remain
            // unanswered by the steps below.
            ASSERT_NE(save, nullptr);
            ASSERT_NE(save->actionInterface(), nullptr);
            save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::mouseClick(icon.okButton(), Qt::LeftButton);
        }
        // The accessible action presses the button after doAction has returned, so events must run
        // before the dialog closes.
        EXPECT_TRUE(QTest::qWaitFor([&icon] { return !icon.isVisible(); }));
    });
    ASSERT_TRUE(editLayerIcon(document, 0, nullptr));
    EXPECT_TRUE(messages.empty()) << messages.lastId();
    // Both typed numbers must have been taken before the height is worked out. With 3 frames a
    // frame is 100 wide and the height is 12; with the old 2 frames it would be 50 x 25 / 150 = 8.
    EXPECT_EQ(layer.frameCount, 3);
    EXPECT_EQ(layer.drawWidth, 25);
    EXPECT_EQ(layer.drawHeight, 12) << "50 x 25 / 100, truncated";
    EXPECT_EQ(layer.imageWidth, 300);
}

INSTANTIATE_TEST_SUITE_P(Presses, IconDialogSave,
                         ::testing::Values(SaveCase{"Click", false}, SaveCase{"AccessibleAction", true}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(IconDialogTest, TheAnimationTestShowsThreeCyclesAnEighthOfASecondApart) {
    auto dialog = open(fieldsOf(400, 40, 4, 50), stripOf(400, 40));
    QList<int> pauses;
    QList<int> frames;
    CIconDlg* shown = dialog.get();
    // The replacement runs in place of each pause, so the test takes no real time and sees the
    // dialog as it stands during that pause, with its frame already chosen.
    const BlockingWait previous = setBlockingWait([&](int ms) {
        pauses << ms;
        frames << shown->shownFrame();
        EXPECT_FALSE(shown->animateButton()->isEnabled()) << "disabled while it runs";
    });
    QTest::mouseClick(dialog->animateButton(), Qt::LeftButton);
    // The replacement refers to local variables of this test, so it must not stay installed after
    // they are gone.
    setBlockingWait(previous);
    // Twelve entries of 125: three cycles of four frames, 1000 / 8 milliseconds each. The
    // parentheses matter, since braces would make a list of the two numbers 12 and 125.
    EXPECT_EQ(pauses, QList<int>(12, 125));
    EXPECT_EQ(frames, (QList<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_TRUE(dialog->animateButton()->isEnabled());
}

TEST_F(IconDialogTest, TheRotationTestTurnsTheFirstFrameTowardsTheMouse) {
    // One frame is 120 / 2 = 60 wide and 40 high, and it is drawn 60 wide, so nothing is scaled
    // and the sizes below show the turn alone.
    auto dialog = open(fieldsOf(120, 40, 2, 60), stripOf(120, 40));
    QTest::mouseClick(dialog->rotationButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->rotationTestRunning());
    // The rotation button is not in this list: it has to stay usable, as a second click on it ends
    // the test.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->rotateBox(), dialog->widthSpin(),
                                                            dialog->frameSpin(), dialog->colourButton(),
                                                            dialog->loadButton(), dialog->animateButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog->rotatedFrame().size(), QSize(60, 40)) << "upright before the mouse moves";
    // The mouse to the right of the preview's centre: the frame turns a quarter, 40 x 60.
    QWidget* preview = dialog->framePreview();
    // Level with the centre, so the direction is exactly to the right and the turn exactly a
    // quarter, which swaps 60 x 40 into 40 x 60. A slanting direction would give a larger bounding
    // size.
    const QPoint right = preview->rect().center() + QPoint(80, 0);
    QMouseEvent move(QEvent::MouseMove, right, preview->mapToGlobal(right), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent directly and handled before the call returns, so the result can be read at once and the
    // position of the real pointer does not matter.
    QCoreApplication::sendEvent(preview, &move);
    EXPECT_EQ(dialog->rotatedFrame().size(), QSize(40, 60));
    // Over the dialog's own ground, straight above the preview: upright again.
    const QPoint above = preview->geometry().center() - QPoint(0, preview->geometry().center().y() - 2);
    // The subtraction leaves y at 2, just inside the top edge: a centre at 120 gives 120 - 118 =
    // 2. With no control at that point the move belongs to the dialog itself, and if a layout
    // change puts one there the test stops here.
    ASSERT_EQ(dialog->childAt(above), nullptr) << "a point of the dialog's ground";
    QMouseEvent overGround(QEvent::MouseMove, above, dialog->mapToGlobal(above), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &overGround);
    // The same size as at the start shows that a move over the dialog is measured from the
    // preview's centre too, not from the dialog's corner.
    EXPECT_EQ(dialog->rotatedFrame().size(), QSize(60, 40));
    QTest::mouseClick(dialog->rotationButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->rotationTestRunning());
    EXPECT_TRUE(dialog->loadButton()->isEnabled());
    EXPECT_TRUE(dialog->animateButton()->isEnabled());
}

TEST_F(IconDialogTest, AColourChosenIsShownAndReportedOnlyWhenItDiffers) {
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    // Green is already the icon's transparent colour, 0x00FF00, so choosing it again must not
    // count as a change.
    choices.colours.enqueue(QColor(0, 255, 0));
    QTest::mouseClick(dialog->colourButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->colourChosen());
    choices.colours.enqueue(QColor(255, 0, 0));
    QTest::mouseClick(dialog->colourButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->colourChosen());
    // Red ends up in the low byte, which also shows that the choice was converted and not stored
    // in QColor's own order.
    EXPECT_EQ(dialog->fields().transparentColor, 0x0000FF);
}

} // namespace
} // namespace wl::ui
