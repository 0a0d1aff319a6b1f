// Where the single-instance lock and the handover socket live: only in a folder that is the user's
// own. Where there is none, the program runs as a copy of its own, without lock and handover.
#include "app_test_support.h"
#include "ui/app/file_handover.h"
#include "ui/app/single_instance_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using wl::test::AppHarness;
using wl::ui::FileHandover;
using wl::ui::SingleInstanceLock;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The session's runtime folder and the temporary folder, as a login sets them; restored afterwards.
class LockFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        previousTemporary_ = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(temporary()));
        qputenv("TMPDIR", QFile::encodeName(temporary()));
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", previousRuntime_);
        if (previousTemporary_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemporary_);
    }
    QString temporary() const { return temp_.filePath(QStringLiteral("tmp")); }
    QString ownName() const { return temporary() + QStringLiteral("/wayloom-runtime-%1").arg(::geteuid()); }
    QString folder(const char* name, mode_t mode) const {
        const QString path = temp_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

    QTemporaryDir temp_;
    QByteArray previousRuntime_, previousTemporary_;
};

TEST_F(LockFolderTest, TheSessionsFolderWhenItIsTheUsersOwnElseAFolderOfTheProgramsOwn) {
    const QString session = folder("session", 0700);
    const QString open = folder("open", 0755);
    const QString linked = temp_.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(session, linked));
    const struct {
        const char* what;
        QString runtime; // empty: not set
        QString expected;
    } cases[] = {
        {"the session's own folder", session, session},
        {"a session folder others may enter", open, ownName()},
        {"a link to a private folder", linked, ownName()},
        {"no session folder", QString(), ownName()},
    };
    for (const auto& c : cases) {
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        EXPECT_EQ(SingleInstanceLock::privateFolder(), c.expected) << c.what;
        if (c.expected == ownName()) {
            EXPECT_EQ(modeOf(ownName()), mode_t(0700)) << c.what;
        }
        SingleInstanceLock lock(QStringLiteral("WayloomLockPlace"));
        EXPECT_TRUE(lock.available()) << c.what;
        EXPECT_EQ(lock.lockFilePath(), c.expected + QStringLiteral("/WayloomLockPlace.lock")) << c.what;
        EXPECT_EQ(FileHandover::serverName(lock.lockFilePath()),
                  c.expected + QStringLiteral("/WayloomLockPlace.socket"))
            << c.what;
    }
    EXPECT_EQ(modeOf(open), mode_t(0755)) << "a folder that is not the program's own is not changed";
}

// Without a session folder, the program's own name in the temporary folder was taken: by a link, a
// file, or (where the test may hand things to another user) someone else's folder. Nothing is used,
// nothing changes, and the program runs on its own: a second copy under the same name starts too.
TEST_F(LockFolderTest, ANameTakenInTheTemporaryFolderMeansACopyOfItsOwn) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QString target = folder("target", 0755);
    std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"a link", [&] { return QFile::link(target, ownName()); }},
        {"a file",
         [&] {
             QFile file(ownName());
             return file.open(QIODevice::WriteOnly);
         }},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's folder", [&] {
                             return QDir().mkdir(ownName()) &&
                                    ::chown(QFile::encodeName(ownName()).constData(), 65534, 65534) == 0;
                         }});
    for (const auto& [what, take] : cases) {
        ASSERT_TRUE(take()) << what;
        EXPECT_EQ(SingleInstanceLock::privateFolder(), QString()) << what;
        AppHarness::setStartup(0, 0);
        AppHarness first(QStringLiteral("WayloomOnItsOwn"));
        ASSERT_TRUE(first.app->initInstance({})) << what;
        EXPECT_EQ(first.app->findChild<FileHandover*>(), nullptr) << what;
        AppHarness second(QStringLiteral("WayloomOnItsOwn"));
        EXPECT_TRUE(second.app->initInstance({})) << what;
        EXPECT_TRUE(first.messages.empty()) << what;
        EXPECT_TRUE(second.messages.empty()) << what;
        EXPECT_TRUE(QDir(target).isEmpty()) << what;
        EXPECT_EQ(modeOf(target), mode_t(0755)) << what;
        ASSERT_TRUE(QFile::remove(ownName()) || QDir(ownName()).removeRecursively()) << what;
    }
}

} // namespace
