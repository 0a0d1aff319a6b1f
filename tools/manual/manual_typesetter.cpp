#include "manual_typesetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace wl::manual {
namespace {

constexpr double kBodyPointSize = 10.5;
constexpr int kResolution = 300;
const QColor kHeadingColour(0x1f, 0x4e, 0x79);
const QColor kTableLine(0x9a, 0xa8, 0xb4);
const QColor kTableHeaderFill(0xe4, 0xec, 0xf4);

QFont bodyFont() {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Meiryo UI")});
    font.setPointSizeF(kBodyPointSize);
    return font;
}

// Headings in the manual's colour with room above them; each chapter starts a page.
void styleHeadings(QTextDocument& document) {
    bool firstChapter = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(level == 1 ? 0.0 : 14.0);
        format.setBottomMargin(6.0);
        if (level == 1 && !firstChapter)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (level == 1)
            firstChapter = false;
        cursor.setBlockFormat(format);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat chars;
        chars.setForeground(kHeadingColour);
        cursor.mergeCharFormat(chars);
    }
}

// Tables across the page with thin lines, some room in the cells and a shaded header row.
void styleTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorder(1.0);
        format.setBorderBrush(kTableLine);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(4);
        format.setHeaderRowCount(1);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(kTableHeaderFill);
            cell.setFormat(header);
        }
    }
}

// The width a figure may take: the text's width on the page in the document's units.
constexpr double kFigureWidth = 620.0;

// Figures read from the folder, each at most the text's width; those not there are taken out.
void placeFigures(QTextDocument& document, const QString& figuresFolder) {
    const QDir folder(figuresFolder);
    QList<QTextCursor> missing;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QString name = QFileInfo(image.name()).fileName();
            const QImage picture(folder.filePath(name));
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            if (figuresFolder.isEmpty() || picture.isNull()) {
                missing << cursor;
                continue;
            }
            const QUrl url(QStringLiteral("figure:%1").arg(name));
            document.addResource(QTextDocument::ImageResource, url, picture);
            image.setName(url.toString());
            const double width = std::min(kFigureWidth, double(picture.width()) * 0.6);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            cursor.setCharFormat(image);
        }
    }
    for (QTextCursor& cursor : missing)
        cursor.removeSelectedText();
}

} // namespace

QString joinChapters(const QStringList& chapterTexts, const QString& version) {
    QString markdown = chapterTexts.join(QStringLiteral("\n\n"));
    markdown.replace(QStringLiteral("@VERSION@"), version);
    return markdown;
}

bool typesetManual(const QString& markdown, const QString& path, const QString& figuresFolder, QString* why) {
    QTextDocument document;
    document.setDefaultFont(bodyFont());
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    placeFigures(document, figuresFolder);
    styleHeadings(document);
    styleTables(document);

    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("ウェイルーム 取扱説明書"));
    writer.setCreator(QStringLiteral("Wayloom"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
    document.print(&writer);
    if (!QFile::exists(path) || QFile(path).size() == 0) {
        if (why)
            *why = QStringLiteral("nothing was written to %1").arg(path);
        return false;
    }
    return true;
}

} // namespace wl::manual
