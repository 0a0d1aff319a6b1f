#pragma once
// Helpers for the widget tests that run the whole application object: a temporary program folder
// (samples and the single-instance lock key), start-up settings, and the answers to what it asks.
#include "settings/settings_store.h"
#include "support/document_access.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "support/scripted_dialogs.h"
#include "ui/app/q40517_app.h"
#include "ui/frame/main_frame.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace wl::test {

// One application object in a program folder of its own.
class AppHarness {
public:
    explicit AppHarness(const QString& programName = QStringLiteral("WayloomTest")) {
        app = std::make_unique<ui::CQ40517App>();
        app->setProgramPath(folder.filePath(programName));
    }
    ~AppHarness() { app.reset(); }

    static void setStartup(int firstOpen, int demoDsp, const QString& file1 = QString()) {
        wl::settings::writeInt(QStringLiteral("KanSet"), QStringLiteral("FirstOpen"), firstOpen);
        wl::settings::writeInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), demoDsp);
        // The recent list starts with file1 alone, so that no earlier test's documents show up.
        wl::settings::writeText(QStringLiteral("Recent File List"), QStringLiteral("File1"), file1);
        for (int n = 2; n <= 7; ++n)
            wl::settings::writeText(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(n),
                                    QString());
    }

    // The replay as the windows read it, and as a test sets it up past the document's operations.
    const ReplayState& state() const { return app->replay().state(); }
    ReplayState& writableState() { return test::writableState(app->replay()); }
    const ReplayFrames& frames() const { return app->replay().frames(); }

    QTemporaryDir folder;
    MessageRecorder messages;
    ScriptedChoices choices;
    ScriptedDialogs dialogs;
    std::unique_ptr<ui::CQ40517App> app;
};

// A test with the whole program started (no start-up question, no sample offered) and its main window.
class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppHarness::setStartup(0, 0);
        harness = std::make_unique<AppHarness>();
        ASSERT_TRUE(harness->app->initInstance({}));
        frame = harness->app->mainFrame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { harness.reset(); }

    // Imports the sample made by the build as the file-set command does; false (the test skips) when
    // the build made none.
    bool importSample() {
        const QString sample = bundledSample();
        if (sample.isEmpty())
            return false;
        EXPECT_TRUE(frame->importTimeSeries(sample));
        QCoreApplication::processEvents();
        return true;
    }

    std::unique_ptr<AppHarness> harness;
    ui::CMainFrame* frame = nullptr;
};

} // namespace wl::test
