#pragma once
// Runs the built wayloom-cli as a separate process, as scripts do, with its temporary and runtime
// folders in a place of the test's own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <sys/types.h>

class QProcess;

namespace wl::test {

struct CliRun {
    int exitCode = -1;    // -1: did not finish
    bool crashed = false; // ended by a signal
    QByteArray out;
    QByteArray err;
};

// Path of the built wayloom-cli; empty when it is not there (tests then skip).
QString cliPath();

// environment: changes for this run after the usual ones, "NAME=value" to set, a bare "NAME" to remove.
// A run still going after timeoutMs is killed and reported as not finished.
CliRun runCli(const QStringList& arguments, const QString& scratchFolder, const QStringList& environment = {},
              int timeoutMs = 120000);

// How a run starts beyond its arguments: as another user (through setpriv, the superuser only; the
// scratch folder is handed to that user and is its home), and under another umask.
// onTerminal: stdin, stdout and stderr are a pseudo-terminal (util-linux's script); what the
// terminal showed, both streams in the order written and with "\r\n" line ends, comes back in out.
struct CliLaunch {
    std::optional<uid_t> user;
    std::optional<mode_t> umask;
    int timeoutMs = 120000;
    bool onTerminal = false; // on a pseudo-terminal (through script), as a person's shell runs it
};

// Whether runs on a terminal can be made here (the script program is installed).
bool canRunOnTerminal();

// runCli, started as launch says.
CliRun runCliAs(const CliLaunch& launch, const QStringList& arguments, const QString& scratchFolder,
                const QStringList& environment = {});

// The same run started and left running, for tests that act on it while it works (signals).
std::unique_ptr<QProcess> startCli(const QStringList& arguments, const QString& scratchFolder,
                                   const QStringList& environment = {});

} // namespace wl::test
