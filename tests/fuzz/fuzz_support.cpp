#include "fuzz_support.h"

#include "model/working_folder.h"
#include "text/library_diagnostics.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace wl::fuzz {
namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir folder;
    return folder;
}

} // namespace

void initialise(int* argc, char*** argv) {
    static std::unique_ptr<QGuiApplication> application;
    if (application)
        return;
    // Decoder complaints about broken input are expected by the thousand.
    installLibraryDiagnosticsFilter();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QGuiApplication>(*argc, *argv);
    setTemporaryRootForTests(scratch().path());
}

QString scratchFolder() {
    return scratch().path();
}

QString writeScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace wl::fuzz
