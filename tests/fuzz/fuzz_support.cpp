#include "fuzz_support.h"

#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "text/library_diagnostics.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace wl::fuzz {
namespace {

constexpr qint64 kFuzzPicturePixels = qint64(16) << 20;

QTemporaryDir& scratch() {
    static QTemporaryDir folder;
    return folder;
}

void initialise(int* argc, char*** argv) {
    // Never destroyed: Qt's teardown after libFuzzer's exit() would run after other statics are gone.
    static QGuiApplication* application = nullptr;
    if (application)
        return;
    // Decoder complaints about broken input are expected by the thousand.
    installLibraryDiagnosticsFilter();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    setWorkingFolderRoot(scratch().path());
    // The targets run within a memory limit of 512 MB, the sanitizer's own share included: the
    // pictures of one input may hold 64 MB of pixels.
    setDocumentPicturePixelBudget(kFuzzPicturePixels);
}

} // namespace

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

QByteArray inputBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

ReplayState* sharedState() {
    static ReplayState state;
    static const bool allocated = bool(allocateStore(state));
    return allocated ? &state : nullptr;
}

} // namespace wl::fuzz

// libFuzzer calls it once before the first input; the support library is linked into every target
// as objects, so each target gets this one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    wl::fuzz::initialise(argc, argv);
    return 0;
}
