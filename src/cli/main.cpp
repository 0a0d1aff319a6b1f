// wayloom-cli: inspection and headless use of replay files.
#include "cli/commands.h"
#include "model/private_folder.h"
#include "text/library_diagnostics.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <unistd.h>

namespace {

// Without a session runtime folder Qt warns on stderr, which scripts read as the error text: give the
// process a private one of its own. A name someone else planted (a link, their folder) is not used.
void ensureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::temp().filePath(QStringLiteral("wayloom-cli-runtime-%1").arg(getuid()));
    if (wl::ensurePrivateFolder(folder) == wl::PrivateFolderProblem::None)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

// What is drawn is drawn in map pixels: a desktop's scale (QT_SCALE_FACTOR, a high-density screen)
// must not change the pictures and videos the commands write.
void drawWithoutScreenScale() {
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
}

} // namespace

int main(int argc, char** argv) {
    wl::installLibraryDiagnosticsFilter();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    ensureRuntimeFolder();
    drawWithoutScreenScale();
    QGuiApplication app(argc, argv);
    return wl::cli::run(app.arguments());
}
