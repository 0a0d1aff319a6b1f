// In a sticky folder everyone may write into, a save does not follow a link another user planted
// there; the user's own links, and links in the user's own folders, keep working.
#include "imaging/picture_draw.h"
#include "model/cabinet_worker.h"
#include "model/shared_folder_links.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

// A user id that is not the test's (the usual "nobody").
constexpr uid_t kOtherUser = 65534;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SharedFolderLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // Handing a link to another user takes the superuser, as the machine that runs the tests is.
        if (::geteuid() != 0)
            GTEST_SKIP() << "links of another user can only be made by the superuser; run the tests as root";
        shared_ = temp_.filePath("shared");
        home_ = temp_.filePath("home");
        ASSERT_TRUE(QDir().mkpath(shared_));
        ASSERT_TRUE(QDir().mkpath(home_));
        ASSERT_EQ(::chmod(QFile::encodeName(shared_).constData(), 01777), 0);
        victim_ = home_ + "/report.txt";
        QFile file(victim_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own report");
    }

    // A link at path to target, owned by owner.
    static void plant(const QString& target, const QString& path, uid_t owner) {
        ASSERT_TRUE(QFile::link(target, path));
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
    }

    Result save(const QString& folder, const QString& name) {
        return createCabinet("document body", QDateTime::currentDateTime(), folder + '/', name);
    }

    QTemporaryDir temp_;
    QString shared_, home_, victim_;
};

TEST_F(SharedFolderLinks, PlantedLinkIsRefusedByName) {
    const QString link = shared_ + "/report.wlm";
    plant(victim_, link, kOtherUser);
    EXPECT_EQ(linkRefusedInSharedFolder(link), link);

    const Result refused = save(shared_, "report.wlm");
    EXPECT_EQ(refused.messageId(), msg::kNoWriteAccess);
    EXPECT_EQ(refused.detail(),
              QDir::toNativeSeparators(link) +
                  QStringLiteral(" は共有フォルダにある別のユーザーのシンボリックリンクのため、たど"
                                 "って保存しません\n"));
    EXPECT_EQ(bytesOf(victim_), QByteArray("the user's own report"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // Pictures written out (capture, wayloom-cli render) keep the same rule.
    const Result picture = encodeImageFile(QImage(4, 4, QImage::Format_RGB32), 4, 4, "png", link);
    EXPECT_EQ(picture.messageId(), msg::kSaveFailed);
    EXPECT_TRUE(
        picture.detail().startsWith(QDir::toNativeSeparators(link) + QStringLiteral(" は共有フォルダ")));
    EXPECT_EQ(bytesOf(victim_), QByteArray("the user's own report"));

    // A planted link to a folder on the way is refused the same way.
    plant(home_, shared_ + "/docs", kOtherUser);
    EXPECT_EQ(linkRefusedInSharedFolder(shared_ + "/docs/report.txt"), shared_ + "/docs");
    EXPECT_EQ(save(shared_ + "/docs", "report.txt").messageId(), msg::kNoWriteAccess);
    EXPECT_EQ(bytesOf(victim_), QByteArray("the user's own report"));
}

TEST_F(SharedFolderLinks, OwnLinksAndLinksOutsideSharedFoldersAreFollowed) {
    // The user's own link in the shared folder: the save goes where it points.
    plant(victim_, shared_ + "/mine.wlm", ::geteuid());
    EXPECT_EQ(linkRefusedInSharedFolder(shared_ + "/mine.wlm"), QString());
    ASSERT_TRUE(save(shared_, "mine.wlm"));
    EXPECT_TRUE(bytesOf(victim_).startsWith("MSCF"));
    EXPECT_TRUE(QFileInfo(shared_ + "/mine.wlm").isSymLink());

    // Another user's link in a folder that is not shared: followed, as the kernel does.
    const QString own = temp_.filePath("own");
    ASSERT_TRUE(QDir().mkpath(own));
    plant(home_ + "/other.wlm", own + "/other.wlm", kOtherUser);
    EXPECT_EQ(linkRefusedInSharedFolder(own + "/other.wlm"), QString());
    ASSERT_TRUE(save(own, "other.wlm"));
    EXPECT_TRUE(bytesOf(home_ + "/other.wlm").startsWith("MSCF"));

    // A plain name in the shared folder, and a name that does not exist yet.
    EXPECT_EQ(linkRefusedInSharedFolder(shared_ + "/new.wlm"), QString());
    EXPECT_TRUE(save(shared_, "new.wlm"));
}

} // namespace
} // namespace wl
