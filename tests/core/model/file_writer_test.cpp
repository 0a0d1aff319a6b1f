// The one writer of the program's files: what cannot take a file is refused before anything is
// written, a failed write keeps what was there and leaves nothing beside it, new files follow the
// umask and replaced files keep their mode. Links in shared folders: shared_folder_links_test.cpp.
#include "model/file_writer.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wl {
namespace {

// A file that cannot be opened and an empty file both give an empty array, so the tests compare
// against bytes that are not empty: a missing target then fails the check.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    // QIODevice::write returns the count written, or -1, so a short write makes the callback
    // return false and writeFile reports a failure.
    return !writeFile(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }).failed();
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // The mask strips the file type bits, leaving permissions plus setuid, setgid and sticky. A
    // failed stat gives 0, which matches none of the modes expected below.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the umask for its lifetime.
class UmaskScope {
public:
    // umask returns the mask it replaces, so a single call both sets the new one and saves the old
    // one for the destructor. The mask belongs to the whole process.
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

class FileWriterTest : public ::testing::Test {
protected:
    QStringList entries() const {
        // Hidden entries are listed too, so a temporary file whose name starts with a dot would
        // also show up as a leftover.
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QTemporaryDir temp_;
};

TEST_F(FileWriterTest, WhatCannotTakeAFileIsRefusedBeforeAnythingIsWritten) {
    ASSERT_TRUE(QDir(temp_.path()).mkdir("folder"));
    struct Case {
        QString target;
        SaveProblem problem;
        QString text;
    };
    const QString missing = temp_.filePath("missing");
    const QString folder = temp_.filePath("folder");
    const Case cases[] = {
        {QString(), SaveProblem::NoFileName, QStringLiteral("保存先のファイル名がありません")},
        {folder + '/', SaveProblem::NoFileName, QStringLiteral("保存先のファイル名がありません")},
        {missing + "/out.png", SaveProblem::MissingFolder,
         QStringLiteral("保存先のフォルダ %1 がありません").arg(missing)},
        {folder, SaveProblem::IsFolder,
         QStringLiteral("%1 はフォルダのため、その名前では保存できません").arg(folder)},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The callback would report success if it ran, so a refusal can only come from the checks
        // writeFile makes on the target beforehand.
        const FileWriteProblem refused = writeFile(c.target, [&asked](QIODevice&) { return asked = true; });
        EXPECT_EQ(refused.problem, c.problem) << c.target.toStdString();
        EXPECT_EQ(refused.text(), c.text);
        EXPECT_FALSE(asked) << "nothing is made for " << c.target.toStdString();
        const Result result = refused.asResult(30018);
        EXPECT_EQ(result.messageId(), 30018);
        EXPECT_EQ(result.detail(), c.text + '\n');
    }
    // The parent named "missing" was not created along the way either.
    EXPECT_EQ(entries(), QStringList{"folder"});
}

TEST_F(FileWriterTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBesideIt) {
    const QString target = temp_.filePath("report.png");
    ASSERT_TRUE(writeBytes(target, "the old picture"));
    // Part of the content goes out before the failure, so the old file survives only if the target
    // is left untouched until the callback succeeds. errno is set last because the write before it
    // may change it; ENOSPC is what turns the failure into DiskFull.
    const FileWriteProblem full = writeFile(target, [](QIODevice& out) {
        out.write("half of the new");
        errno = ENOSPC;
        return false;
    });
    EXPECT_EQ(full.problem, SaveProblem::DiskFull);
    EXPECT_EQ(full.text(), QStringLiteral("ディスクに空きがないため %1 を保存できません").arg(target));
    EXPECT_EQ(bytesOf(target), QByteArray("the old picture"));
    EXPECT_EQ(entries(), QStringList{"report.png"});

    // Content that could not be made, for no reason of the file system's.
    const FileWriteProblem unmade = writeFile(target, [](QIODevice&) { return false; });
    // The ENOSPC of the previous call must not carry over, or this would be reported as a full
    // disk.
    EXPECT_EQ(unmade.problem, SaveProblem::CannotWrite);
    EXPECT_EQ(unmade.path, target);
    EXPECT_EQ(bytesOf(target), QByteArray("the old picture"));
    EXPECT_EQ(entries(), QStringList{"report.png"});
}

TEST_F(FileWriterTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    // Each expected mode is 0666 without the bits of the mask: 0666 & ~022 = 0644, 0666 & ~077 =
    // 0600, 0666 & ~002 = 0664.
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
        const UmaskScope scope(mask);
        // The mask is put into the name in decimal (022 gives "new18"), so each round creates a
        // new file instead of replacing the last one.
        const QString target = temp_.filePath(QStringLiteral("new%1").arg(mask));
        ASSERT_TRUE(writeBytes(target, "new"));
        EXPECT_EQ(modeOf(target), mode) << std::oct << mask;
    }
    const QString kept = temp_.filePath("kept");
    ASSERT_TRUE(writeBytes(kept, "old"));
    // 0640 differs from the 0600 that a new file would get under the mask 077 set next, so the
    // last check tells a kept mode from a fresh one.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    const UmaskScope scope(077);
    ASSERT_TRUE(writeBytes(kept, "new"));
    EXPECT_EQ(bytesOf(kept), QByteArray("new"));
    EXPECT_EQ(modeOf(kept), mode_t(0640));
}

TEST_F(FileWriterTest, PlacingAFileCopiesItWholeAndKeepsTheSource) {
    const QString source = temp_.filePath("made.xlsx");
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7));
    ASSERT_TRUE(writeBytes(source, bytes));
    const QString target = temp_.filePath("list.xlsx");
    ASSERT_TRUE(writeBytes(target, "old"));
    ASSERT_FALSE(placeFile(source, target).failed());
    EXPECT_EQ(bytesOf(target), bytes);
    EXPECT_EQ(bytesOf(source), bytes);

    const FileWriteProblem gone = placeFile(temp_.filePath("gone.xlsx"), target);
    EXPECT_EQ(gone.problem, SaveProblem::CannotWrite);
    // The problem names the target, although it is the source that does not exist.
    EXPECT_EQ(gone.path, target);
    EXPECT_EQ(bytesOf(target), bytes);
    EXPECT_EQ(entries(), QStringList({"list.xlsx", "made.xlsx"}));
}

} // namespace
} // namespace wl
