// The icon editor driven as the user drives it: its limits and derived height, image files chosen
// through the file chooser (real PNG and BMP files), the animation and rotation tests with the pause
// moved through the blocking-wait seam, and OK/Cancel on a copy of the icon fields.
#include "imaging/picture_io.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "text/message_ids.h"
#include "ui/base/blocking_wait.h"
#include "ui/tools/icon_dialog.h"

#include <QCheckBox>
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

// Opens the icon dialog on fields and a strip picture built in memory, sends input to its widgets
// and reads the outcome back from fields(). Chooser answers are queued in choices before the click
// that needs them, and messages records what the dialog reports. The image size given to fieldsOf
// and stripOf must agree, because frame limits and drawn height are derived from it. Colours in
// the fields keep red in the lowest byte, so 0x0000FF is red.
IconFields fieldsOf(int imageWidth, int imageHeight, int frames, int drawWidth,
                    Colour transparent = 0xFFFFFF) {
    IconFields f;
    f.imageWidth = imageWidth;
    f.imageHeight = imageHeight;
    f.frameCount = frames;
    f.drawWidth = drawWidth;
    f.transparentColor = transparent;
    // 1 stands for rotation switched on; the off value is 2, not 0.
    f.rotateWithHeading = 1;
    return f;
}

// Makes a strip whose columns and halves differ. Blue is 90 throughout, so no pixel equals the
// white or green that the tests pass as transparent colour.
Picture stripOf(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // 37 is odd, so red runs through 256 different values before it repeats: column 1 gives 37,
    // and column 7 gives 259 % 256 = 3.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb((x * 37) % 256, y < h / 2 ? 200 : 20, 90));
    return Picture::fromImage(image);
}

// The dialogs are locals of the test bodies, so they are destroyed before the recorder, the
// scripted choices and the temporary folder held here.
class IconDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<CIconDlg> open(const IconFields& fields, const Picture& picture) {
        auto dialog = std::make_unique<CIconDlg>(fields, picture, QStringLiteral("船A"), kPlenty);
        dialog->show();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // 256 shifted left by 20 is 268435456.
    static constexpr qint64 kPlenty = qint64(256) << 20;

    test::MessageRecorder messages;
    test::ScriptedChoices choices;
    QTemporaryDir dir;
};

// The frame count may not fall below the image width divided by 150, rounded up, nor rise above
// 10. The width of one frame in turn limits the drawn width.
TEST_F(IconDialogTest, OpensWithTheMinimumFrameCountAndTheDerivedHeight) {
    auto dialog = open(fieldsOf(600, 60, 1, 50), stripOf(600, 60));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("アイコン変更 (船A)"));
    EXPECT_EQ(dialog->fields().frameCount, 4) << "600 pixels need 4 frames of at most 150";
    EXPECT_EQ(dialog->frameSpin()->minimum(), 4);
    EXPECT_EQ(dialog->frameSpin()->maximum(), 10);
    EXPECT_EQ(dialog->frameRangeLabel()->text(), QStringLiteral("(4～10コマ)"));
    EXPECT_EQ(dialog->memorySizeLabel()->text(), QStringLiteral("600 × 60 pixel"));
    // One frame is 600 / 4 = 150 pixels wide.
    EXPECT_EQ(dialog->widthSpin()->maximum(), 150);
    EXPECT_TRUE(dialog->rotateBox()->isChecked());
    EXPECT_TRUE(dialog->animateButton()->isEnabled());

    // Typed counts are limited like steps: 3 comes back as 4, 12 as 10, and the width follows.
    dialog->frameSpin()->setValue(3);
    EXPECT_EQ(dialog->fields().frameCount, 4);
    dialog->frameSpin()->setValue(10);
    EXPECT_EQ(dialog->fields().frameCount, 10);
    // Ten frames leave 600 / 10 = 60 pixels each, and the drawn width of 50 still fits, so it
    // stays.
    EXPECT_EQ(dialog->widthSpin()->maximum(), 60);
    EXPECT_EQ(dialog->fields().drawWidth, 50);
    dialog->widthSpin()->setValue(60);
    // A frame is now 60 x 60, so drawing it 60 wide gives a height of 60.
    EXPECT_EQ(dialog->drawnHeightLabel()->text(), QStringLiteral("60"));
    // Unchecking the rotation stores 2.
    QTest::mouseClick(dialog->rotateBox(), Qt::LeftButton);
    EXPECT_EQ(dialog->fields().rotateWithHeading, 2);

    auto twoFrames = open(fieldsOf(300, 100, 2, 75), stripOf(300, 100));
    // Each frame is 150 x 100; drawn 75 wide it keeps its proportions, 75 * 100 / 150 = 50.
    EXPECT_EQ(twoFrames->drawnHeightLabel()->text(), QStringLiteral("50"));
    auto oneFrame = open(fieldsOf(150, 100, 1, 75), stripOf(150, 100));
    EXPECT_EQ(oneFrame->frameSpin()->minimum(), 1);
    EXPECT_FALSE(oneFrame->animateButton()->isEnabled()) << "one frame has nothing to animate";
}

// One image file and what the dialog must take from it. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct FileCase {
    const char* name;
    const char* fixture;
    Colour transparent;
    QSize size;
};

// Adds the parameter to the fixture, so that the file tests can use open() and the scripted
// choosers too.
class IconDialogFiles : public IconDialogTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(IconDialogFiles, ALoadedImageBringsItsSizeAndTransparentColour) {
    const FileCase& c = GetParam();
    WL_REQUIRE_FIXTURE(path, c.fixture);
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    choices.files.enqueue(path);
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    EXPECT_EQ(choices.fileTitles.value(0), QStringLiteral("イメージファイルを指定"));
    EXPECT_TRUE(messages.empty()) << messages.lastId();
    ASSERT_TRUE(dialog->changed());
    // The dialog was opened with 0x00FF00, which no case expects, so a match shows that the loaded
    // file replaced the colour.
    EXPECT_EQ(dialog->fields().transparentColor, c.transparent)
        << std::hex << dialog->fields().transparentColor;
    EXPECT_EQ(QSize(dialog->fields().imageWidth, dialog->fields().imageHeight), c.size);
    EXPECT_EQ(dialog->memoryImage().size(), c.size);
    EXPECT_EQ(dialog->fields().dataSize, pictureSavedSize(dialog->newPicture()));
    // The widths 32 and 127 need only one frame, yet the 3 the dialog was opened with stays.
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

// A refused file must leave no trace, so the opening colour and width are checked again after each
// attempt.
TEST_F(IconDialogTest, FilesTheDialogCannotTakeLeaveItAsItWas) {
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    QImage wide(1600, 20, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QString widePath = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(QImageWriter(widePath, "png").write(wide));
    struct Case {
        QString path;
        int message;
        const char* detail;
    };
    // notes.txt is never written to the folder, so its refusal as an unsupported type cannot
    // depend on its contents.
    for (const Case& c : {Case{widePath, msg::kSizeTooLarge, "イメージサイズ 1600 × 20"},
                          Case{dir.filePath(QStringLiteral("notes.txt")), msg::kUnsupportedFileType, ""}}) {
        // Without this, the message of the previous case could be taken for this one's.
        messages.clear();
        choices.files.enqueue(c.path);
        QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
        EXPECT_EQ(messages.lastId(), c.message);
        const QString detail = QString::fromUtf8(c.detail);
        // Only the beginning is compared, so the dialog may add more text after the size.
        EXPECT_EQ(messages.lastDetail().left(detail.size()), detail);
        EXPECT_FALSE(dialog->changed());
        EXPECT_EQ(dialog->fields().transparentColor, 0x00FF00);
        EXPECT_EQ(dialog->fields().imageWidth, 90);
    }
    // A cancelled chooser changes nothing and says nothing.
    messages.clear();
    QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
}

// The wait between frames is replaced by a function that records and returns at once, so the
// animation runs through without real delay. Four frames shown three times make twelve pauses.
TEST_F(IconDialogTest, TheAnimationTestShowsThreeCyclesAnEighthOfASecondApart) {
    auto dialog = open(fieldsOf(400, 40, 4, 50), stripOf(400, 40));
    QList<int> pauses;
    QList<int> frames;
    CIconDlg* shown = dialog.get();
    // The function runs during each pause, so it sees the frame on show at that moment. It refers
    // to locals of this test, which is why the previous wait is put back afterwards.
    const BlockingWait previous = setBlockingWait([&](int ms) {
        pauses << ms;
        frames << shown->shownFrame();
        EXPECT_FALSE(shown->animateButton()->isEnabled()) << "disabled while it runs";
    });
    QTest::mouseClick(dialog->animateButton(), Qt::LeftButton);
    setBlockingWait(previous);
    // Round brackets make twelve copies of 125; braces would make a list of the two numbers.
    EXPECT_EQ(pauses, QList<int>(12, 125));
    // The extra brackets keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(frames, (QList<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_TRUE(dialog->animateButton()->isEnabled());
}

// The strip of 120 x 40 holds two frames of 60 x 40, drawn at their own size, so a quarter turn
// simply swaps the two sides.
TEST_F(IconDialogTest, TheRotationTestTurnsTheFirstFrameTowardsTheMouse) {
    auto dialog = open(fieldsOf(120, 40, 2, 60), stripOf(120, 40));
    QTest::mouseClick(dialog->rotationButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->rotationTestRunning());
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->rotateBox(), dialog->widthSpin(),
                                                            dialog->frameSpin(), dialog->colourButton(),
                                                            dialog->loadButton(), dialog->animateButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog->rotatedFrame().size(), QSize(60, 40)) << "upright before the mouse moves";
    // The mouse to the right of the preview's centre: the frame turns a quarter, 40 x 60.
    QWidget* preview = dialog->framePreview();
    // Same height as the centre, so the direction is exactly to the right. The event goes straight
    // to the preview, so the point need not lie inside it.
    const QPoint right = preview->rect().center() + QPoint(80, 0);
    QMouseEvent move(QEvent::MouseMove, right, preview->mapToGlobal(right), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    EXPECT_EQ(dialog->rotatedFrame().size(), QSize(40, 60));
    // The same button ends the test and gives the controls back.
    QTest::mouseClick(dialog->rotationButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->rotationTestRunning());
    EXPECT_TRUE(dialog->loadButton()->isEnabled());
    EXPECT_TRUE(dialog->animateButton()->isEnabled());
}

TEST_F(IconDialogTest, AColourChosenIsShownAndReportedOnlyWhenItDiffers) {
    auto dialog = open(fieldsOf(90, 30, 3, 40, 0x00FF00), stripOf(90, 30));
    // This is the 0x00FF00 the dialog already has, so it does not count as a choice.
    choices.colours.enqueue(QColor(0, 255, 0));
    QTest::mouseClick(dialog->colourButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->colourChosen());
    choices.colours.enqueue(QColor(255, 0, 0));
    QTest::mouseClick(dialog->colourButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->colourChosen());
    // Pure red separates the two byte orders, which the green above could not: it is stored as
    // 0x0000FF, not 0xFF0000.
    EXPECT_EQ(dialog->fields().transparentColor, 0x0000FF);
}

} // namespace
} // namespace wl::ui
