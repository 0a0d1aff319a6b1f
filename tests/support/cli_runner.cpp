/*
 * Starts wayloom-cli as a child process and gathers its result. startCliAs prepares the
 * environment and wraps the command, first in setpriv for another user, then in script for a
 * terminal, so script encloses setpriv when both are wanted. runCli goes through runCliAs, which
 * waits and collects the output; startCli hands the running process to its caller instead.
 */
#include "support/cli_runner.h"

#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace wl::test {
namespace {

// One word for sh -c: in single quotes, each quote inside closed, escaped and reopened.
QString shellWord(QString word) {
    // The word it's becomes 'it'\''s', and an empty word becomes '', which the shell still passes
    // on as an argument.
    return QLatin1Char('\'') + word.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

QString scriptProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("script"));
}

// The command started as launch says; nullptr when the scratch folder cannot be handed to the user.
std::unique_ptr<QProcess> startCliAs(const CliLaunch& launch, const QStringList& arguments,
                                     const QString& scratchFolder, const QStringList& environment) {
    // The scratch folder doubles as the runtime folder, which Qt wants private (else it warns on stderr).
    QFile::setPermissions(scratchFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), scratchFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratchFolder);
    QString program = cliPath();
    QStringList programArguments = arguments;
    if (launch.user) {
        const QByteArray folder = QFile::encodeName(scratchFolder);
        // The id serves as user and group alike. Without the right to change owners this fails,
        // and runCliAs then reports the run as not finished.
        if (::chown(folder.constData(), *launch.user, *launch.user) != 0)
            return nullptr;
        env.insert(QStringLiteral("HOME"), scratchFolder);
        // Without these two, the XDG defaults lie under HOME, so the run does not use folders set
        // for the calling user.
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_CACHE_HOME"));
        programArguments = QStringList{QStringLiteral("--reuid=%1").arg(*launch.user),
                                       QStringLiteral("--regid=%1").arg(*launch.user),
                                       QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
                           arguments;
        program = QStringLiteral("setpriv");
    }
    if (launch.onTerminal) {
        QStringList words{shellWord(program)};
        for (const QString& argument : std::as_const(programArguments))
            words << shellWord(argument);
        // script takes the command as one string for a shell, hence the quoting. -e passes on the
        // command's exit code, and /dev/null takes the typescript.
        programArguments = QStringList{QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-c"),
                                       words.join(QLatin1Char(' ')), QStringLiteral("/dev/null")};
        program = scriptProgram();
    }
    // These come last, so they override what was set above. Only the first = divides: A=b=c sets A
    // to b=c, and A= sets an empty value rather than removing A.
    for (const QString& change : environment) {
        const qsizetype equals = change.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(change);
        else
            env.insert(change.left(equals), change.mid(equals + 1));
    }
    process->setProcessEnvironment(env);
    if (launch.umask) {
        const mode_t mask = *launch.umask;
        // Runs in the child before the program starts, so the test's own umask stays as it is.
        process->setChildProcessModifier([mask] { ::umask(mask); });
    }
    process->start(program, programArguments);
    return process;
}

} // namespace

QString cliPath() {
    const QString path = binaryDir() + QStringLiteral("/wayloom-cli");
    // An empty folder must be ruled out, or the path would point into the root folder.
    return !binaryDir().isEmpty() && QFileInfo::exists(path) ? path : QString();
}

bool canRunOnTerminal() {
    return !scriptProgram().isEmpty();
}

std::unique_ptr<QProcess> startCli(const QStringList& arguments, const QString& scratchFolder,
                                   const QStringList& environment) {
    return startCliAs(CliLaunch{}, arguments, scratchFolder, environment);
}

CliRun runCli(const QStringList& arguments, const QString& scratchFolder, const QStringList& environment,
              int timeoutMs) {
    CliLaunch launch;
    launch.timeoutMs = timeoutMs;
    return runCliAs(launch, arguments, scratchFolder, environment);
}

CliRun runCliAs(const CliLaunch& launch, const QStringList& arguments, const QString& scratchFolder,
                const QStringList& environment) {
    const std::unique_ptr<QProcess> process = startCliAs(launch, arguments, scratchFolder, environment);
    CliRun result;
    if (!process)
        return result;
    // A program that could not be started also ends up here. The second wait lets the killed
    // process end before it is destroyed; exitCode stays -1 and the output is dropped.
    if (!process->waitForFinished(launch.timeoutMs)) {
        process->kill();
        process->waitForFinished();
        return result;
    }
    result.exitCode = process->exitCode();
    result.crashed = process->exitStatus() == QProcess::CrashExit;
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    return result;
}

} // namespace wl::test
