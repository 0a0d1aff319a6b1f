#pragma once
// What every fuzz target shares: a Qt application object for the image plugins, and a temporary
// folder of its own that stands for the platform's temporary folder (the working folder lives in it).
#include <QByteArray>
#include <QString>

namespace wl::fuzz {

// Once per process, from LLVMFuzzerInitialize.
void initialise(int* argc, char*** argv);

// The process's own temporary folder (removed at exit).
QString scratchFolder();

// Writes bytes to a file in the scratch folder and returns its path.
QString writeScratchFile(const QString& name, const QByteArray& bytes);

} // namespace wl::fuzz
