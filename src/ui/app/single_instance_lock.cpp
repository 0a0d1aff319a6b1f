#include "ui/app/single_instance_lock.h"

#include "model/private_folder.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace wl::ui {

namespace {

QString safeName(const QString& name) {
    QString safe;
    for (QChar c : name)
        safe +=
            (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
                ? c
                : QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("program") : safe;
}

} // namespace

QString SingleInstanceLock::privateFolder() {
#ifdef Q_OS_WIN
    // Inside the user's profile, which other users cannot enter; the handover's pipe lives in the
    // session's own namespace.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !local.isEmpty() && QDir().mkpath(local) ? local : QString();
#else
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty() && wl::checkPrivateFolder(session) == wl::PrivateFolderProblem::None)
        return session;
    // Qt's own fallback ("runtime-<user>") is not used: its name, and the lock's name beside it in
    // the temporary folder, are taken as easily, and Qt then falls back to the shared folder itself.
    const QString own = QDir::temp().filePath(QStringLiteral("wayloom-runtime-%1").arg(::geteuid()));
    if (wl::ensurePrivateFolder(own) == wl::PrivateFolderProblem::None)
        return own;
    return QString();
#endif
}

SingleInstanceLock::SingleInstanceLock(const QString& programBaseName) {
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return;
    path_ = QDir(folder).filePath(safeName(programBaseName) + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running holder keeps the lock however long it runs; only a crashed holder's lock is reclaimed.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::acquire() {
    return !lock_ || lock_->isLocked() || lock_->tryLock(0);
}

bool SingleInstanceLock::isHeld() const {
    return lock_ && lock_->isLocked();
}

} // namespace wl::ui
