// Every operation works in a private folder of its own, removed afterwards; folders of killed
// processes are removed when a process first uses the working folder.
#include "model/operation_folder.h"
#include "model/working_folder.h"
#include "text/message_ids.h"

#include "support/process_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wl {
namespace {

// lstat reports on a link itself, not on what it points to. If it fails, the expectation is
// recorded and the zeroed struct gives mode 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

// A process id that no process has.
pid_t endedProcess() {
    return static_cast<pid_t>(test::endedProcessId());
}

class OperationFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(root()));
        // The root is shared by the whole process; the setter hands back the previous one so that
        // TearDown can restore it, also after a test has set further roots of its own.
        previousRoot_ = setWorkingFolderRoot(root());
    }
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString root() const { return temp_.filePath("tmp"); }
    QString working() const { return root() + '/' + workingFolderName(); }
    QStringList entries() const {
        // System is added so that links whose target is gone are listed as well; without it a
        // leftover of that kind would go unnoticed.
        return QDir(working()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot);
    }

    QTemporaryDir temp_;
    QString previousRoot_;
};

TEST_F(OperationFolders, EachOperationGetsANewPrivateFolderRemovedWithItsContents) {
    QTemporaryDir outside;
    QFile kept(outside.filePath("kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    QString first;
    {
        // Both objects live at once, so their folders must have different names and neither may
        // remove the other's.
        OperationFolder one;
        OperationFolder two;
        ASSERT_TRUE(one.create());
        ASSERT_TRUE(two.create());
        // Copied out because the path is needed after the object and its folder are gone.
        first = one.path();
        EXPECT_NE(one.path(), two.path());
        EXPECT_TRUE(one.path().startsWith(working() + '/')) << one.path().toStdString();
        // The closing slash is part of the path, so member names are appended to it directly, as
        // in the lines below.
        EXPECT_TRUE(one.path().endsWith('/'));
        EXPECT_EQ(modeOf(one.path()), mode_t(0700));
        ASSERT_TRUE(QDir().mkpath(one.path() + "deep/er"));
        QFile inside(one.path() + "deep/er/member.dat");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.close();
        // A link inside goes; what it points to stays.
        ASSERT_TRUE(QFile::link(outside.path(), one.path() + "outside"));
        EXPECT_EQ(entries().size(), 2);
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(entries(), QStringList());
    // Removal must delete the link without following it; otherwise this file would be lost with
    // the folder.
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("kept.txt")));
}

// The working folder's name is taken (a file, a link): the operation works in a folder of the
// process's own beside it, and what took the name stays as it was.
TEST_F(OperationFolders, ANameTakenByAFileOrALinkIsLeftAloneAndTheOperationWorksBesideIt) {
    QTemporaryDir elsewhere;
    const struct {
        const char* root;
        std::function<bool(const QString& name)> take;
    } cases[] = {
        {"file",
         [](const QString& name) {
             // Opening for writing is enough to create an empty file under the name.
             QFile blocker(name);
             return blocker.open(QIODevice::WriteOnly);
         }},
        {"link", [&](const QString& name) { return QFile::link(elsewhere.path(), name); }},
    };
    for (const auto& c : cases) {
        const QString caseRoot = temp_.filePath(c.root);
        const QString taken = caseRoot + '/' + workingFolderName();
        ASSERT_TRUE(QDir().mkpath(caseRoot));
        // Set anew in each round, so that the working folder's name is looked for under a root
        // where it is already taken.
        setWorkingFolderRoot(caseRoot);
        ASSERT_TRUE(c.take(taken)) << c.root;
        QString own;
        {
            OperationFolder folder;
            ASSERT_TRUE(folder.create()) << c.root;
            // The path ends in a slash: chopped(1) takes it off, and QFileInfo::path() then gives
            // the parent, so "/r/own/op/" becomes "/r/own".
            own = QFileInfo(folder.path().chopped(1)).path();
            // The path is escaped because it may hold characters with a meaning in a pattern, such
            // as a dot. What follows is a hyphen and exactly six letters or digits.
            EXPECT_TRUE(QRegularExpression('^' + QRegularExpression::escape(taken) + "-[A-Za-z0-9]{6}$")
                            .match(own)
                            .hasMatch())
                << c.root << ": " << own.toStdString();
            EXPECT_EQ(modeOf(own), mode_t(0700)) << c.root;
            EXPECT_EQ(modeOf(folder.path()), mode_t(0700)) << c.root;
        }
        // Made after the first operation's folder is gone: the process's own folder must be used
        // again, not replaced by one with another random ending.
        OperationFolder next;
        ASSERT_TRUE(next.create()) << c.root;
        EXPECT_TRUE(next.path().startsWith(own + '/'))
            << "the same folder for every operation of the process";
        // Nothing may be written through the link into the folder it points to.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << c.root;
        EXPECT_EQ(QFileInfo(taken).isSymLink(), std::string(c.root) == "link");
        EXPECT_EQ(QFileInfo(taken).isFile(), std::string(c.root) == "file");
    }
}

TEST_F(OperationFolders, NoTemporaryFolderNoOperation) {
    // This folder is not created first: create() must report a missing root, not make it.
    setWorkingFolderRoot(root() + "/missing");
    OperationFolder folder;
    const Result made = folder.create();
    EXPECT_EQ(made.messageId(), msg::kWorkingFolderFailed);
    EXPECT_EQ(made.detail(), QStringLiteral("一時フォルダ ") + QDir::toNativeSeparators(root() + "/missing") +
                                 QStringLiteral(" がありません\n"));
    // After a failed create() the path stays empty, so it cannot be mistaken for a usable folder.
    EXPECT_EQ(folder.path(), QString());
}

// Only folders of ended processes of this user go, at the first operation in the working folder;
// the folder of a running process, other names and links stay.
TEST_F(OperationFolders, FoldersOfEndedProcessesAreRemovedAtTheFirstOperation) {
    ASSERT_TRUE(QDir().mkpath(working()));
    // Stale folders are recognised by name: "op-", the process id, a hyphen and six characters.
    // The id here belongs to a process that has ended.
    const QString ended = QStringLiteral("op-%1-aB3dE9").arg(endedProcess());
    // The subfolder with a file in it requires the removal to go through the whole tree; removing
    // an empty folder would not be enough.
    ASSERT_TRUE(QDir().mkpath(working() + '/' + ended + "/sub"));
    QFile leftover(working() + '/' + ended + "/sub/route.dat");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // The parent process is still running while the test does, so its id stands for an operation
    // in progress elsewhere.
    const QString running = QStringLiteral("op-%1-Zz0000").arg(::getppid());
    ASSERT_TRUE(QDir().mkpath(working() + '/' + running));
    ASSERT_TRUE(QDir().mkpath(working() + "/unrelated"));
    QTemporaryDir outside;
    // The name alone would qualify for removal, id of an ended process included; only being a link
    // keeps it.
    const QString endedLink = QStringLiteral("op-%1-LiNk00").arg(endedProcess());
    ASSERT_TRUE(QFile::link(outside.path(), working() + '/' + endedLink));

    OperationFolder folder;
    // Creating a folder is what triggers the clean-up; the test does not call it directly until
    // the end.
    ASSERT_TRUE(folder.create());
    EXPECT_FALSE(QFileInfo::exists(working() + '/' + ended));
    EXPECT_TRUE(QFileInfo::exists(working() + '/' + running));
    EXPECT_TRUE(QFileInfo::exists(working() + "/unrelated"));
    EXPECT_TRUE(QFileInfo(working() + '/' + endedLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.path()));

    // Counted by the function itself: nothing more to remove.
    EXPECT_EQ(removeStaleOperationFolders(working()), 0);
}

} // namespace
} // namespace wl
