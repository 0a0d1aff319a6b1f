#pragma once
// Reading the file a one-file cabinet carries: time-series containers and replay documents alike. The
// last file of the cabinet is read as it is decoded; what must be extracted first goes into a private
// folder of the read's own, deleted with everything in it.
#include "text/result.h"

#include <QString>
#include <functional>

class QIODevice;

namespace wl {

// Reads the opened file; innerName is its name inside the cabinet. The device's size() is the size
// the cabinet declares for the file.
using ExtractedFileReader = std::function<Result(QIODevice& file, const QString& innerName)>;

// Splits path into folder and file name (a path without a separator is a quiet failure), opens the
// cabinet's last file (see openLastCabinetFile) and hands it to read. msg::kWorkingFolderFailed when
// no private folder can be had; msg::kExtractFailed when the cabinet is refused, or turns out damaged
// while it is read (that failure replaces the reader's). No extracted file or folder outlives the call.
Result readLastFileOfCabinet(const QString& path, const ExtractedFileReader& read);

} // namespace wl
