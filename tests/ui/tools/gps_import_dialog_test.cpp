// "GPS から作成" as a person uses it from the application menu: tracks added through the chooser, a
// bounds field typed wrong and then right, the container chosen, made and replayed at once in a new
// document (the unsaved replay before it asked about), and a track that is no GPS file refused.
#include "../app/app_test_support.h"
#include "support/settings_sandbox.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/frame/main_frame.h"
#include "ui/tools/gps_import_dialog.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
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
    harness->choices.files.enqueue(track);
    harness->choices.files.enqueue(output);
    harness->choices.saveChanges = ui::SaveChangesAnswer::Discard;
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        ASSERT_EQ(dialog.trackList()->count(), 1);
        EXPECT_EQ(dialog.trackList()->item(0)->text(), track);
        // Bounds that are no rectangle are refused in place; the dialog stays open.
        QTest::keyClicks(dialog.boundsField(), QStringLiteral("139.8,35.6"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);
        dialog.boundsField()->clear();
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
    EXPECT_EQ(QString::fromLocal8Bit(state.settings.timeSeriesPath), output);
}

TEST_F(GpsImportTest, AFileThatIsNoTrackIsRefusedAndNothingIsWritten) {
    const QString notes = write(QStringLiteral("notes.gpx"), "<gpx><trk><trkseg><trkpt lat=\"x\"");
    const QString output = harness->folder.filePath(QStringLiteral("notes.txa"));
    harness->choices.files.enqueue(notes);
    harness->choices.files.enqueue(output);
    harness->dialogs.answerNext<CGpsImportDlg>([&](CGpsImportDlg& dialog) {
        // OK with no track says so and stays.
        dialog.okButton()->click();
        EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
        dialog.addButton()->click();
        dialog.okButton()->click();
    });
    trigger();
    EXPECT_EQ(harness->messages.lastId(), msg::kWrongFileFormat);
    EXPECT_TRUE(harness->messages.lastDetail().contains(notes))
        << harness->messages.lastDetail().toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(harness->state().settings.loaded, 0);
}

} // namespace
} // namespace wl
