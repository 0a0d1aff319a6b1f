#include "fuzz_support.h"

#include "model/working_folder.h"
#include "text/library_diagnostics.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>


namespace wl::fuzz {
namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir folder;
    return folder;
}

} // namespace

void initialise(int* argc, char*** argv) {
    // Never destroyed: Qt's teardown after libFuzzer's exit() would run after other statics are gone.
    static QGuiApplication* application = nullptr;
    if (application)
        return;
    // Decoder complaints about broken input are expected by the thousand.
    installLibraryDiagnosticsFilter();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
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
