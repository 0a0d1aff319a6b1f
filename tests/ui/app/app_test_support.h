#pragma once
// Helpers for the widget tests that run the whole application object: a temporary program folder
// (samples and the single-instance lock key), start-up settings, and answering modal dialogs.
#include "settings/settings_store.h"
#include "support/message_recorder.h"
#include "ui/app/q40517_app.h"
#include "ui/app/scripted_choices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace wl::test {

// Watches for a modal dialog of type T and acts on it once, from the event loop that runs it.
template <typename T> class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(T*)> act) : act_(std::move(act)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer_.stop();
                ++seen_;
                act_(dialog);
            }
        });
        timer_.start();
    }
    ~ModalAnswerer() { timer_.stop(); }
    int seen() const { return seen_; }

private:
    std::function<void(T*)> act_;
    QTimer timer_;
    int seen_ = 0;
};

// One application object in a program folder of its own.
class AppHarness {
public:
    explicit AppHarness(const QString& programName = QStringLiteral("WayloomTest")) {
        app = std::make_unique<CQ40517App>();
        app->setProgramPath(folder.filePath(programName));
    }
    ~AppHarness() { app.reset(); }

    static void setStartup(int firstOpen, int demoDsp, const QString& file1 = QString()) {
        WriteProfileInt(QStringLiteral("KanSet"), QStringLiteral("FirstOpen"), firstOpen);
        WriteProfileInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), demoDsp);
        // The recent list starts with file1 alone, so that no earlier test's documents show up.
        WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1"), file1);
        for (int n = 2; n <= 7; ++n)
            WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(n),
                               QString());
    }

    QTemporaryDir folder;
    MessageRecorder messages;
    ScriptedChoices choices;
    std::unique_ptr<CQ40517App> app;
};

} // namespace wl::test
