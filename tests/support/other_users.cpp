/*
 * Builds a throwaway machine layout under a temporary folder and runs programs in it under two
 * unprivileged user ids. The constructor makes the folders and records success in valid_; the
 * other methods derive their paths from base_ and create no folders, so isValid() has to hold
 * before a program is published or started. run() is start() plus a bounded wait, and start()
 * takes its environment from environmentOf().
 */
#include "support/other_users.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace wl::test {

QString whyNoOtherUsers() {
    if (::geteuid() != 0)
        return QStringLiteral("only the superuser can run programs as other users; run the tests as root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv (util-linux) is not installed");
    return QString();
}

namespace {

QString homeOf(const QString& base, uid_t user) {
    return base + QStringLiteral("/home-%1").arg(user);
}

// Sets the mode with chmod, since the umask limits what mkpath gives. The group id is the same
// number as the user id, which is also what start() passes as --regid.
bool makeFolder(const QString& path, mode_t mode, uid_t owner) {
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chmod(name.constData(), mode) == 0 &&
           ::chown(name.constData(), owner, owner) == 0;
}

} // namespace

SharedMachine::SharedMachine() {
    if (!base_.isValid() || !whyNoOtherUsers().isEmpty())
        return;
    const QString base = base_.path();
    // QTemporaryDir makes its folder for the owner alone, so without 0755 here neither user could
    // reach anything below it.
    valid_ = ::chmod(QFile::encodeName(base).constData(), 0755) == 0 &&
             makeFolder(temporaryFolder(), 01777, 0) && makeFolder(publicFolder(), 0755, 0) &&
             makeFolder(homeOf(base, kVictimUser), 0700, kVictimUser) &&
             makeFolder(homeOf(base, kOtherUser), 0700, kOtherUser);
}

QString SharedMachine::publicProgram(const QString& program, const QString& name) const {
    const QString reachable = publicFolder() + QLatin1Char('/') + name;
    // A hard link shares the original's inode, so the chmod below also changes the mode of program
    // itself. Neither link nor copy replaces an existing file, so a name works once per machine.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(reachable).constData()) != 0 &&
        !QFile::copy(program, reachable))
        return QString();
    return ::chmod(QFile::encodeName(reachable).constData(), 0755) == 0 ? reachable : QString();
}

QProcessEnvironment SharedMachine::environmentOf(uid_t user) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = homeOf(base_.path(), user);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("USER"),
               user == kVictimUser ? QStringLiteral("nobody") : QStringLiteral("other"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return env;
}

void SharedMachine::start(QProcess& process, uid_t user, const QString& program,
                          const QStringList& arguments) const {
    process.setProcessEnvironment(environmentOf(user));
    process.setWorkingDirectory(publicFolder());
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                              QStringLiteral("--clear-groups"), program} +
                      arguments);
}

int SharedMachine::run(uid_t user, const QString& program, const QStringList& arguments,
                       QByteArray* err) const {
    QProcess process;
    start(process, user, program, arguments);
    const bool ended = process.waitForFinished(120000);
    // Read before the kill, so a run that timed out still hands over what it wrote until then.
    if (err)
        *err = process.readAllStandardError();
    // waitForFinished is also false when setpriv could not start, so that gives -1 too.
    if (!ended) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace wl::test
