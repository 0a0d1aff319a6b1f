#pragma once
// Track files of any format the gpsbabel program reads, chosen by its name there ("garmin_fit",
// "gtrnctr" ...): each file converted to GPX by gpsbabel, started with an argument list (never a
// shell) and ended with this process, its output read as a stream by the GPX reader within the
// reading's budget. Nothing waits on it without a limit: a gpsbabel that neither writes nor works for
// the stall limit is stopped, and one the reading is told not to go on with is killed.
#include "gps/track_file_reader.h"

#include <chrono>

namespace wl {

// How long gpsbabel may write nothing and use no processor time before it is given up.
constexpr std::chrono::milliseconds kGpsbabelStallLimit{30000};

// Which program converts, and how long it may stall: tests put a program of their own here.
struct GpsbabelRun {
    QString program = QStringLiteral("gpsbabel"); // a name looked up on PATH, or a path
    std::chrono::milliseconds stallLimit = kGpsbabelStallLimit;
};

// A plain format name: letters a-z, digits and '_' (so never an option, nor a format with options).
bool isPlainFormatName(const QString& name);

// Whether the program can be found (msg::kOpenFailed saying to install the package "gpsbabel"
// otherwise) and name is a plain name of a file format it lists as reading (`gpsbabel -^3`; asked once
// per process and program): msg::kUnsupportedFileType naming it otherwise. goOn may cancel the asking.
Result checkGpsbabelFormat(const QString& name, const GpsbabelRun& run = {},
                           const std::function<bool()>& goOn = {});

// The tracks of the file at path (a regular file: input_file.h) in format, converted. Unnamed tracks
// are named fallbackName and their number. A gpsbabel that fails (its exit code and last words in the
// detail), stalls or gives no track refuses the file; tracks is then left as it was, and the
// reading's budget too. reading.goOn is asked while gpsbabel is waited for. What a gpsbabel that
// succeeds says on its error channel becomes one of the reading's warnings.
Result readTracksThroughGpsbabel(const QString& path, const QString& format, const QString& fallbackName,
                                 std::vector<GpsTrack>& tracks, TrackReading& reading,
                                 const GpsbabelRun& run = {});

} // namespace wl
