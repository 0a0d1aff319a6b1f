/*
 * Probes processes by id through signal 0 and /proc, and yields the id of a reaped child.
 */
#include "support/process_probe.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace wl::test {

bool processEnded(qint64 pid) {
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests the id; a zombie passes, hence the look into /proc.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name may itself hold ')', so the last one counts: in "42 (a) b) Z 1" the state is two
    // characters on.
    const qsizetype name = line.lastIndexOf(')');
    return name >= 0 && line.mid(name + 2, 1) == "Z";
}

bool waitForProcessEnd(qint64 pid, int ms) {
    return QTest::qWaitFor([pid] { return processEnded(pid); }, ms);
}

qint64 processIdInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

qint64 endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace wl::test
