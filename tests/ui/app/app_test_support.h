#pragma once
// Helpers for the widget tests that run the whole application object: a temporary program folder
// (samples and the single-instance lock key), start-up settings, and the answers to what it asks.
#include "settings/settings_store.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "support/scripted_dialogs.h"
#include "ui/app/q40517_app.h"

#include <QTemporaryDir>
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

} // namespace wl::test
