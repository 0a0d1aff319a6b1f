// Captures through the ribbon's commands on the running program: the two kinds with and without the
// stamp and the question, their sizes and names, a failed write, the capture folder chosen and opened,
// and printing the visible part into a PDF file through the print dialog.
#include "../app/app_test_support.h"
#include "replay/capture.h"
#include "support/scaled_screen.h"
#include "ui/base/command_ids.h"
#include "ui/frame/capture_commands.h"
#include "ui/view/replay_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace wl::ui;
using namespace wl::ui::cmd;

namespace {

namespace s = wl::settings;

// Runs the capture and print commands through the frame's actions and judges them by the file left
// on disk and by the messages and choices the harness recorded. The fixture loads the sample
// replay, points the stored capture folder at its own temporary directory and fixes the clock, so
// a capture lands at one known path until a test changes the folder. Answers to questions, folder
// choices and print dialogs are set before the command that needs them. Because the file name
// depends only on the fixed time, a second capture in the same test is read back under the same
// name as the first.
const QDateTime kCaptureTime(QDate(2024, 1, 31), QTime(23, 59, 59));

// The mean grey level of a rectangle (JPEG blurs single pixels).
double meanGrey(const QImage& image, const QRect& rect) {
    // QRect's right() and bottom() are the last pixels inside, hence the <= loops: a 3 by 30
    // rectangle at x 51 covers columns 51 to 53 and gives 90 samples, matching the divisor. The
    // rectangle must not be empty and must lie inside the image.
    double sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (rect.width() * rect.height());
}

class CaptureTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before the frame is used.
        if (HasFatalFailure())
            return;
        // The folder is set before any command runs, so captures go into the test's own directory
        // and not into a folder the user stored.
        s::writeText(s::kCameraFolder, pictures.path());
        frame->captures().setClock([] { return kCaptureTime; });
        frame->show();
        // A skip in SetUp also keeps the test body from running, so the tests below can rely on a
        // loaded replay.
        if (!importSample())
            GTEST_SKIP() << "the build made no sample.txa";
        // Drops whatever the import reported, so the message counts in the tests cover only their
        // own commands.
        harness->messages.clear();
    }
    void TearDown() override {
        // The stored path must not outlive the test, because the directory behind it is deleted
        // together with the fixture.
        s::writeText(s::kCameraFolder, QString());
        RunningAppTest::TearDown();
    }
    // QAction::trigger() does nothing on a disabled action, so the command must already be
    // available, which the load in SetUp provides.
    void run(int id) { frame->commandAction(id)->trigger(); }
    // The name is the fixed capture time written as year, month, day, hour, minute and second:
    // 2024-01-31 23:59:59 becomes 20240131235959.
    QString expectedFile() const { return pictures.filePath(QStringLiteral("20240131235959.jpeg")); }
    // Turns a capture option off through its command.
    void switchOff(int id) {
        // The command flips the option, so this works only while the option is on. Called on an
        // option that is already off it would turn it on, and the assertion below would fail.
        run(id);
        ASSERT_FALSE(frame->commandAction(id)->isChecked());
    }
    QTemporaryDir pictures;
};

TEST_F(CaptureTest, TheVisiblePartLeavesTheBarOutAndAsksFirst) {
    CQ40517View* view = frame->view();
    run(ID_SHUTTER);
    // The question comes first and the notice of success second; the count is asserted because the
    // first entry is indexed next.
    ASSERT_EQ(harness->messages.messages.size(), 2);
    const wl::MessageRequest ask = harness->messages.messages[0];
    EXPECT_EQ(ask.id, 30009);
    EXPECT_EQ(ask.icon, wl::MessageIcon::Question);
    EXPECT_EQ(ask.fullText(), QStringLiteral("現在可視の部分をイメージにして保存してもよろしいですか"));
    EXPECT_EQ(harness->messages.lastId(), 30038);
    EXPECT_EQ(harness->messages.lastDetail(), QDir::toNativeSeparators(expectedFile()) + QLatin1Char('\n'))
        << "the notice says where the picture went";
    const QImage picture(expectedFile());
    ASSERT_FALSE(picture.isNull());
    // The picture is the viewport less the height of the bar, so a change in the bar's height
    // moves the expected size with it.
    EXPECT_EQ(picture.size(),
              QSize(view->viewport()->width(), view->viewport()->height() - view->barHeight()));
}

// Run again at QT_SCALE_FACTOR=2 (support/scaled_screen.h).
TEST_F(CaptureTest, OnAScreenScaledByTwoTheVisiblePartIsTakenAtTheDevicePixelsShown) {
    if (!wl::test::onScreenScaledByTwo()) {
        // Qt reads the scale factor when the application starts, so a run at scale one cannot
        // switch over by itself. The test is named in full for the second run, and the string must
        // follow if the test is renamed.
        wl::test::expectPassesAtScaleTwo(
            QStringLiteral("CaptureTest.OnAScreenScaledByTwoTheVisiblePartIsTakenAtTheDevicePixelsShown"));
        return;
    }
    CQ40517View* view = frame->view();
    ASSERT_EQ(view->viewport()->devicePixelRatioF(), 2.0);
    switchOff(ID_CAMERA_MES);
    run(ID_SHUTTER);
    const QImage picture(expectedFile());
    ASSERT_FALSE(picture.isNull());
    // Widget sizes are in logical pixels, so both sides double: a visible part of 800 by 560 would
    // give a picture of 1600 by 1120.
    EXPECT_EQ(picture.size(),
              QSize(view->viewport()->width(), view->viewport()->height() - view->barHeight()) * 2);
}

TEST_F(CaptureTest, TheWholeAreaIsTheMapAtZoomOneAndTheViewKeepsItsZoom) {
    CQ40517View* view = frame->view();
    // Moves the view to another zoom first, so that a picture of exactly the map's size shows that
    // the view's zoom did not enter into it.
    ASSERT_TRUE(view->zoomToSliderPosition(2));
    const float zoom = harness->state().map.zoom;
    run(ID_CAMERA_ALL);
    EXPECT_EQ(harness->messages.messages[0].fullText(),
              QStringLiteral("再現エリア全体をイメージにして保存してもよろしいですか"));
    const QImage picture(expectedFile());
    EXPECT_EQ(picture.size(), QSize(harness->state().map.mapWidth, harness->state().map.mapHeight));
    // The floats are compared exactly: the old value has to be put back as it was, not computed
    // anew.
    EXPECT_EQ(harness->state().map.zoom, zoom);
}

TEST_F(CaptureTest, NoMeansNoFileAndNoFurtherMessage) {
    harness->messages.setAnswer(wl::kNo);
    run(ID_CAMERA_ALL);
    // Only the question itself was shown; after No there is neither a notice of success nor an
    // error.
    EXPECT_EQ(harness->messages.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(expectedFile()));
}

TEST_F(CaptureTest, TheStampIsTheTimeBoxWithoutItTheSceneAlone) {
    switchOff(ID_CAMERA_MES);
    CaptureCommands& captures = frame->captures();
    // Calling picture() directly gives the image before JPEG compression, so single pixels can be
    // compared exactly. The two calls differ only in the stamp.
    const QImage stamped = captures.picture(CaptureKind::Whole, true);
    const QImage plain = captures.picture(CaptureKind::Whole, false);
    ASSERT_EQ(stamped.size(), plain.size());
    EXPECT_EQ(stamped.pixel(50, 50), qRgb(112, 146, 190));
    EXPECT_EQ(stamped.pixel(52, 60), qRgb(0, 0, 0));
    // From row 90 downwards the two pictures must be identical, so the stamp may change pixels
    // only above that row.
    const QRect below(0, 90, plain.width(), plain.height() - 90);
    EXPECT_EQ(stamped.copy(below), plain.copy(below));
    EXPECT_NE(stamped, plain);
    // The command stamps when its option is on: the box's black margin left of the digits.
    const QRect margin(51, 53, 3, 30);
    // The unstamped visible part is measured first as the reference, since what the map shows
    // under the margin depends on the sample and the view.
    const double mapThere = meanGrey(captures.picture(CaptureKind::Visible, false), margin);
    run(ID_SHUTTER);
    EXPECT_EQ(harness->messages.lastId(), 30038);
    // The saved file is a JPEG, so the black margin is tested as a dark mean below 40 and not as
    // exact zeros.
    EXPECT_LT(meanGrey(QImage(expectedFile()), margin), 40);
    switchOff(ID_CAMERA_TIME);
    run(ID_SHUTTER);
    EXPECT_NEAR(meanGrey(QImage(expectedFile()), margin), mapThere, 12); // the map shows there
}

TEST_F(CaptureTest, AFailedWriteSays30001AndTheZoomComesBack) {
    switchOff(ID_CAMERA_MES);
    // A plain file stands where the folder should be. Nothing can be created below it, whatever
    // rights the user has, so the write fails for root as well.
    QFile plainFile(pictures.filePath("notAFolder"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    s::writeText(s::kCameraFolder, plainFile.fileName());
    // The whole-area capture needs the map at zoom one, so the view is zoomed beforehand to show
    // that a failure also puts the old value back.
    ASSERT_TRUE(frame->view()->zoomToSliderPosition(3));
    const float zoom = harness->state().map.zoom;
    run(ID_CAMERA_ALL);
    // With the question switched off, the error must be the only message.
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), 30001);
    EXPECT_EQ(harness->messages.messages[0].icon, wl::MessageIcon::Error);
    EXPECT_TRUE(harness->messages.lastDetail().contains(QDir::toNativeSeparators(plainFile.fileName())))
        << "the cause names the path: " << harness->messages.lastDetail().toStdString();
    EXPECT_EQ(harness->state().map.zoom, zoom);
}

TEST_F(CaptureTest, AFolderThatCannotBeWrittenIsToldWithItsCause) {
    // The permission bits set below do not hold root back, so the write would succeed and the test
    // would fail for the wrong reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    switchOff(ID_CAMERA_MES);
    const QString locked = pictures.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    s::writeText(s::kCameraFolder, locked);
    run(ID_SHUTTER);
    // The rights are given back before the first check of the result, because a failed assertion
    // there leaves the test at once.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(harness->messages.lastId(), 30001);
    const QString detail = harness->messages.lastDetail();
    EXPECT_TRUE(detail.contains(QDir::toNativeSeparators(locked))) << detail.toStdString();
    EXPECT_NE(detail.trimmed(), QString()) << "the real cause, not only the memory message";
}

TEST_F(CaptureTest, TheFolderIsChosenStoredAndOpened) {
    QTemporaryDir other;
    // The choice carries a trailing slash, and the stored setting is expected without it.
    harness->choices.folders.enqueue(other.path() + QLatin1Char('/'));
    run(ID_CAMERA_FOLDER);
    EXPECT_EQ(harness->choices.folderTitles, QStringList{QStringLiteral("フォルダの指定")});
    EXPECT_EQ(harness->choices.folderInstructions, QStringList{QStringLiteral("フォルダを指定してください")});
    EXPECT_EQ(s::readText(s::kCameraFolder), other.path());
    // The queue of folder choices is empty again, which the harness treats as a cancelled dialog.
    run(ID_CAMERA_FOLDER); // cancelled: nothing changes
    EXPECT_EQ(s::readText(s::kCameraFolder), other.path());
    run(ID_FOLDER_OPEN);
    EXPECT_EQ(harness->choices.openedPaths, QStringList{other.path()});
    EXPECT_TRUE(harness->messages.empty());
    // Makes the harness report that the desktop could not open the folder, which must lead to a
    // message naming that folder.
    harness->choices.desktopOpens = false;
    run(ID_FOLDER_OPEN);
    EXPECT_EQ(harness->messages.lastId(), 30048);
    EXPECT_EQ(harness->messages.lastDetail(), QDir::toNativeSeparators(other.path()) + QLatin1Char('\n'));
    // Nothing stored: beside the program, whose folder this user may write to.
    s::writeText(s::kCameraFolder, QString());
    EXPECT_EQ(frame->captures().folder(), wl::captureFolder(QString(), harness->app->programFolder()));
}

// Neither the program's folder nor the pictures or home folder can be written: the capture asks where
// to, once, and keeps the answer; cancelling writes nothing and says nothing more.
TEST_F(CaptureTest, WithNowhereToWriteTheCaptureAsksForTheFolder) {
    s::writeText(s::kCameraFolder, QString());
    // This check replaces the program's own and refuses each folder. The previous one is kept and
    // put back at the end, so that later tests are not affected.
    const wl::FolderWritableCheck previous = wl::setFolderWritableCheck([](const QString&) { return false; });
    EXPECT_EQ(frame->captures().folder(), QString());
    switchOff(ID_CAMERA_MES);
    run(ID_SHUTTER); // cancelled
    EXPECT_EQ(harness->choices.folderInstructions, QStringList{QStringLiteral("フォルダを指定してください")});
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(s::readText(s::kCameraFolder), QString());

    harness->choices.folders.enqueue(pictures.path() + QLatin1Char('/'));
    run(ID_SHUTTER);
    EXPECT_EQ(harness->messages.lastId(), 30038);
    EXPECT_FALSE(QImage(expectedFile()).isNull());
    // The chosen folder is stored although the check still refuses it: the user's answer counts,
    // not the check.
    EXPECT_EQ(s::readText(s::kCameraFolder), pictures.path());
    run(ID_SHUTTER); // the folder is known now
    // Two dialogs for three captures: the cancelled one and the answered one. The third capture
    // used the stored folder without asking.
    EXPECT_EQ(harness->choices.folderTitles.size(), 2);
    wl::setFolderWritableCheck(previous);
}

TEST_F(CaptureTest, PrintingWritesTheVisiblePartIntoAPdfFile) {
    ASSERT_TRUE(frame->commandAction(ID_FILE_PRINT_DIRECT)->isEnabled());
    const QString pdf = pictures.filePath(QStringLiteral("printed.pdf"));
    // The handler is queued before the command runs and acts on the dialog when it appears. It
    // captures the path by reference, which holds because the command finishes within this test.
    harness->dialogs.answerNext<QPrintDialog>([&pdf](QPrintDialog& dialog) {
        QCheckBox* stamp = dialog.findChild<QCheckBox*>(QStringLiteral("printStampTime"));
        ASSERT_NE(stamp, nullptr);
        EXPECT_TRUE(stamp->isChecked()); // as the stamp option stands
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    });
    run(ID_FILE_PRINT_DIRECT);
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    // The page is rendered into 400 by 560, that is 224,000 pixels, which gives the threshold
    // below its scale.
    const QImage page = document.render(0, QSize(400, 560));
    int dark = 0;
    // Parts of the page that were not painted come out transparent, and their grey level is 0.
    // Without the alpha test an empty page would count as entirely dark.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qAlpha(page.pixel(x, y)) > 0 && qGray(page.pixel(x, y)) < 200;
    EXPECT_GT(dark, 1000); // the replay fitted to the page, not a blank sheet
}

// Printing into a file goes through the program's writer: a file there is replaced whole, and a file
// that cannot be written is told with its cause.
TEST_F(CaptureTest, PrintingIntoAFileReplacesItWholeOrSaysWhyNot) {
    const auto printInto = [this](const QString& pdf) {
        // The path is copied into the queued handler, so the handler does not depend on the
        // reference passed to this helper.
        harness->dialogs.answerNext<QPrintDialog>([pdf](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        run(ID_FILE_PRINT_DIRECT);
    };
    const QString pdf = pictures.filePath(QStringLiteral("printed.pdf"));
    {
        // The inner block closes the file before the print starts, so the old text is on disk and
        // the handle is gone.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old print");
    }
    printInto(pdf);
    EXPECT_TRUE(harness->messages.empty());
    QPdfDocument document;
    EXPECT_EQ(document.load(pdf), QPdfDocument::Error::None);
    // Hidden files are listed too, so a temporary file left behind by the writer would make this
    // fail.
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"printed.pdf"});

    // This folder is never created, so the writer has no place for the file and must name the
    // missing folder in the detail.
    const QString missing = pictures.filePath(QStringLiteral("missing"));
    printInto(missing + QStringLiteral("/printed.pdf"));
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), 30001);
    EXPECT_EQ(harness->messages.messages[0].detail,
              QStringLiteral("保存先のフォルダ %1 がありません\n").arg(QDir::toNativeSeparators(missing)));
}

} // namespace
