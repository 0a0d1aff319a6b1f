/*
 * Lends the process's stdout to a writer callback as an unbuffered QFile and turns a failed open,
 * write or flush into a save failure message.
 */
#include "cli/standard_output.h"

#include "model/file_writer.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace wl::cli {

bool writeStandardOutput(const std::function<bool(QIODevice&)>& write) {
    // Flushed before the mode changes, so text printed earlier still gets its line-end translation
    // and stays ahead of the bytes.
    std::fflush(stdout);
#ifdef _WIN32
    // Bytes as they are: no line-end translation.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QFile out;
    bool written =
        out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    // Cleared so that a value left by an earlier call is not reported as the cause of a failed
    // write.
    errno = 0;
    written = written && write(out) && out.flush() && std::fflush(stdout) == 0;
    if (written)
        return true;
    const FileWriteProblem problem{saveProblemOf(errno), stringText(strings::kStandardOutputName)};
    return showResult(problem.asResult(msg::kSaveFailed));
}

} // namespace wl::cli
