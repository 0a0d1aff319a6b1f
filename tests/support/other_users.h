#pragma once
// Two users who are not the test's, for tests of what one user can do to another on a shared machine.
// Only the superuser can run programs as them (through setpriv), so these tests run as root, as the
// machine that runs the tests does, and skip with a message otherwise.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

namespace wl::test {

// "nobody", the user who suffers the harm in the tests, and a user id without an account, who does it.
constexpr uid_t kVictimUser = 65534;
constexpr uid_t kOtherUser = 65533;

// Why programs cannot be run as other users here; empty when they can.
QString whyNoOtherUsers();

// A temporary folder shaped like /tmp (everyone may write into it, sticky), with a home folder for
// each of the two users beside it and a folder for programs they may run.
class SharedMachine {
public:
    SharedMachine();
    bool isValid() const { return valid_; }
    // The shared temporary folder (mode 01777).
    QString temporaryFolder() const { return base_.filePath(QStringLiteral("tmp")); }
    // A folder every user may read (for input files and programs).
    QString publicFolder() const { return base_.filePath(QStringLiteral("public")); }
    // program, reachable by both users wherever the build lives: a hard link to it in the public
    // folder (a copy where the link cannot be made). Empty when neither worked.
    QString publicProgram(const QString& program, const QString& name) const;
    // The environment of a login of user without a session runtime folder: HOME and settings of
    // their own, TMPDIR the shared temporary folder, the offscreen platform.
    QProcessEnvironment environmentOf(uid_t user) const;
    // Starts program as user (through setpriv, without any supplementary group).
    void start(QProcess& process, uid_t user, const QString& program, const QStringList& arguments) const;
    // Runs program as user to its end (at most two minutes); the process's exit code, -1 when it did
    // not end normally.
    int run(uid_t user, const QString& program, const QStringList& arguments,
            QByteArray* err = nullptr) const;

private:
    QTemporaryDir base_;
    bool valid_ = false;
};

} // namespace wl::test
