#pragma once
// Runs the built wayloom-cli as a separate process, as scripts do, with its temporary and runtime
// folders in a place of the test's own.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

} // namespace wl::test
