#pragma once
// Reading the file a one-file cabinet carries: time-series containers and replay documents alike are
// extracted into the working folder, their last file is read, and everything extracted is deleted.
#include "text/result.h"

#include <QString>
#include <functional>

class QIODevice;

namespace wl {

// Reads the opened extracted file; innerName is its name inside the cabinet.
using ExtractedFileReader = std::function<Result(QIODevice& file, const QString& innerName)>;

// Splits path into folder and file name (a path without a separator is a quiet failure), extracts the
// cabinet into the working folder and hands its last file to read. msg::kOpenFailed with the path when the
// extracted file cannot be opened. No extracted file or folder outlives the call.
Result readLastFileOfCabinet(const QString& path, const ExtractedFileReader& read);

} // namespace wl
