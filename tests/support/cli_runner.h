#pragma once
// Runs the built wayloom-cli as a separate process, as scripts do, with its temporary and runtime
// folders in a place of the test's own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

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
CliRun runCli(const QStringList& arguments, const QString& scratchFolder,
              const QStringList& environment = {});

// The same run started and left running, for tests that act on it while it works (signals).
std::unique_ptr<QProcess> startCli(const QStringList& arguments, const QString& scratchFolder,
                                   const QStringList& environment = {});

} // namespace wl::test
