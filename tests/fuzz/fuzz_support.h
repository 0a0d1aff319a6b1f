#pragma once
// What every fuzz target shares. The start-up lives here, in the one LLVMFuzzerInitialize of every
// target: a Qt application object for the image plugins, Qt's and the decoders' diagnostics kept
// quiet, and a temporary folder of the process's own that stands for the platform's temporary folder
// (the working folder lives in it), and a document picture budget that fits the targets' memory
// limit. A target only defines LLVMFuzzerTestOneInput.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace wl {
struct ReplayState;
}

namespace wl::fuzz {

// The process's own temporary folder (removed at exit).
QString scratchFolder();

// Writes bytes to a file in the scratch folder and returns its path.
QString writeScratchFile(const QString& name, const QByteArray& bytes);

// The fuzzer's input as bytes.
QByteArray inputBytes(const uint8_t* data, size_t size);

// A model with its tables allocated once per process, reused by every input (each reader fills it
// from scratch); nullptr when the memory could not be had.
ReplayState* sharedState();

} // namespace wl::fuzz
