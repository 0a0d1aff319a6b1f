// "GPS から作成" as a person uses it from the application menu: tracks added through the chooser, a
// bounds field typed wrong and then right, the container chosen, made and replayed at once in a new
// document (the unsaved replay before it asked about), a track that is no GPS file refused, and the
// work done off the window's thread behind a progress window that its button, Escape, its close
// button and a screen reader cancel, leaving no file.
#include "../app/app_test_support.h"
#include "support/settings_sandbox.h"
#include "text/message_ids.h"
#include "ui/base/background_work.h"
#include "ui/base/command_ids.h"
#include "ui/frame/main_frame.h"
#include "ui/tools/gps_import_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace wl {
namespace {

using ui::CGpsImportDlg;

class GpsImportTest : public test::RunningAppTest {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(harness->folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    void trigger() {
        frame->updateCommandUi();
        QAction* action = frame->commandAction(ui::cmd::ID_GPS_IMPORT);
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
    }
    test::SettingsSandbox sandbox;
};

const QByteArray kTrack = "time,lat,lon\n"
                          "2024-07-20T04:15:00Z,35.50,139.70\n"
                          "2024-07-20T04:45:00Z,35.53,139.74\n"
                          "2024-07-20T05:15:00Z,35.56,139.70\n";

TEST_F(GpsImportTest, TracksBecomeANewReplayAfterTheUnsavedOneWasAskedAbout) {
    if (!importSample())
        GTEST_SKIP() << "no sample built";
    harness->app->replay().setModified(true);
    const QString track = write(QStringLiteral("harbour.csv"), kTrack);
    const QString output = harness->folder.filePath(QStringLiteral("harbour.txa"));
    QImage map(120, 100, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = harness->folder.filePath(QStringLiteral("harbour.png"));
    ASSERT_TRUE(map.save(mapPath));
    harness->choices.files.enqueue(track);
    harness->choices.files.enqueue(mapPath);
    harness->choices.files.enqueue(output);
    harness->choices.saveChanges = ui::SaveChangesAnswer::Discard;
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.trackList()->count(), 1);
        EXPECT_EQ(dialog.trackList()->item(0)->text(), track);
        QTest::mouseClick(dialog.mapPictureButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.mapBrowseButton(), Qt::LeftButton);
        // Bounds that are no rectangle are refused in place; the dialog stays open.
        QTest::keyClicks(dialog.boundsField(), QStringLiteral("139.8,35.6"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);
        dialog.boundsField()->clear();
        QTest::keyClicks(dialog.boundsField(), QStringLiteral("139.6,35.6,139.8,35.4"));
        // A typed stay distance is taken as typed.
        dialog.stayBox()->selectAll();
        QTest::keyClicks(dialog.stayBox(), QStringLiteral("25"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.request().stayMetres, 25.0);
        EXPECT_EQ(dialog.request().output, output);
    });
    trigger();
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_EQ(harness->choices.saveQuestions.size(), 1);
    const ReplayState& state = harness->state();
    EXPECT_EQ(state.layerCount, 1);
    EXPECT_EQ(QByteArray(state.layers[0].name), QByteArray("harbour"));
    EXPECT_EQ(state.nodeCount, 3);
    EXPECT_EQ(state.map.mapWidth, 120);
    EXPECT_EQ(QString::fromLocal8Bit(state.settings.timeSeriesPath), output);
}

// The work refuses a track file: the message names it, nothing is written, and the dialog comes back
// with everything entered, to change what was refused.
TEST_F(GpsImportTest, AFileThatIsNoTrackIsRefusedAndTheDialogComesBackFilled) {
    const QString notes = write(QStringLiteral("notes.gpx"), "<gpx><trk><trkseg><trkpt lat=\"x\"");
    const QString output = harness->folder.filePath(QStringLiteral("notes.txa"));
    harness->choices.files.enqueue(notes);
    harness->choices.files.enqueue(output);
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        // OK with no track says so and stays.
        dialog.okButton()->click();
        EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
        dialog.addButton()->click();
        dialog.tilesButton()->click();
        QTest::keyClicks(dialog.tilesField(), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
        dialog.alignStartsBox()->click();
        dialog.okButton()->click();
    });
    QString detail;
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        detail = harness->messages.lastDetail();
        EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
        ASSERT_EQ(dialog.trackList()->count(), 1);
        EXPECT_EQ(dialog.trackList()->item(0)->text(), notes);
        EXPECT_TRUE(dialog.tilesButton()->isChecked());
        EXPECT_EQ(dialog.tilesField()->text(), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
        EXPECT_TRUE(dialog.alignStartsBox()->isChecked());
        EXPECT_FALSE(QFile::exists(output));
        dialog.reject();
    });
    trigger();
    EXPECT_TRUE(detail.startsWith(notes + QLatin1Char('\n'))) << detail.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(harness->state().settings.loaded, 0);
}

// キャンセル (or Escape) after everything was entered: nothing is asked, made or replayed.
TEST_F(GpsImportTest, CancellingTheDialogLeavesNothing) {
    const QString track = write(QStringLiteral("harbour.csv"), kTrack);
    harness->choices.files.enqueue(track);
    for (const bool escape : {false, true}) {
        harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
            if (!escape) // the second time, an empty dialog
                QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
            dialog.alignStartsBox()->click();
            if (escape) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                auto* cancel = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        trigger();
    }
    EXPECT_EQ(harness->choices.fileTitles.size(), 1) << "only the track chooser was asked";
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(harness->state().settings.loaded, 0);
    EXPECT_EQ(QDir(harness->folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("harbour.csv")});
}

// The ways a person stops the work from its progress window.
enum class StopBy { Button, Escape, CloseButton, ScreenReader };

class GpsImportProgressTest : public GpsImportTest, public ::testing::WithParamInterface<StopBy> {};

// The work waits at its start, on its own thread, while the progress window is up and the window's
// event loop runs; the window is told to stop, says so, and stays until the work has ended; no file is
// left and nothing is replayed.
TEST_P(GpsImportProgressTest, TheProgressWindowStopsTheWorkAndNoFileIsLeft) {
    const QString track = write(QStringLiteral("harbour.csv"), kTrack);
    const QString output = harness->folder.filePath(QStringLiteral("harbour.txa"));
    harness->choices.files.enqueue(track);
    harness->choices.files.enqueue(output);
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        dialog.addButton()->click();
        dialog.okButton()->click();
    });
    QSemaphore asked;
    bool offTheWindowThread = false;
    const ui::WorkGate previous = ui::setWorkGate([&] {
        offTheWindowThread = QThread::currentThread() != qApp->thread();
        // Bounded, so that a window that never shows fails the test instead of hanging it.
        asked.tryAcquire(1, 20000);
    });
    QString label, stopping;
    bool modal = false, buttonOffAfter = false, stillUp = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || !progress->isVisible())
                continue;
            watcher.stop();
            label = progress->labelText();
            modal = progress->isModal();
            auto* button = progress->findChild<QPushButton*>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QStringLiteral("中止"));
            switch (GetParam()) {
            case StopBy::Button:
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            case StopBy::Escape:
                QTest::keyClick(progress, Qt::Key_Escape);
                break;
            case StopBy::CloseButton: // the title bar's, as the window manager asks
                progress->close();
                break;
            case StopBy::ScreenReader: {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
                ASSERT_TRUE(accessible && accessible->actionInterface());
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                break;
            }
            }
            // A screen reader's press clicks as an animated click does, a moment later.
            buttonOffAfter = QTest::qWaitFor([&] { return !button->isEnabled(); }, 5000);
            stopping = progress->labelText();
            stillUp = progress->isVisible();
            asked.release();
            return;
        }
    });
    watcher.start();
    trigger();
    ui::setWorkGate(previous);

    EXPECT_TRUE(offTheWindowThread);
    EXPECT_EQ(label, QStringLiteral("GPS のトラックから時系列ファイルを作成しています（0%）"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(stopping, QStringLiteral("中止しています…"));
    EXPECT_TRUE(buttonOffAfter);
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(harness->state().settings.loaded, 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) && widget->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, GpsImportProgressTest,
                         ::testing::Values(StopBy::Button, StopBy::Escape, StopBy::CloseButton,
                                           StopBy::ScreenReader),
                         [](const auto& info) {
                             switch (info.param) {
                             case StopBy::Button:
                                 return std::string("Button");
                             case StopBy::Escape:
                                 return std::string("Escape");
                             case StopBy::CloseButton:
                                 return std::string("CloseButton");
                             case StopBy::ScreenReader:
                                 return std::string("ScreenReader");
                             }
                             return std::string();
                         });

} // namespace
} // namespace wl
