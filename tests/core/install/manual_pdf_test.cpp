// The user manual the build typesets: a PDF with pages, the Japanese font carried inside it, and a
// text layer in which every chapter heading can be found (read with poppler's own tools, as any PDF
// reader would), found by the shipped-files helper.
#include "install/shipped_files.h"

#include "support/fixtures.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace wl {
namespace {

QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ManualPdf : public ::testing::Test {
protected:
    void SetUp() override {
        manual_ = test::bundledManual();
        if (manual_.isEmpty())
            GTEST_SKIP() << "the build made no Manual.pdf";
        for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (package poppler-utils)";
    }
    QString manual_;
};

TEST_F(ManualPdf, IsFoundBesideTheProgramAndHasPages) {
    EXPECT_EQ(findManual(test::binaryDir()), QFileInfo(manual_).absoluteFilePath());
    EXPECT_EQ(manualFileName(), QStringLiteral("Manual.pdf"));
    const QString info = runTool(QStringLiteral("pdfinfo"), {manual_});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    // One page for each of the eleven chapters at least.
    EXPECT_GE(pages.captured(1).toInt(), 11);
    EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
}

TEST_F(ManualPdf, CarriesItsJapaneseFont) {
    const QString fonts = runTool(QStringLiteral("pdffonts"), {manual_});
    ASSERT_FALSE(fonts.isEmpty());
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    bool japanese = false;
    for (const QString& line : lines) {
        // Columns: name type encoding emb sub uni object ID; every font is embedded with a Unicode map.
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << line.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << line.toStdString();
        EXPECT_EQ(columns[columns.size() - 3], "yes") << "no Unicode map: " << line.toStdString();
        japanese = japanese || line.contains(QStringLiteral("IPA"));
    }
    EXPECT_TRUE(japanese) << fonts.toStdString();
}

TEST_F(ManualPdf, TextLayerHoldsEveryChapterHeading) {
    const QString text =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), manual_, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    // Headings as they stand on their own lines; words of a heading may be split at most by spaces.
    // A page starts after a form feed.
    QString lines = QLatin1Char('\n') + text;
    lines.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    lines.remove(QLatin1Char(' '));
    for (const char* heading : {"ウェイルーム取扱説明書", "はじめに", "画面の構成", "再現する", "表示の設定",
                                "時系列リスト", "表計算ソフトへの出力", "ファイルの保存と連続再現",
                                "環境設定", "コマンドライン", "困ったときは", "バージョン情報"}) {
        EXPECT_TRUE(lines.contains(QLatin1Char('\n') + QString::fromUtf8(heading) + QLatin1Char('\n')))
            << "heading not found: " << heading;
    }
    EXPECT_TRUE(text.contains(QStringLiteral(WAYLOOM_VERSION))) << "the build's version is printed";
    EXPECT_TRUE(text.contains(QStringLiteral("wayloom-cli export")));
}

} // namespace
} // namespace wl
