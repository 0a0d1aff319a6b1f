#include "ui/app/single_instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace wl::ui {

namespace {

QString lockFolder() {
    // The runtime folder is private to the user; without one, the temporary folder with the user's
    // id in the name keeps users apart.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime))
        return runtime;
    return QDir::tempPath();
}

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

SingleInstanceLock::SingleInstanceLock(const QString& programBaseName) {
    QString file = safeName(programBaseName);
    const QString folder = lockFolder();
    if (folder == QDir::tempPath())
        file += QStringLiteral("-") + qEnvironmentVariable("USER", QStringLiteral("user"));
    path_ = QDir(folder).filePath(file + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running holder keeps the lock however long it runs; only a crashed holder's lock is reclaimed.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::acquire() {
    return lock_->isLocked() || lock_->tryLock(0);
}

bool SingleInstanceLock::isHeld() const {
    return lock_->isLocked();
}

} // namespace wl::ui
