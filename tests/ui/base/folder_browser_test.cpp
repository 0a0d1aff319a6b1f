// The folder browser as a person uses it: its title and instruction, the chosen folder's full path
// shown as the selection moves (by click and by keyboard), OK and Cancel.
#include "ui/base/folder_browser.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

class FolderBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("b")));
    }

    // The row of a folder once the browser's model has read its parent (it reads in the background).
    QModelIndex rowOf(FolderBrowser& browser, const QString& path) {
        auto* model = static_cast<QFileSystemModel*>(browser.tree()->model());
        const QModelIndex parent = model->index(QFileInfo(path).path());
        browser.tree()->expand(parent);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == 2; }));
        return model->index(path);
    }

    QTemporaryDir root;
};

TEST_F(FolderBrowserTest, ShowsTheChosenFoldersPathAsTheSelectionMoves) {
    const QString a = root.filePath(QStringLiteral("a"));
    const QString b = root.filePath(QStringLiteral("b"));
    FolderBrowser browser(QStringLiteral("フォルダの指定"), QStringLiteral("フォルダを指定してください"), a);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("フォルダの指定"));
    EXPECT_EQ(browser.instruction()->text(), QStringLiteral("フォルダを指定してください"));
    EXPECT_EQ(browser.status()->text(), QDir::toNativeSeparators(a)) << "the start folder is preselected";

    const QModelIndex rowB = rowOf(browser, b);
    browser.tree()->scrollTo(rowB);
    QTest::mouseClick(browser.tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      browser.tree()->visualRect(rowB).center());
    EXPECT_EQ(browser.status()->text(), QDir::toNativeSeparators(b));
    QTest::keyClick(browser.tree(), Qt::Key_Up);
    EXPECT_EQ(browser.status()->text(), QDir::toNativeSeparators(a)) << "the keyboard moves it too";

    QTest::mouseClick(browser.okButton(), Qt::LeftButton);
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(browser.chosenFolder(), QDir::toNativeSeparators(a));
}

TEST_F(FolderBrowserTest, EscapeCancels) {
    FolderBrowser browser(QStringLiteral("t"), QStringLiteral("i"), root.path());
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    QTest::keyClick(&browser, Qt::Key_Escape);
    EXPECT_EQ(browser.result(), QDialog::Rejected);
}

} // namespace
} // namespace wl::ui
