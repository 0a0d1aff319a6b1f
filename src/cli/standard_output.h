#pragma once
// `-o -`: a command whose output is one file writes its bytes to standard output instead.
#include <QString>
#include <functional>

class QIODevice;

namespace wl::cli {

// The output name that stands for standard output.
inline bool namesStandardOutput(const QString& output) {
    return output == QLatin1String("-");
}

// Hands standard output, opened for binary writing, to write; true when write succeeded and every
// byte reached it. A failure is told on stderr as msg::kSaveFailed naming standard output.
bool writeStandardOutput(const std::function<bool(QIODevice&)>& write);

} // namespace wl::cli
