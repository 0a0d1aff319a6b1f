// Where the file choosers start: beside the document in use, else where the last file was chosen,
// else at home; never in the process's working folder.
#include "ui/base/chooser_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

TEST(ChooserFolder, StartsBesideTheDocumentElseWhereTheLastFileWasChosenElseAtHome) {
    QTemporaryDir documents;
    QTemporaryDir chosen;
    ASSERT_TRUE(QDir(documents.path()).mkdir(QStringLiteral("trip")));
    const QString document = documents.filePath(QStringLiteral("trip/a.wlm"));

    rememberChosenFile(QString()); // a cancelled chooser changes nothing
    const QString before = chooserStartFolder(QString());
    EXPECT_NE(before, QDir::currentPath());

    rememberChosenFile(chosen.filePath(QStringLiteral("b.txa")));
    EXPECT_EQ(chooserStartFolder(QString()), chosen.path());
    EXPECT_EQ(chooserStartFolder(document), documents.filePath(QStringLiteral("trip")));
    // A document whose folder is gone, and a last folder that is gone, fall back in turn.
    EXPECT_EQ(chooserStartFolder(QStringLiteral("/nowhere/at/all/c.wlm")), chosen.path());
    const QString gone = chosen.path();
    chosen.remove();
    EXPECT_EQ(chooserStartFolder(QString()), QDir::homePath()) << gone.toStdString();
}

} // namespace
} // namespace wl::ui
