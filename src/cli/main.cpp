// wayloom-cli: inspection and headless use of replay files.
#include "cli/commands.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <unistd.h>

namespace {

// Without a session runtime folder Qt warns on stderr, which scripts read as the error text: give the
// process a private one of its own.
void ensureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::temp().filePath(QStringLiteral("wayloom-cli-runtime-%1").arg(getuid()));
    if (QDir().mkpath(folder) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    ensureRuntimeFolder();
    QGuiApplication app(argc, argv);
    return wl::cli::run(app.arguments());
}
