// wayloom-cli export: the bundled sample's list as a workbook, read back by openpyxl and compared
// with what `wayloom-cli list` prints for the same styles; replacing, failures and arguments.
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/workbook_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// Every test runs the built command as a separate process and works in its own temp folder. The
// comparison needs three things outside this code: the command itself, the bundled sample and a
// working workbook reader. If one is absent the tests are skipped, not failed.
class CliExport : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        sample_ = test::bundledSample();
        if (sample_.isEmpty())
            GTEST_SKIP() << "the bundled sample is not built";
        QString why;
        if (!test::workbookReaderAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        // This folder is handed to runCli on every run. It sits beside the workbooks, so the name
        // patterns listed further down look at the output folder itself.
        QDir().mkpath(temp_.filePath("tmp"));
    }

    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }

    QTemporaryDir temp_;
    QString sample_;
};

// Both commands get the same list of style options, so a style that only one of them applied would
// show up as differing cells.
TEST_F(CliExport, WritesTheListAsTheListCommandPrintsIt) {
    const QStringList styles = {"--date-style",  "3", "--distance-style", "4", "--duration-style", "5",
                                "--speed-style", "2", "--article-length", "20"};
    const QString out = temp_.filePath("sample.xlsx");
    const CliRun exported = run(QStringList{"export", sample_, "-o", out} + styles);
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const CliRun listed = run(QStringList{"list", sample_} + styles);
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();

    QString why;
    const std::optional<test::WorkbookSeen> seen = test::readWorkbook(out, &why);
    ASSERT_TRUE(seen) << why.toStdString();
    // The printed text ends with a line break, so splitting leaves one extra piece at the end:
    // "a\nb\n" gives three pieces for two lines. Without removeLast the row counts would differ by
    // one.
    QStringList lines = QString::fromUtf8(listed.out).split('\n');
    lines.removeLast();
    ASSERT_EQ(seen->rowCount, lines.size());
    ASSERT_EQ(seen->columnCount, 11);
    for (int r = 0; r < lines.size(); ++r) {
        // The list command prints line breaks inside a cell as spaces; the sample's articles have none.
        EXPECT_EQ(seen->rowTexts(r), lines[r].split('\t').mid(0, 11)) << "line " << r;
    }
}

TEST_F(CliExport, ReplacesAnExistingWorkbookAndReportsAFolderItCannotWrite) {
    // The inner block closes the old file before the command starts, so its three bytes are on
    // disk and no handle is open on it.
    const QString out = temp_.filePath("list.xlsx");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(run({"export", sample_, "-o", out}).exitCode, 0);
    ASSERT_TRUE(test::readWorkbook(out));
    // The trailing * in the pattern would also match a leftover whose name starts with list.xlsx,
    // so one entry means nothing was left beside the result.
    EXPECT_EQ(QDir(temp_.path()).entryList({"list.xlsx*"}, QDir::Files), QStringList{"list.xlsx"});

    // The parent folder does not exist. That is a failure while writing, status 1, and not a usage
    // error, status 2.
    const CliRun nowhere = run({"export", sample_, "-o", temp_.filePath("missing/list.xlsx")});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(nowhere.err.contains(QStringLiteral("リストをファイルに出力できませんでした").toUtf8()))
        << nowhere.err.toStdString();
}

TEST_F(CliExport, WhatCannotBeReplacedIsKeptAndNoTemporaryFileIsLeft) {
    // A folder under the workbook's name: the finished workbook cannot be renamed over it, whoever
    // runs the command.
    const QString out = temp_.filePath("taken.xlsx");
    // The inner folder gives the blocking folder some content, so the later check can tell an
    // untouched folder from one that was removed and made again.
    ASSERT_TRUE(QDir().mkpath(out + "/inside"));
    const CliRun refused = run({"export", sample_, "-o", out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QDir::toNativeSeparators(out).toUtf8())) << refused.err.toStdString();
    EXPECT_TRUE(QFileInfo(out + "/inside").isDir());
    // AllEntries is needed here because the surviving entry is a folder, which the QDir::Files
    // filter of the previous test would leave out.
    EXPECT_EQ(QDir(temp_.path()).entryList({"taken.xlsx*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"taken.xlsx"});
}

TEST_F(CliExport, Arguments) {
    struct Case {
        QStringList arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"export", sample_}, 2, "-o OUT.xlsx is missing"},
        {{"export", sample_, "-o", temp_.filePath("list.csv")}, 2, "-o must name an .xlsx file"},
        {{"export", sample_, "-o", temp_.filePath("x.xlsx"), "--date-style", "two"},
         2,
         "--date-style needs a number"},
        {{"export", "-o", temp_.filePath("x.xlsx")}, 2, "FILE"},
        {{"export", temp_.filePath("absent.wlm"), "-o", temp_.filePath("x.xlsx")},
         1,
         "ファイルが見つかりません"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says).toUtf8())) << r.err.toStdString();
    }
    // Three of the cases name x.xlsx as their output, so this one check after the loop covers them
    // together.
    EXPECT_FALSE(QFile::exists(temp_.filePath("x.xlsx")));
    const CliRun help = run({"export", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("FILE -o OUT.xlsx")) << help.out.toStdString();
}

} // namespace
} // namespace wl
