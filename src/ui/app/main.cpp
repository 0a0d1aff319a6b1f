// Wayloom: replays the movements of objects over a map.
#include "text/library_diagnostics.h"
#include "ui/app/q40517_app.h"
#include "ui/app/single_instance_lock.h"
#include "ui/app/startup_arguments.h"
#include "ui/base/message_box_presenter.h"
#include "ui/base/queued_accessible_actions.h"
#include "ui/frame/main_frame.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

using namespace wl::ui;

int main(int argc, char** argv) {
    // --help, --version and mistakes in the command line are answered on the terminal, before the
    // program needs a display.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    const StartupArguments startup = parseStartupArguments(raw);
    switch (startup.outcome) {
    case StartupArguments::Outcome::Help:
    case StartupArguments::Outcome::Version:
        std::fputs(startup.text.toLocal8Bit().constData(), stdout);
        return 0;
    case StartupArguments::Outcome::UsageError:
        std::fputs(startup.text.toLocal8Bit().constData(), stderr);
        return kUsageErrorStatus;
    case StartupArguments::Outcome::Run:
        break;
    }
    wl::installLibraryDiagnosticsFilter();
    // Without a session runtime folder, Qt falls back to "runtime-<user>" in the temporary folder,
    // a name anyone can take first: Qt uses the program's own private folder instead.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString own = SingleInstanceLock::privateFolder();
        if (!own.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
    }
    QApplication application(argc, argv);
    wl::ui::installQueuedAccessibleActions();
    CQ40517App app;
    wl::ui::installMessageBoxPresenter([&app]() -> QWidget* { return app.mainFrame(); });
    if (!app.initInstance(startup.files))
        return app.handedOver() ? 0 : 1;
    const int code = QApplication::exec();
    return app.exitInstance() == 0 ? code : 1;
}
