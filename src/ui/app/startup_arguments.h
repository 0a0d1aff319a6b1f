#pragma once
// The program's own command line, read before any window exists: --help and --version answer on the
// terminal, an unknown option is refused, and the first file named is the one to open. The options
// of the windowing toolkit itself (-platform, -style, -geometry …) pass untouched.
#include <QString>
#include <QStringList>

namespace wl::ui {

struct StartupArguments {
    enum class Outcome { Run, Help, Version, UsageError };
    Outcome outcome = Outcome::Run;
    // Help, Version: the answer for stdout; UsageError: the error and synopsis for stderr.
    QString text;
    // Run: the files named, in order.
    QStringList files;
};

// Exit status of a command line that cannot be run as written.
constexpr int kUsageErrorStatus = 2;

// arguments[0] is the program.
StartupArguments parseStartupArguments(const QStringList& arguments);

} // namespace wl::ui
