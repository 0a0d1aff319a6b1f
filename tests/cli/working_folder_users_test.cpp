// The working folder on a machine with several users: each has a folder of their own, a name another
// user took first is neither used nor changed, and cleaning up after ended processes never touches
// another user's folders or takes another user's running process for ended. The programs run as two
// users other than the test's (through setpriv), in a shared temporary folder shaped like /tmp.
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/other_users.h"
#include "support/process_probe.h"
#include "support/route_data_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wl {
namespace {

using test::kOtherUser;
using test::kVictimUser;

struct Seen {
    bool exists = false;
    mode_t type = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    timespec changed{};
};

Seen seen(const QString& path) {
    struct stat info {};
    Seen result;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return result;
    result = {true, mode_t(info.st_mode & S_IFMT), mode_t(info.st_mode & 07777), info.st_uid, info.st_mtim};
    return result;
}

void expectUnchanged(const Seen& before, const Seen& after, const std::string& what) {
    EXPECT_EQ(after.exists, before.exists) << what;
    EXPECT_EQ(after.type, before.type) << what;
    EXPECT_EQ(after.mode, before.mode) << what;
    EXPECT_EQ(after.owner, before.owner) << what;
    EXPECT_EQ(after.changed.tv_sec, before.changed.tv_sec) << what;
    EXPECT_EQ(after.changed.tv_nsec, before.changed.tv_nsec) << what;
}

// The working folder's name for user (the program's name and the user's id).
QString folderNameOf(uid_t user) {
    return workingFolderName().section(QLatin1Char('-'), 0, -2) + QStringLiteral("-%1").arg(user);
}

// A process id that no process has.
pid_t endedProcess() {
    return static_cast<pid_t>(test::endedProcessId());
}

class WorkingFolderUsers : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = test::whyNoOtherUsers(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        ASSERT_TRUE(machine_.isValid());
        cli_ = machine_.publicProgram(test::cliPath(), QStringLiteral("wayloom-cli"));
        ASSERT_FALSE(cli_.isEmpty());
        test::RouteDataBuilder b;
        b.layers = QList<test::BuiltLayer>(1);
        b.nodes = {test::BuiltNode{0, -1, 10, 10, 0, 0}, test::BuiltNode{0, -1, 90, 60, 600, 660}};
        container_ = machine_.publicFolder() + "/one.txa";
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));
        ASSERT_TRUE(QFile::setPermissions(container_, QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ReadGroup | QFile::ReadOther));
    }

    // wayloom-cli info on the container as user: its exit code, stderr in err.
    int info(uid_t user, QByteArray* err = nullptr) {
        return machine_.run(user, cli_, {"info", container_}, err);
    }
    QString temporary(const QString& name) const { return machine_.temporaryFolder() + '/' + name; }
    // What is in the shared temporary folder under names that start with prefix.
    QStringList namesStartingWith(const QString& prefix) const {
        return QDir(machine_.temporaryFolder())
            .entryList({prefix + '*'}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    test::SharedMachine machine_;
    QString cli_;
    QString container_;
};

TEST_F(WorkingFolderUsers, EachUserWorksInAFolderOfTheirOwn) {
    QByteArray err;
    ASSERT_EQ(info(kOtherUser, &err), 0) << err.toStdString();
    // Before the folder carried the user's id, this start failed: the first user's folder was in the way.
    ASSERT_EQ(info(kVictimUser, &err), 0) << err.toStdString();
    EXPECT_EQ(err, QByteArray());
    for (const uid_t user : {kOtherUser, kVictimUser}) {
        const Seen folder = seen(temporary(folderNameOf(user)));
        EXPECT_TRUE(folder.exists) << user;
        EXPECT_EQ(folder.type, mode_t(S_IFDIR)) << user;
        EXPECT_EQ(folder.mode, mode_t(0700)) << user;
        EXPECT_EQ(folder.owner, user);
        EXPECT_EQ(QDir(temporary(folderNameOf(user))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << "the operation's own folder went with it";
    }
}

// Another user took the user's name first: a folder of theirs open to everyone, a link to one, a
// file. The user's command still works, and what is under the name stays exactly as it was; the
// folder the command used instead (a name nobody could guess) went at its end, being empty.
TEST_F(WorkingFolderUsers, ANameAnotherUserTookIsNeitherUsedNorChanged) {
    const QString name = folderNameOf(kVictimUser);
    const QString planted = temporary(name);
    const QString target = temporary("theirs");
    ASSERT_TRUE(QDir().mkdir(target));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), kOtherUser, kOtherUser), 0);
    const struct {
        const char* what;
        std::function<bool()> plant;
    } cases[] = {
        {"their folder",
         [&] {
             return QDir().mkdir(planted) && ::chmod(QFile::encodeName(planted).constData(), 0777) == 0 &&
                    ::chown(QFile::encodeName(planted).constData(), kOtherUser, kOtherUser) == 0;
         }},
        {"their link to their folder",
         [&] {
             return QFile::link(target, planted) &&
                    ::lchown(QFile::encodeName(planted).constData(), kOtherUser, kOtherUser) == 0;
         }},
        {"their file",
         [&] {
             QFile file(planted);
             return file.open(QIODevice::WriteOnly) && ::fchown(file.handle(), kOtherUser, kOtherUser) == 0;
         }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.plant()) << c.what;
        const Seen before = seen(planted);
        const Seen targetBefore = seen(target);
        QByteArray err;
        EXPECT_EQ(info(kVictimUser, &err), 0) << c.what << ": " << err.toStdString();
        EXPECT_EQ(err, QByteArray()) << c.what;
        expectUnchanged(before, seen(planted), c.what);
        expectUnchanged(targetBefore, seen(target), std::string(c.what) + ", where the link points");
        EXPECT_TRUE(QDir(target).isEmpty()) << c.what;
        EXPECT_EQ(namesStartingWith(name), QStringList{name}) << c.what;
        ASSERT_TRUE(QFile::remove(planted) || QDir(planted).removeRecursively()) << c.what;
    }
}

// In the user's folder: the folder of an ended process of the user's goes; the folder named after a
// running process of another user (kill answers EPERM, not ESRCH) stays, and so does another user's
// folder, though the user could remove it (it is empty, in the user's folder).
TEST_F(WorkingFolderUsers, CleaningUpSparesOtherUsersFoldersAndTheirRunningProcesses) {
    const QString working = temporary(folderNameOf(kVictimUser));
    const auto make = [](const QString& path, uid_t owner) {
        return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0 &&
               ::chown(QFile::encodeName(path).constData(), owner, owner) == 0;
    };
    ASSERT_TRUE(make(working, kVictimUser));
    const QString ended = working + QStringLiteral("/op-%1-aB3dE9").arg(endedProcess());
    const QString running = working + QStringLiteral("/op-%1-Rn0000").arg(::getpid()); // the test, root's
    const QString theirs = working + QStringLiteral("/op-%1-Th0000").arg(endedProcess());
    ASSERT_TRUE(make(ended, kVictimUser));
    ASSERT_TRUE(make(running, kVictimUser));
    ASSERT_TRUE(make(theirs, kOtherUser));

    QByteArray err;
    ASSERT_EQ(info(kVictimUser, &err), 0) << err.toStdString();
    EXPECT_FALSE(seen(ended).exists);
    EXPECT_TRUE(seen(running).exists) << "the folder of another user's running process was taken for stale";
    EXPECT_TRUE(seen(theirs).exists) << "another user's folder was removed";
    EXPECT_EQ(seen(theirs).owner, kOtherUser);
}

} // namespace
} // namespace wl
