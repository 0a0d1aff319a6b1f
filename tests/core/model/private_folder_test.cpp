// Private folders: made 0700, and nothing planted under their name is used or changed.
#include "model/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

// Runs ensurePrivateFolder, which may make or narrow a folder, and checkPrivateFolder, which only
// reports, against real entries in a temporary directory. The tests prepare an entry with mkdir,
// chmod, link or chown, compare the returned PrivateFolderProblem and, where permissions matter,
// read them back through modeOf. That helper uses stat, so for a link it would give the target's
// mode, and its mask drops the file type bits so that the result compares directly with values
// such as 0700. Two tests depend on who runs them: one skips for the superuser, the other needs
// it.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

// The framework builds a new fixture for each test, so each gets its own temp_ directory, removed
// with its contents afterwards, and names cannot clash between tests.
class PrivateFolder : public ::testing::Test {
protected:
    QString path(const char* name) const { return temp_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir temp_;
};

TEST_F(PrivateFolder, IsMadeForThisUserAloneAndWiderOnesAreNarrowed) {
    const QString fresh = path("fresh");
    EXPECT_EQ(ensurePrivateFolder(fresh), PrivateFolderProblem::None);
    EXPECT_EQ(modeOf(fresh), mode_t(0700));
    EXPECT_EQ(ensurePrivateFolder(fresh), PrivateFolderProblem::None) << "an existing one is fine";

    const QString wide = path("wide");
    ASSERT_TRUE(QDir().mkdir(wide));
    // The umask cuts the mode mkdir gives but not the one chmod sets, so the folder starts at
    // exactly 0777 under any umask.
    ASSERT_EQ(::chmod(QFile::encodeName(wide).constData(), 0777), 0);
    EXPECT_EQ(ensurePrivateFolder(wide), PrivateFolderProblem::None);
    EXPECT_EQ(modeOf(wide), mode_t(0700));
}

// A link under the folder's name is refused, and what it points to keeps its permissions: the
// narrowing never goes through a link.
TEST_F(PrivateFolder, PlantedLinkOrFileIsRefusedWithItsReason) {
    const QString target = path("target");
    ASSERT_TRUE(QDir().mkdir(target));
    // Differs from 0700 on purpose: narrowing that went through the link would show in the mode
    // read back below.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    const QString link = path("link");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(ensurePrivateFolder(link), PrivateFolderProblem::IsLink);
    EXPECT_EQ(modeOf(target), mode_t(0755));
    EXPECT_EQ(privateFolderProblemText(PrivateFolderProblem::IsLink, link),
              QDir::toNativeSeparators(link) + QStringLiteral(" はシンボリックリンクのため使用できません"));

    const QString dangling = path("dangling");
    // A lookup that follows links would report this name as absent, so IsLink here means the link
    // itself was examined. The target must not be created through it either.
    ASSERT_TRUE(QFile::link(path("nowhere"), dangling));
    EXPECT_EQ(ensurePrivateFolder(dangling), PrivateFolderProblem::IsLink);
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));

    const QString file = path("file");
    QFile planted(file);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    EXPECT_EQ(ensurePrivateFolder(file), PrivateFolderProblem::NotFolder);
}

TEST_F(PrivateFolder, FolderThatCannotBeMadeSaysWhy) {
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    // With 0500 the owner may list and enter the folder but not add entries, so making a child
    // fails for lack of permission.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0500), 0);
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const QString inside = locked + QStringLiteral("/Wayloom");
    EXPECT_EQ(ensurePrivateFolder(inside), PrivateFolderProblem::NoPermission);
    EXPECT_EQ(privateFolderProblemText(PrivateFolderProblem::NoPermission, inside),
              QStringLiteral("アクセス権がないため ") + QDir::toNativeSeparators(inside) +
                  QStringLiteral(" を作成できません"));
    // Here the parent does not exist, which gives a different reason from the locked parent above
    // and shows that missing parents are not made on the way.
    EXPECT_EQ(ensurePrivateFolder(path("missing/Wayloom")), PrivateFolderProblem::CannotCreate);
    ::chmod(QFile::encodeName(locked).constData(), 0700);
}

TEST_F(PrivateFolder, SomeoneElsesFolderIsRefusedAndLeftAlone) {
    const QString theirs = path("theirs");
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0755), 0);
    // Only the superuser can hand a folder to another user.
    if (::geteuid() != 0 || ::chown(QFile::encodeName(theirs).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give the folder to another user here";
    // The superuser could narrow this folder, so the refusal has to come from comparing the owner,
    // not from a failed chmod.
    EXPECT_EQ(ensurePrivateFolder(theirs), PrivateFolderProblem::OwnedByOther);
    EXPECT_EQ(modeOf(theirs), mode_t(0755));
}

} // namespace
} // namespace wl

namespace wl {
namespace {

// The check alone makes and changes nothing: a folder others may enter is refused as it is.
TEST(PrivateFolderCheck, SaysWhatIsWrongWithoutChangingIt) {
    QTemporaryDir temp;
    const QString own = temp.filePath("own");
    const QString open = temp.filePath("open");
    const QString link = temp.filePath("link");
    const QString file = temp.filePath("file");
    ASSERT_TRUE(QDir().mkdir(own) && QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    // Group access alone is enough for OpenToOthers: 0750 gives users outside the group nothing.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0750), 0);
    // Its target passes with None when checked directly, so IsLink can only come from the link.
    ASSERT_TRUE(QFile::link(own, link));
    QFile planted(file);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    const struct {
        QString path;
        PrivateFolderProblem problem;
    } cases[] = {
        {own, PrivateFolderProblem::None},
        {open, PrivateFolderProblem::OpenToOthers},
        {link, PrivateFolderProblem::IsLink},
        {file, PrivateFolderProblem::NotFolder},
        {temp.filePath("missing"), PrivateFolderProblem::CannotCreate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPrivateFolder(c.path), c.problem) << c.path.toStdString();
    EXPECT_EQ(modeOf(open), mode_t(0750));
    // CannotCreate is also the answer for a name that is merely absent, so this confirms that the
    // check did not make the folder.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("missing")));
    EXPECT_EQ(privateFolderProblemText(PrivateFolderProblem::OpenToOthers, open),
              QDir::toNativeSeparators(open) + QStringLiteral(" は他のユーザーも使えるため使用できません"));
}

} // namespace
} // namespace wl
