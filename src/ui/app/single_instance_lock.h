#pragma once
// One running copy per user and program name: a lock file named after the executable's base name,
// held until the process ends. A copy of the program under another name takes a lock of its own.
//
// The lock and the handover socket beside it live only in a folder that is the user's own: the
// session's runtime folder when it is one (this user's, closed to others, not a link), else
// "wayloom-runtime-<user id>" in the temporary folder, made 0700 and checked the same way. Where
// another user took that name, there is no such folder: the program then runs without the lock and
// the handover, as a copy of its own, rather than meet a lock or a socket someone else planted.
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

    // The folder the lock lives in, the user's own; empty when there is none (no lock, no handover).
    static QString privateFolder();

    // False when there is no private folder: the program then runs on its own.
    bool available() const { return lock_ != nullptr; }
    // False when another running copy holds the lock or the lock cannot be made (true without a
    // private folder: nothing to hold).
    bool acquire();
    bool isHeld() const;
    // Empty without a private folder.
    QString lockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace wl::ui
