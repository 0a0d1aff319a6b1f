// Start-up of the application object: single instance, the start-up choice and the command line.
#include "app_test_support.h"
#include "install/shipped_files.h"
#include "support/document_files.h"
#include "support/fixtures.h"
#include "text/message_ids.h"
#include "ui/app/demo_dlg.h"
#include "ui/app/file_handover.h"
#include "ui/app/single_instance_lock.h"
#include "ui/base/command_ids.h"
#include "ui/base/user_choices.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace wl::ui;

using wl::test::AppHarness;

namespace {

// The program as the desktop starts it, under the base name name (which keys the single instance):
// a hard link to the built program where the file system allows one, a copy otherwise.
QString programUnderName(const QTemporaryDir& folder, const QString& name) {
    const QString built = wl::test::binaryDir() + QStringLiteral("/wayloom");
    const QString program = folder.filePath(name);
    // The empty string comes back only when both the link and the copy failed, so a caller checks
    // isEmpty() before it starts the program. link() fails, for instance, when the two folders are
    // on different file systems.
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0 &&
        !QFile::copy(built, program))
        return QString();
    return program;
}

// The harness in this process is the running copy, and a real second process is the new start.
// Both go by the name WayloomHandover, which makes the second one meet the first instead of
// running on its own.
TEST(StartupTest, ASecondStartHandsItsFileToTheRunningCopyWhichOpensIt) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(0, 0);
    AppHarness running(QStringLiteral("WayloomHandover"));
    ASSERT_TRUE(running.app->initInstance({}));
    ASSERT_EQ(running.app->replay().state().settings.loaded, 0);
    const QString program = programUnderName(running.folder, QStringLiteral("WayloomHandover"));
    ASSERT_FALSE(program.isEmpty());

    // The second start ends once the running copy took the file; the running copy answers from its
    // event loop, so the test runs that loop until the second start is over.
    QProcess second;
    QEventLoop loop;
    QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a guard: the test fails rather than hangs
    second.start(program, {sample});
    ASSERT_TRUE(second.waitForStarted());
    loop.exec();
    // The loop ends either because the process finished or because the guard fired after 60
    // seconds; only the state tells the two apart, so it is checked before the exit code is read.
    ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // The second process may end before this one has finished with the file, so events still
    // queued here get a turn before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(running.app->replay().state().settings.loaded, 1);
    EXPECT_TRUE(running.messages.empty());
}

// The name is held by a bare lock with no application behind it, so the second start finds the
// name taken but no running copy to turn to. A start under another name must not be affected while
// that lock is still held.
TEST(StartupTest, SecondCopyIsRefusedAndACopyUnderAnotherNameIsNot) {
    SingleInstanceLock first(QStringLiteral("WayloomTwice"));
    ASSERT_TRUE(first.acquire());
    AppHarness::setStartup(0, 0);
    {
        AppHarness second(QStringLiteral("WayloomTwice"));
        EXPECT_FALSE(second.app->initInstance({}));
        EXPECT_EQ(second.messages.lastId(), wl::msg::kAlreadyRunning);
        EXPECT_EQ(second.messages.messages.last().icon, wl::MessageIcon::Error);
        EXPECT_EQ(second.app->mainFrame(), nullptr);
    }
    // The second harness is already destroyed here, so this also covers its clean-up: neither the
    // refused start nor its end may release a lock it never got.
    EXPECT_TRUE(first.isHeld());
    AppHarness renamed(QStringLiteral("WayloomRenamed"));
    EXPECT_TRUE(renamed.app->initInstance({}));
    EXPECT_TRUE(renamed.messages.empty());
    ASSERT_NE(renamed.app->mainFrame(), nullptr);
    EXPECT_TRUE(renamed.app->mainFrame()->isVisible());
}

// The second argument stays 1, the value with which the chooser opens in the tests below, so its
// absence here comes from the first argument alone. With no recent path there is nothing to open,
// and the program starts empty instead of falling back to the chooser.
TEST(StartupTest, LastFileSettingSuppressesTheChooserEvenWithAnEmptyRecentList) {
    AppHarness::setStartup(1, 1, QString());
    AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    EXPECT_EQ(harness.dialogs.opened(), 0);
    EXPECT_TRUE(harness.messages.empty());
    EXPECT_EQ(harness.state().settings.loaded, 0);
}

// The box stores its setting at each click and not when the dialog closes, which is why Cancel
// does not undo it. Three clicks store 0, 1 and 0, so the dialog is left with the box ticked.
TEST(StartupTest, TickingNotAgainThenCancellingStoresTheChoiceForTheNextStart) {
    AppHarness::setStartup(0, 1);
    {
        AppHarness harness;
        harness.dialogs.answerNext<CDemoDlg>([](CDemoDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("確認"));
            EXPECT_EQ(d.control(CDemoDlg::IDC_TXA)->text(),
                      QStringLiteral("トラクシアで作成した移動経路データファイル ( sample.txa ) を開く(&H)"));
            EXPECT_EQ(d.control(CDemoDlg::IDC_WLM)->text(),
                      QStringLiteral("ウェイルームで作成した再現ファイル ( sample.wlm ) を開く(&M)"));
            QAbstractButton* box = d.control(CDemoDlg::IDC_NOT_AGAIN);
            QTest::mouseClick(box, Qt::LeftButton);
            // The default given to readInt is the opposite of the expected value: reading 0 with a
            // default of 1 proves that 0 was really stored. The check after the next click swaps
            // the two for the same reason.
            EXPECT_EQ(wl::settings::readInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), 1), 0);
            QTest::mouseClick(box, Qt::LeftButton); // cleared again: 1
            EXPECT_EQ(wl::settings::readInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), 0), 1);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(d.control(CDemoDlg::IDCANCEL), Qt::LeftButton);
        });
        ASSERT_TRUE(harness.app->initInstance({}));
        EXPECT_EQ(harness.dialogs.opened(), 1);
        EXPECT_TRUE(harness.messages.empty());
    }
    EXPECT_EQ(wl::settings::readInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), 1), 0);
    // setStartup is not called again, because it would overwrite the choice that the first harness
    // stored and that this start has to find.
    AppHarness next;
    ASSERT_TRUE(next.app->initInstance({}));
    EXPECT_EQ(next.dialogs.opened(), 0);
}

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique within the suite. The button is the control of the chooser
// that the test clicks.
struct MissingSampleCase {
    const char* name;
    int button;
};

class MissingSampleTest : public ::testing::TestWithParam<MissingSampleCase> {};

// No sample is copied into the harness folder, so either button leads to a file that is not there.
// Unlike a missing document on the command line, this does not end start-up: there is one
// information message, and the empty window is shown.
TEST_P(MissingSampleTest, ChoosingAnAbsentSampleSaysSoAndStartsEmpty) {
    AppHarness::setStartup(0, 1);
    AppHarness harness;
    const int button = GetParam().button;
    const QString programFolder = QDir::toNativeSeparators(harness.folder.path());
    harness.dialogs.answerNext<CDemoDlg>([button, programFolder](CDemoDlg& d) {
        // The note says where the program looked, instead of promising a place.
        auto* note = d.findChild<QLabel*>(QStringLiteral("note"));
        // A failed ASSERT would return from this handler before the click and leave the dialog
        // unanswered. EXPECT records the failure and goes on, and the if keeps the null pointer
        // from being used.
        EXPECT_NE(note, nullptr);
        if (note) {
            EXPECT_TRUE(note->text().contains(programFolder)) << note->text().toStdString();
        }
        QTest::mouseClick(d.control(button), Qt::LeftButton);
    });
    ASSERT_TRUE(harness.app->initInstance({}));
    EXPECT_EQ(harness.dialogs.opened(), 1);
    // This has to be an ASSERT, since last() below must not be called on an empty list.
    ASSERT_EQ(harness.messages.messages.size(), 1);
    EXPECT_EQ(harness.messages.lastId(), wl::msg::kSampleFileMissing);
    EXPECT_EQ(harness.messages.messages.last().icon, wl::MessageIcon::Information);
    EXPECT_TRUE(harness.messages.messages.last().detail.contains(programFolder));
    EXPECT_EQ(harness.state().settings.loaded, 0);
    EXPECT_TRUE(harness.app->mainFrame()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Samples, MissingSampleTest,
                         ::testing::Values(MissingSampleCase{"TimeSeries", CDemoDlg::IDC_TXA},
                                           MissingSampleCase{"Replay", CDemoDlg::IDC_WLM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupTest, TimeSeriesSampleBesideTheProgramIsImportedAndShown) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(0, 1);
    AppHarness harness;
    // The sample must be in place before initInstance, which opens the chooser and looks for the
    // file while it runs.
    ASSERT_TRUE(QFile::copy(sample, harness.folder.filePath(QStringLiteral("sample.txa"))));
    // The answer is queued before initInstance because the chooser opens inside that call, which
    // leaves the test no chance to click afterwards.
    harness.dialogs.answerNext<CDemoDlg>(
        [](CDemoDlg& d) { QTest::mouseClick(d.control(CDemoDlg::IDC_TXA), Qt::LeftButton); });
    ASSERT_TRUE(harness.app->initInstance({}));
    EXPECT_EQ(harness.dialogs.opened(), 1);
    EXPECT_TRUE(harness.messages.empty());
    EXPECT_EQ(harness.state().settings.loaded, 1);
    EXPECT_GT(harness.state().layerCount, 0);
    EXPECT_GT(harness.frames().table().totalFrames(), 0);
    CMainFrame* frame = harness.app->mainFrame();
    EXPECT_EQ(frame->editText(wl::ui::cmd::ID_EDIT1), QStringLiteral("sample.txa"));
    // The first rebuild created the time-series list window.
    EXPECT_NE(frame->listDialog(), nullptr);
    // The command states are brought up to date before they are read. With a replay loaded, the
    // list command is enabled and ID_FILE_SET is disabled.
    frame->updateCommandUi();
    EXPECT_TRUE(frame->commandAction(wl::ui::cmd::ID_LIST_DSP)->isEnabled());
    EXPECT_FALSE(frame->commandAction(wl::ui::cmd::ID_FILE_SET)->isEnabled());
}

// Where the bundled document lies: beside the program (a build tree) or in the data folder of an
// installed tree (the program in bin/).
struct SampleLayoutCase {
    const char* name;
    bool installed;
};

class ReplaySampleLayoutTest : public ::testing::TestWithParam<SampleLayoutCase> {};

TEST_P(ReplaySampleLayoutTest, TheReplaySampleIsFoundAndOpenedAsTheDocument) {
    const QString sample = wl::test::bundledSample();
    // Without a sample the path stays empty on purpose: QFileInfo of an empty path would give the
    // current folder, and a sample.wlm that happens to lie there would be taken for the built one.
    const QString document = sample.isEmpty() ? QString() : QFileInfo(sample).dir().filePath("sample.wlm");
    if (document.isEmpty() || !QFile::exists(document))
        GTEST_SKIP() << "the build made no sample.wlm";
    AppHarness::setStartup(0, 1);
    AppHarness harness;
    QString dataFolder = harness.folder.path();
    if (GetParam().installed) {
        const QString bin = harness.folder.filePath(QStringLiteral("bin"));
        // The path only has to name a place: no program is put into bin, and the folders are made
        // just below. It must be set before initInstance, which searches from it.
        harness.app->setProgramPath(bin + QStringLiteral("/WayloomTest"));
        // The data folder is taken from shippedFileFolders instead of being spelled out here, so
        // the test follows that function if the layout changes. It relies on the data folder being
        // the last entry.
        dataFolder = wl::shippedFileFolders(bin).last();
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(dataFolder));
    }
    const QString copy = QDir(dataFolder).filePath(QStringLiteral("sample.wlm"));
    ASSERT_TRUE(QFile::copy(document, copy));
    harness.dialogs.answerNext<CDemoDlg>(
        [](CDemoDlg& d) { QTest::mouseClick(d.control(CDemoDlg::IDC_WLM), Qt::LeftButton); });
    ASSERT_TRUE(harness.app->initInstance({}));
    EXPECT_TRUE(harness.messages.empty());
    // A .wlm file becomes the document itself, so the shell takes its path and is unmodified. An
    // imported .txa leaves the path empty, as the last test of this file checks.
    EXPECT_EQ(harness.app->shell()->pathName(), copy);
    EXPECT_FALSE(harness.app->shell()->isModified());
    EXPECT_EQ(harness.state().settings.loaded, 1);
    EXPECT_GT(harness.frames().list().rowCount(), 0);
    // The field names the time-series file the replay was made from, sample.txa, although
    // sample.wlm was the file opened.
    EXPECT_EQ(harness.app->mainFrame()->editText(wl::ui::cmd::ID_EDIT1), QStringLiteral("sample.txa"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReplaySampleLayoutTest,
                         ::testing::Values(SampleLayoutCase{"BesideTheProgram", false},
                                           SampleLayoutCase{"InstalledDataFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay document saved by the program from the bundled sample; empty when there is no sample.
QString sampleDocument(const QString& folder) {
    const QString sample = wl::test::bundledSample();
    const QString path = folder + QStringLiteral("/journey.wlm");
    // The whole && expression is the condition of the ?:, so the path is returned only when a
    // sample exists and saving it succeeded; a failed save gives an empty string too.
    return !sample.isEmpty() && wl::test::saveContainerAsDocument(sample, path) ? path : QString();
}

TEST(StartupTest, LastFileSettingOpensTheMostRecentDocumentWithoutTheChooser) {
    // The document gets a folder of its own because setStartup needs its path before the harness,
    // and with it the harness's folder, exists.
    QTemporaryDir documents;
    const QString path = sampleDocument(documents.path());
    if (path.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(1, 1, path);
    AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    EXPECT_TRUE(harness.messages.empty());
    EXPECT_EQ(harness.dialogs.opened(), 0);
    EXPECT_EQ(harness.app->shell()->pathName(), path);
    EXPECT_EQ(harness.state().settings.loaded, 1);
    EXPECT_FALSE(harness.app->shell()->isModified());
}

// The settings ask for the chooser, so the count of zero dialogs shows that a file on the command
// line takes its place, whether that file opens or is missing.
TEST(StartupTest, ReplayDocumentOnTheCommandLineOpensAndItsFailureEndsStartUp) {
    AppHarness::setStartup(0, 1);
    {
        AppHarness harness(QStringLiteral("WayloomOpens"));
        const QString path = sampleDocument(harness.folder.path());
        if (path.isEmpty())
            GTEST_SKIP() << "the build made no sample.txa";
        EXPECT_TRUE(harness.app->initInstance({path}));
        EXPECT_TRUE(harness.messages.empty());
        EXPECT_EQ(harness.dialogs.opened(), 0);
        EXPECT_EQ(harness.app->shell()->pathName(), path);
        EXPECT_GT(harness.frames().list().rowCount(), 0);
    }
    // A document that is not there is reported, and start-up ends.
    AppHarness harness(QStringLiteral("WayloomFails"));
    const QString missing = harness.folder.filePath(QStringLiteral("route.wlm"));
    // A missing document makes initInstance return false, whereas the unreadable time-series file
    // in the next test is reported and start-up goes on.
    EXPECT_FALSE(harness.app->initInstance({missing}));
    ASSERT_EQ(harness.messages.messages.size(), 1);
    EXPECT_EQ(harness.messages.lastId(), wl::msg::kFileNotFound);
    EXPECT_TRUE(harness.messages.lastDetail().contains(QStringLiteral("route.wlm")));
    EXPECT_EQ(harness.dialogs.opened(), 0);
}

TEST(StartupTest, BrokenTimeSeriesFileOnTheCommandLineIsReportedAndTheProgramStartsEmpty) {
    AppHarness::setStartup(0, 0);
    AppHarness harness;
    const QString path = harness.folder.filePath(QStringLiteral("broken.txa"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a cabinet at all");
    // Closing writes out the buffered text. Without it the program could find an empty file, and
    // the test would no longer cover wrong contents.
    file.close();
    ASSERT_TRUE(harness.app->initInstance({path}));
    EXPECT_FALSE(harness.messages.empty());
    EXPECT_EQ(harness.state().settings.loaded, 0);
    EXPECT_TRUE(harness.app->mainFrame()->isVisible());
}

} // namespace

namespace {

// A second file handed over while the first one's question (save the changes?) is still open waits
// for the answer, and then opens: the questions never stack.
TEST(StartupTest, AFileHandedOverWhileAModalWindowWorksWaitsUntilItCloses) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(0, 0);
    AppHarness running(QStringLiteral("WayloomBusy"));
    ASSERT_TRUE(running.app->initInstance({}));
    // The handover object is looked up among the application's children. It is null when the
    // program runs without a lock folder, so the pointer is checked before use.
    auto* handover = running.app->findChild<FileHandover*>();
    ASSERT_NE(handover, nullptr);
    // A video being written, say: its progress window is modal over the main window.
    QDialog busy(running.app->mainFrame());
    // show() returns at once, unlike exec(), so the test goes on and runs the event loop itself
    // while the window blocks the main window.
    busy.setWindowModality(Qt::WindowModal);
    busy.show();
    // Emitting the signal directly stands for a file received from another start, without a socket
    // or a second process.
    emit handover->fileReceived(sample);
    // Handling one event may post another, so a single pass could end before a premature load had
    // happened and let the check below succeed wrongly.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(running.app->replay().state().settings.loaded, 0) << "nothing replaced under the window";
    busy.close();
    // The file was kept, not dropped: closing the window is enough for it to load, with no second
    // signal. The load may take some turns of the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.app->replay().state().settings.loaded == 1; }, 20000));
}

TEST(StartupTest, AFileHandedOverWhileAQuestionIsOpenWaitsForTheAnswer) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    AppHarness::setStartup(0, 0);
    AppHarness running(QStringLiteral("WayloomQueue"));
    const QString document = running.folder.filePath(QStringLiteral("second.wlm"));
    ASSERT_TRUE(wl::test::saveContainerAsDocument(sample, document));
    ASSERT_TRUE(running.app->initInstance({}));
    auto* handover = running.app->findChild<FileHandover*>();
    ASSERT_NE(handover, nullptr);
    // Without this mark the first file would open without a question, and there would be no open
    // box for the second file to wait behind.
    running.app->shell()->setModified(true);
    // The save question as the program asks it, a message box, answered through the dialog seam.
    wl::ui::UserChoices* scripted = wl::ui::setUserChoices(nullptr);
    bool answered = false;
    running.dialogs.answerNext<QMessageBox>([&](QMessageBox& box) {
        // The second file arrives from inside the first question's handler, while that box is
        // still open. The events are then run so that a second box, or a load under the first one,
        // would show up in the checks that follow.
        emit handover->fileReceived(document);
        QCoreApplication::processEvents();
        EXPECT_EQ(running.dialogs.opened(), 1) << "a second question over the open one";
        EXPECT_EQ(running.app->replay().state().settings.loaded, 0);
        EXPECT_EQ(running.app->shell()->pathName(), QString());
        // No gives up the unsaved changes and lets the first file open; the second file gets its
        // turn only after that.
        box.button(QMessageBox::No)->click();
        answered = true;
    });
    // The imported replay is not saved either: the second file asks in turn, once the first is open.
    running.dialogs.answerNext<QMessageBox>([&](QMessageBox& box) {
        // These checks fix the order: the first question was answered, the sample is loaded, and
        // the path is still empty because an import is not a saved document. Only then may the
        // question for the second file appear.
        EXPECT_TRUE(answered);
        EXPECT_EQ(running.app->replay().state().settings.loaded, 1);
        EXPECT_EQ(running.app->shell()->pathName(), QString());
        box.button(QMessageBox::No)->click();
    });
    // This starts the whole chain: the sample asks, the document arrives meanwhile, the sample
    // opens, then the document asks and opens. The document's path appears only at the end of it,
    // so the wait looks for that.
    emit handover->fileReceived(sample);
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.app->shell()->pathName() == document; }, 20000));
    wl::ui::setUserChoices(scripted);
    // Two files gave exactly two questions. The replay ends up unmodified because the last file
    // opened is a document and not an import.
    EXPECT_EQ(running.dialogs.opened(), 2);
    EXPECT_EQ(running.app->replay().state().settings.loaded, 1);
    EXPECT_FALSE(running.app->shell()->isModified());
    EXPECT_TRUE(running.messages.empty());
}

} // namespace
