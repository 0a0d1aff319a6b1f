// The video command in the running program: the file asked for through the chooser, the replay
// written behind a progress window, cancelled from that window's button, and the messages the user
// reads when it is written or no encoder is there.
#include "document/replay_document.h"
#include "settings/settings_store.h"
#include "support/process_probe.h"
#include "support/scaled_screen.h"
#include "support/settings_sandbox.h"
#include "support/video_probe.h"
#include "text/message_ids.h"
#include "ui/app/app_test_support.h"
#include "ui/base/command_ids.h"
#include "ui/tools/video_options_dialog.h"
#include "ui/view/replay_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// The export is modal and runs to its end inside runCommand, so each test sets up its answers
// first (file names, dialog handlers, the timer that watches for the progress window), then runs
// the command, then looks at the messages, the settings and the files in videos.
class VideoCommandTest : public test::RunningAppTest {
protected:
    void SetUp() override {
        test::RunningAppTest::SetUp();
        // The application has to be up before it can import. The skip returns from this function
        // alone, so a fixture built on this one has to ask IsSkipped() before it goes on.
        if (!importSample())
            GTEST_SKIP() << "the build made no sample";
        // 1200 frames of a 110 x 132 picture: a short video, quick to write.
        ASSERT_TRUE(replay().setTotalFrames(1200));
        replay().setZoom(0.1f);
        // A frame in the middle of the 1200: a view left at the start or the end of the replay by
        // the export would differ from it.
        replay().setShownFrame(500);
    }

    ReplayDocument& replay() { return harness->app->replay(); }
    // The command runs once the event loop has answered what asked for it.
    void runCommand() {
        frame->commandAction(cmd::ID_VIDEO_SAVE)->trigger();
        // Chooser, settings dialog, export and closing message all take place inside this call.
        // The answers must therefore be queued before runCommand, and the results can be checked
        // as soon as it returns.
        QCoreApplication::processEvents();
    }
    // The MP4's settings are answered by pressing 保存 as they stand; shown receives the preset offered.
    void saveWithThePresetShown(QString* shown = nullptr) {
        // The handler runs later, within runCommand, and holds the bare pointer: the string behind
        // shown must live until then. The text is read before the click, because the click ends
        // the dialog.
        harness->dialogs.answerNext<VideoOptionsDialog>([shown](VideoOptionsDialog& dialog) {
            if (shown)
                *shown = dialog.presetChoice()->currentText();
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
    }
    // Hidden files count too, so a leftover under a dotted name is noticed. Folders and what lies
    // in them do not: the fake encoders in tools/ never appear in this list.
    QStringList filesLeft() const { return QDir(videos.path()).entryList(QDir::Files | QDir::Hidden); }

    // Looks for the progress window on every pass of the event loop the export lets run; act is
    // called once with it when it is up.
    void whenProgressShows(std::function<void(QProgressDialog&)> act) {
        // With an interval of 0 the timer fires whenever the event loop has dealt with its pending
        // events, so the watcher looks as often as the export lets events through.
        watcher.setInterval(0);
        // The connection lasts as long as watcher does, and a second call would add another beside
        // it, so a test calls this once.
        QObject::connect(&watcher, &QTimer::timeout, [this, act] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(widget);
                // The list of top-level windows also holds hidden ones; a progress window that is
                // built but not yet up is passed over.
                if (progress && progress->isVisible()) {
                    // Stopped before act runs, since act may let events through (a mouse click
                    // does) and the timer would then call it a second time. The return after it
                    // leaves a list of windows that act may just have changed.
                    watcher.stop();
                    act(*progress);
                    return;
                }
            }
        });
        watcher.start();
    }

    // Members are built with the fixture, before SetUp starts the application, and go after
    // TearDown, so the sandbox spans the application's whole run.
    test::SettingsSandbox settingsSandbox;
    // The folder is deleted with its contents when the fixture goes.
    QTemporaryDir videos;
    // It outlives the test body. A handler that refers to the body's local variables must be
    // stopped before they go out of scope.
    QTimer watcher;
};

TEST_F(VideoCommandTest, WritesEveryFrameBehindAProgressWindowAndSaysWhere) {
    WL_REQUIRE_FFMPEG();
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("harbour"))); // no suffix: MP4
    QString preset;
    saveWithThePresetShown(&preset);
    QString label;
    int maximum = 0;
    // Capturing by reference is sound here because the handler is called within runCommand, while
    // these variables still exist.
    whenProgressShows([&](QProgressDialog& progress) {
        label = progress.labelText();
        maximum = progress.maximum();
        EXPECT_TRUE(progress.isModal());
    });
    runCommand();

    // A list of exactly one title also shows that the chooser was opened once.
    ASSERT_EQ(harness->choices.fileTitles, QStringList{QStringLiteral("動画として保存")});
    EXPECT_TRUE(harness->choices.fileFilters.first().contains(QStringLiteral("*.webm")));
    EXPECT_TRUE(harness->choices.fileStarts.first().endsWith(QStringLiteral(".mp4")));
    EXPECT_EQ(preset, QStringLiteral("高速 (veryfast)"));
    // Just the total is compared: how many frames are done when the window is first seen depends
    // on timing.
    EXPECT_TRUE(label.contains(QStringLiteral("/ 1200 コマ"))) << label.toStdString();
    // An MP4 is written in one pass, so the bar counts each frame once; a GIF needs 2400 for the
    // same replay.
    EXPECT_EQ(maximum, 1200);

    const QString video = videos.filePath(QStringLiteral("harbour.mp4"));
    // The suffix was added to the bare name, and no partial or temporary file stays beside the
    // video.
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("harbour.mp4")});
    const auto facts = test::probeVideo(video);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 1200);
    EXPECT_EQ(facts->size, QSize(110, 132));
    // 1200 frames in 75 seconds make 16 frames a second.
    EXPECT_NEAR(facts->seconds, 75.0, 0.1);

    // Asserted rather than expected, because first() below needs a list that is not empty.
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), msg::kVideoSaved);
    EXPECT_EQ(harness->messages.messages.first().icon, MessageIcon::Information);
    EXPECT_TRUE(harness->messages.lastDetail().contains(video));
    EXPECT_TRUE(
        harness->messages.lastDetail().contains(QStringLiteral("1200 コマ、110 × 132 ピクセル、75 秒")))
        << harness->messages.lastDetail().toStdString();
    // The view shows what it showed before, and the progress window is gone.
    EXPECT_EQ(harness->state().settings.shownFrame, 500);
    // Compared exactly: the zoom has to be the very value set in SetUp, not one calculated back
    // from the picture's size.
    EXPECT_EQ(harness->state().map.zoom, 0.1f);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) && widget->isVisible());
}

// Run again at QT_SCALE_FACTOR=2 (support/scaled_screen.h): the video is drawn in map pixels whatever
// the screen's scale.
TEST_F(VideoCommandTest, OnAScreenScaledByTwoTheVideoIsTheMapAtItsZoomInMapPixels) {
    WL_REQUIRE_FFMPEG();
    if (!test::onScreenScaledByTwo()) {
        // The string is this test's own full name, so the two must be renamed together. In the run
        // at scale 2 the condition above is false and the test goes on to the export below.
        test::expectPassesAtScaleTwo(
            QStringLiteral("VideoCommandTest.OnAScreenScaledByTwoTheVideoIsTheMapAtItsZoomInMapPixels"));
        return;
    }
    // Makes sure that the scale took effect; at a ratio of 1 the size checked at the end would
    // prove nothing.
    ASSERT_EQ(frame->view()->viewport()->devicePixelRatioF(), 2.0);
    ASSERT_TRUE(replay().setTotalFrames(1200));
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("scaled.mp4")));
    saveWithThePresetShown();
    runCommand();
    const auto facts = test::probeVideo(videos.filePath(QStringLiteral("scaled.mp4")));
    ASSERT_TRUE(facts);
    // A video drawn in the screen's pixels would be 220 x 264 here.
    EXPECT_EQ(facts->size, QSize(110, 132)) << "the map at zoom 0.1, not twice that";
}

TEST_F(VideoCommandTest, TheMenuItemsAccessibleActionReturnsBeforeTheChooserOpens) {
    auto* menu = frame->findChild<QMenu*>(QStringLiteral("captureMenu"));
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* menuAccessible = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(menuAccessible, nullptr);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < menuAccessible->childCount(); ++i) {
        // Matching the start of the name leaves room for whatever the menu item adds after it.
        if (menuAccessible->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("動画として保存")))
            item = menuAccessible->child(i);
    }
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    // No events are processed between this call and the check after it, so a title recorded by
    // then means that the action opened the chooser itself instead of leaving it to the event
    // loop.
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(harness->choices.fileTitles.isEmpty()) << "asked inside the screen reader's call";

    QCoreApplication::processEvents(); // the chooser, answered with no file
    EXPECT_EQ(harness->choices.fileTitles, QStringList{QStringLiteral("動画として保存")});
    EXPECT_TRUE(harness->messages.empty());
}

TEST_F(VideoCommandTest, AGifsProgressCountsItsColoursThenWritesItsFrames) {
    WL_REQUIRE_FFMPEG();
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("harbour.gif")));
    QStringList labels;
    int maximum = 0;
    watcher.setInterval(0);
    // whenProgressShows stops at its first sight of the window. This handler goes on looking until
    // the export is over, to collect the labels in the order they appear.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress && progress->isVisible()) {
                maximum = progress->maximum();
                // The timer sees the same label many times; keeping a label only when it differs
                // from the last one leaves the sequence of changes.
                if (labels.isEmpty() || labels.last() != progress->labelText())
                    labels << progress->labelText();
            }
        }
    });
    watcher.start();
    runCommand();
    // The handler writes to labels and maximum, which are local to this test, while the timer
    // belongs to the fixture.
    watcher.stop();

    // Two passes over the replay: 1200 frames whose colours are counted, then 1200 frames written.
    EXPECT_EQ(maximum, 2400);
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels.first(), QStringLiteral("GIF の色を数えています（0 / 1200 コマ）"));
    EXPECT_EQ(labels.last(), QStringLiteral("動画を書き出しています（1200 / 1200 コマ）"));
    // Both labels are looked up whole, and indexOf gives -1 for one that was never seen. With
    // counting at 0 or more, writing being greater shows both that it was found and that it came
    // later.
    const qsizetype counting = labels.indexOf(QStringLiteral("GIF の色を数えています（1200 / 1200 コマ）"));
    const qsizetype writing = labels.indexOf(QStringLiteral("動画を書き出しています（1 / 1200 コマ）"));
    EXPECT_GE(counting, 0);
    EXPECT_GT(writing, counting);
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), msg::kVideoSaved);
    const auto facts = test::probeVideo(videos.filePath(QStringLiteral("harbour.gif")));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 1200);
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("harbour.gif")});
}

TEST_F(VideoCommandTest, TheProgressWindowsButtonCancelsAndLeavesNoFile) {
    WL_REQUIRE_FFMPEG();
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("harbour.webm")));
    bool clicked = false;
    whenProgressShows([&](QProgressDialog& progress) {
        auto* cancel = progress.findChild<QPushButton*>();
        // An ASSERT in a lambda leaves the lambda, not the test; clicked then stays false and is
        // reported after the export.
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("中止"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    runCommand();

    EXPECT_TRUE(clicked);
    EXPECT_EQ(filesLeft(), QStringList());
    // A cancelled export ends without a word: neither the saved message nor an error.
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(harness->state().settings.shownFrame, 500);
}

TEST_F(VideoCommandTest, WithoutAnEncoderTheUserIsToldAndTheClockStops) {
    // A path at which there is no program; the message has to name it as it stands in the
    // settings.
    settings::writeText(settings::kVideoEncoder, QStringLiteral("/nonexistent-wayloom/ffmpeg"));
    replay().togglePlay();
    ASSERT_TRUE(replay().playing());
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("harbour.gif")));
    runCommand();

    // The replay was playing when the command was given, and it stays stopped even though no video
    // could be written.
    EXPECT_FALSE(replay().playing());
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), msg::kNoVideoEncoder);
    EXPECT_EQ(harness->messages.messages.first().icon, MessageIcon::Error);
    EXPECT_TRUE(harness->messages.lastDetail().contains(QStringLiteral("/nonexistent-wayloom/ffmpeg")));
    EXPECT_EQ(filesLeft(), QStringList());

    // Cancelling the chooser does nothing at all.
    harness->messages.clear();
    // No file is queued this time. The setting still names the encoder that is not there, yet no
    // message comes: the command ends at the chooser.
    runCommand();
    EXPECT_TRUE(harness->messages.empty());
}

// The encoder at the settings' place keeps the arguments it was run with, then writes a stand-in file.
class VideoPresetTest : public VideoCommandTest {
protected:
    void SetUp() override {
        VideoCommandTest::SetUp();
        // A skip in the base's SetUp returned from that function only; without this check the
        // encoder would be set up for a test that will not run.
        if (IsSkipped())
            return;
        // In a folder of its own, so that filesLeft, which lists the files directly in videos,
        // does not count the encoder or its arguments file.
        encoder = videos.filePath(QStringLiteral("tools/ffmpeg"));
        ASSERT_TRUE(QDir().mkpath(videos.filePath(QStringLiteral("tools"))));
        // The script writes its arguments one to a line beside itself ($0.arguments), and its loop
        // ends with the last argument, the output file, in last. It reads its whole input before
        // it writes that file, so the program can send every frame without the pipe closing on it.
        ASSERT_TRUE(
            test::writeFakeEncoder(encoder, {QStringLiteral("libx264"), QStringLiteral("libvpx-vp9")},
                                   "printf '%s\\n' \"$@\" > \"$0.arguments\"\nfor a; do last=$a; done\n"
                                   "cat > /dev/null\necho video > \"$last\""));
        settings::writeText(settings::kVideoEncoder, encoder);
    }
    // What followed -preset in the encoder's arguments; empty when there was none.
    QString presetGiven() const {
        // Three outcomes are kept apart: "(not run)" without an arguments file, an empty string
        // when there was no -preset, and otherwise the line after it. From the lines -preset, slow
        // it returns slow.
        QFile kept(encoder + QStringLiteral(".arguments"));
        if (!kept.open(QIODevice::ReadOnly))
            return QStringLiteral("(not run)");
        const QStringList given = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
        const qsizetype at = given.indexOf(QStringLiteral("-preset"));
        return at < 0 ? QString() : given.value(at + 1);
    }
    // Called between two runs in one test: if the second never reached the encoder, the arguments
    // of the first would still be there to read.
    void forgetArguments() const { QFile::remove(encoder + QStringLiteral(".arguments")); }

    QString encoder;
};

TEST_F(VideoPresetTest, ThePresetChosenWithTheArrowKeysIsTheEncodersAndIsOfferedNextTime) {
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("slow.mp4")));
    QStringList offered;
    harness->dialogs.answerNext<VideoOptionsDialog>([&](VideoOptionsDialog& dialog) {
        for (int i = 0; i < dialog.presetChoice()->count(); ++i)
            offered << dialog.presetChoice()->itemText(i);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("MP4 動画の設定"));
        // From veryfast, four steps down: slow.
        dialog.presetChoice()->setFocus();
        // The list starts with ultrafast at 0, and veryfast is at 2. Four steps lead over faster
        // (3), fast (4) and medium (5) to slow (6).
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(dialog.presetChoice(), Qt::Key_Down);
        QTest::keyClick(dialog.presetChoice(), Qt::Key_Return); // the default button, 保存
    });
    runCommand();
    EXPECT_EQ(offered,
              QStringList({"最速 (ultrafast)", "超高速 (superfast)", "高速 (veryfast)", "やや高速 (faster)",
                           "速め (fast)", "標準 (medium)", "遅め・小さめ (slow)", "低速・小さい (slower)",
                           "最低速・最小 (veryslow)"}));
    EXPECT_EQ(presetGiven(), QStringLiteral("slow"));
    // The encoder's own word is stored, not the label shown in the list.
    EXPECT_EQ(settings::readText(settings::kVideoPreset), QStringLiteral("slow"));
    EXPECT_EQ(harness->messages.lastId(), msg::kVideoSaved);

    // The next MP4 offers slow, and is written with it when 保存 is pressed through a screen reader.
    forgetArguments();
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("again.mp4")));
    QString shown;
    harness->dialogs.answerNext<VideoOptionsDialog>([&](VideoOptionsDialog& dialog) {
        shown = dialog.presetChoice()->currentText();
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(dialog.okButton());
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(QAccessible::Name), QStringLiteral("保存"));
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents(); // the press is done once the action has answered
    });
    runCommand();
    EXPECT_EQ(shown, QStringLiteral("遅め・小さめ (slow)"));
    EXPECT_EQ(presetGiven(), QStringLiteral("slow"));
}

TEST_F(VideoPresetTest, CancellingTheSettingsWritesNothingAndRemembersNothing) {
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("never.mp4")));
    harness->dialogs.answerNext<VideoOptionsDialog>([](VideoOptionsDialog& dialog) {
        // Moves the choice off the preset offered, so that a cancel that still remembered it would
        // leave a stored value.
        dialog.presetChoice()->setCurrentIndex(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    runCommand();
    // The settings are asked before the encoder is started for the video; leaving them with Escape
    // means that it never takes arguments.
    EXPECT_EQ(presetGiven(), QStringLiteral("(not run)"));
    EXPECT_FALSE(settings::isStored(settings::kVideoPreset));
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(filesLeft(), QStringList());
}

TEST_F(VideoPresetTest, AWebmAsksNothingAndTakesNoPreset) {
    // A stored preset is there to be taken; the WebM must pass it by.
    settings::writeText(settings::kVideoPreset, QStringLiteral("veryslow"));
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("plain.webm")));
    runCommand();
    EXPECT_EQ(harness->dialogs.opened(), 0);
    // Empty is not "(not run)": the encoder did run, and without -preset.
    EXPECT_EQ(presetGiven(), QString());
    EXPECT_EQ(harness->messages.lastId(), msg::kVideoSaved);
}

TEST_F(VideoPresetTest, AStoredPresetThatIsNoneIsOfferedAsTheDefault) {
    for (const char* stored : {"placebo", "", " slow "}) {
        // Set again in each round, because saving an MP4 stores the preset it was written with.
        settings::writeText(settings::kVideoPreset, QString::fromLatin1(stored));
        harness->choices.files.enqueue(videos.filePath(QStringLiteral("odd.mp4")));
        QString shown;
        saveWithThePresetShown(&shown);
        runCommand();
        // The first character tells the cases apart. Spaces round a known name are ignored, so "
        // slow " is offered as slow, while placebo is not in the list and gives way to veryfast.
        EXPECT_EQ(shown,
                  *stored == ' ' ? QStringLiteral("遅め・小さめ (slow)") : QStringLiteral("高速 (veryfast)"))
            << stored;
        EXPECT_EQ(presetGiven(), *stored == ' ' ? QStringLiteral("slow") : QStringLiteral("veryfast"))
            << stored;
    }
}

// How the user reaches the progress window's Cancel: the mouse, or a screen reader's Press.
enum class CancelWay { Click, AccessibleAction };

// Each test of this fixture runs once for every CancelWay given at the end of the file.
class VideoCommandCancel : public VideoCommandTest, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(VideoCommandCancel, ReachesAnEncoderThatStoppedReadingAndEndsIt) {
    // It reads nothing. Frames of 220 x 264 are larger than the pipe holds: the first goes on its
    // way, the second waits for ever.
    const QString encoder = videos.filePath(QStringLiteral("tools/ffmpeg"));
    const QString pidFile = videos.filePath(QStringLiteral("tools/encoder.pid"));
    ASSERT_TRUE(QDir().mkpath(videos.filePath(QStringLiteral("tools"))));
    // The shell writes its own process id, and exec then turns that same process into sleep. The
    // id in the file is thus that of the process which has to end, with no child of the shell left
    // running.
    ASSERT_TRUE(test::writeFakeEncoder(encoder, {QStringLiteral("libvpx-vp9")},
                                       "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 60"));
    settings::writeText(settings::kVideoEncoder, encoder);
    // At three bytes a pixel a frame is 220 x 264 x 3 = 174,240 bytes, more than the 65,536 a
    // Linux pipe usually holds. At zoom 0.1 it would be 43,560 and fit.
    replay().setZoom(0.2f);
    harness->choices.files.enqueue(videos.filePath(QStringLiteral("harbour.webm")));

    // The window is asked again while the second frame waits: the frame count stays at 1.
    int looksAtOne = 0;
    bool cancelled = false;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            // The count goes up only when the window is visible and stands at 1, as the tests
            // before it end the condition early. Looks one and two go on; the third cancels, by
            // which time the event loop has been seen running while the write waits.
            if (!progress || !progress->isVisible() || progress->value() != 1 || ++looksAtOne < 3)
                continue;
            // Stopped first, since the click or the press may let events through and bring the
            // timer back in here.
            watcher.stop();
            auto* cancel = progress->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            if (GetParam() == CancelWay::Click) {
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                QAccessibleInterface* button = QAccessible::queryAccessibleInterface(cancel);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("中止"));
                ASSERT_NE(button->actionInterface(), nullptr);
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            cancelled = true;
            return;
        }
    });
    watcher.start();
    runCommand();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(harness->messages.empty()) << harness->messages.lastDetail().toStdString();
    const qint64 pid = test::processIdInFile(pidFile);
    // Shows that the encoder really started, without which the check that it has ended would mean
    // nothing.
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(test::processEnded(pid));
    EXPECT_EQ(filesLeft(), QStringList());
    EXPECT_EQ(harness->state().settings.shownFrame, 500);
    // The zoom set in this test, not the 0.1 from SetUp.
    EXPECT_EQ(harness->state().map.zoom, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Ways, VideoCommandCancel,
                         ::testing::Values(CancelWay::Click, CancelWay::AccessibleAction),
                         [](const auto& info) {
                             // The text becomes the last part of the test's name, where googletest
                             // accepts letters, digits and underscores, and it must differ for
                             // each value.
                             return std::string(info.param == CancelWay::Click ? "Click"
                                                                               : "AccessibleAction");
                         });

} // namespace
} // namespace wl::ui
