#include "support/cli_runner.h"

#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace wl::test {

QString cliPath() {
    const QString path = binaryDir() + QStringLiteral("/wayloom-cli");
    return !binaryDir().isEmpty() && QFileInfo::exists(path) ? path : QString();
}

std::unique_ptr<QProcess> startCli(const QStringList& arguments, const QString& scratchFolder,
                                   const QStringList& environment) {
    // The scratch folder doubles as the runtime folder, which Qt wants private (else it warns on stderr).
    QFile::setPermissions(scratchFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), scratchFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratchFolder);
    for (const QString& change : environment) {
        const qsizetype equals = change.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(change);
        else
            env.insert(change.left(equals), change.mid(equals + 1));
    }
    process->setProcessEnvironment(env);
    process->start(cliPath(), arguments);
    return process;
}

CliRun runCli(const QStringList& arguments, const QString& scratchFolder, const QStringList& environment) {
    const std::unique_ptr<QProcess> process = startCli(arguments, scratchFolder, environment);
    CliRun result;
    if (!process->waitForFinished(120000))
        return result;
    result.exitCode = process->exitCode();
    result.crashed = process->exitStatus() == QProcess::CrashExit;
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    return result;
}

} // namespace wl::test
