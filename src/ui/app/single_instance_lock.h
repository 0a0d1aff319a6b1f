#pragma once
// One running copy per user and program name: a lock file in the user's runtime folder named after
// the executable's base name, held until the process ends. A copy of the program under another name
// takes a lock of its own.
#include <QString>
#include <memory>

class QLockFile;

namespace wl::ui {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& programBaseName);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another running copy holds the lock or the lock cannot be made.
    bool acquire();
    bool isHeld() const;
    QString lockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace wl::ui
