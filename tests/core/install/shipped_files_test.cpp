/*
 * Checks where the program looks for the files shipped with it: first its own folder, then the
 * installed data folder. shippedFileFolders gives these two paths in search order, and the
 * parametrised test puts a file, a folder or nothing under the sample's name in each before asking
 * findShippedFile for the winner. The remaining tests cover the form of the paths and the lookup
 * of the manual, which follows the same folders.
 */
#include "install/shipped_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Entry { None, File, Folder };

// What the program's folder and the installed data folder hold under the sample's name, and where the
// sample must be found.
struct ShippedFileCase {
    const char* name;
    Entry besideProgram;
    Entry inDataFolder;
    int foundIn; // index into shippedFileFolders, -1 for nowhere
};

class ShippedFilesTest : public ::testing::TestWithParam<ShippedFileCase> {
protected:
    // Only the program's folder is made here; the data folder appears when place creates it.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
        program = root.filePath(QStringLiteral("bin"));
    }
    // The folder is made even for Entry::None, so that case means an existing folder without the
    // sample. Opening the file for writing is enough to create it, and it stays empty.
    static void place(const QString& folder, Entry entry) {
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("sample.txa"));
        if (entry == Entry::File) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else if (entry == Entry::Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
    }

    QTemporaryDir root;
    QString program;
};

TEST_P(ShippedFilesTest, TheFirstFolderHoldingTheFileAsARegularFileWins) {
    const ShippedFileCase& c = GetParam();
    const QStringList folders = wl::shippedFileFolders(program);
    ASSERT_EQ(folders.size(), 2);
    place(folders[0], c.besideProgram);
    place(folders[1], c.inDataFolder);
    const QString found = wl::findShippedFile(program, QStringLiteral("sample.txa"));
    // In FolderUnderTheNameIsSkipped the first folder holds a directory called sample.txa, so the
    // file in folder 1 must win; a mere test for existence would stop at folder 0.
    if (c.foundIn < 0)
        EXPECT_TRUE(found.isEmpty()) << found.toStdString();
    else
        EXPECT_EQ(found, QDir(folders[c.foundIn]).filePath(QStringLiteral("sample.txa")));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShippedFilesTest,
    ::testing::Values(ShippedFileCase{"BuildTree", Entry::File, Entry::None, 0},
                      ShippedFileCase{"InstalledTree", Entry::None, Entry::File, 1},
                      ShippedFileCase{"BesideTheProgramFirst", Entry::File, Entry::File, 0},
                      ShippedFileCase{"FolderUnderTheNameIsSkipped", Entry::Folder, Entry::File, 1},
                      ShippedFileCase{"Nowhere", Entry::None, Entry::Folder, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedFileFolders, TheDataFolderIsAWayloomFolderBesideTheProgramsFolderAsAPlainPath) {
    const QStringList folders = wl::shippedFileFolders(QStringLiteral("/opt/wl/bin/"));
    // The slash at the end of the argument is gone from the result.
    EXPECT_EQ(folders.value(0), QStringLiteral("/opt/wl/bin"));
    // A plain path ("share/wayloom" by default, never "bin/../"): messages and comparisons show it.
    EXPECT_TRUE(folders.value(1).startsWith(QStringLiteral("/opt/wl/"))) << folders.value(1).toStdString();
    EXPECT_TRUE(folders.value(1).endsWith(QStringLiteral("/wayloom"))) << folders.value(1).toStdString();
    EXPECT_FALSE(folders.value(1).contains(QStringLiteral(".."))) << folders.value(1).toStdString();
}

TEST(ShippedManual, IsFoundInTheInstalledDataFolderLikeTheSamples) {
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(program));
    // Nothing is there yet, not even the data folder, and the answer is an empty string.
    EXPECT_TRUE(wl::findManual(program).isEmpty());
    const QString data = wl::shippedFileFolders(program).value(1);
    ASSERT_TRUE(QDir().mkpath(data));
    QFile manual(QDir(data).filePath(QStringLiteral("Manual.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    EXPECT_EQ(wl::findManual(program), QFileInfo(manual).absoluteFilePath());
}

} // namespace
