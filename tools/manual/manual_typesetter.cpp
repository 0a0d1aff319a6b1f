#include "manual_typesetter.h"

#include "install/manual_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace wl::manual {
namespace {

constexpr double kBodyPointSize = 10.5;
constexpr int kResolution = 300;
const QColor kHeadingColour(0x1f, 0x4e, 0x79);
const QColor kTableLine(0x9a, 0xa8, 0xb4);
const QColor kTableHeaderFill(0xe4, 0xec, 0xf4);

QFont bodyFont() {
    QFont font;
    // The families are tried in this order, so the text depends on which of them the building
    // machine has.
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Meiryo UI")});
    font.setPointSizeF(kBodyPointSize);
    return font;
}

// Headings in the manual's colour with room above them; each chapter starts a page.
void styleHeadings(QTextDocument& document) {
    // The first level-1 heading gets no page break, which would otherwise leave an empty page in
    // front of it.
    bool firstChapter = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Level 0 is any block that is not a heading.
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCursor cursor(block);
        // setBlockFormat replaces the whole format, so the change starts from a copy; a fresh one
        // would lose the heading level.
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
        // Merging sets only the colour and keeps the size and weight that the Markdown import gave
        // the heading.
        cursor.mergeCharFormat(chars);
    }
}

// Tables across the page with thin lines, some room in the cells and a shaded header row.
void styleTables(QTextDocument& document) {
    // childFrames gives direct children only, so a table nested in another frame is not styled.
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
        // A header row is repeated at the top of each page the table continues on.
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

// The line of the chapters where the table of contents goes.
const QString kContentsMarker = QStringLiteral("@CONTENTS@");
// What a page number reads before the pages are known: as wide as the numbers that replace it.
const QString kUnknownPage = QStringLiteral("000");

struct ContentsEntry {
    int level;
    QString title;
    int page = 0;
};

// The chapters and their sections after the marker, in order.
QList<ContentsEntry> contentsOf(const QString& markdown) {
    QList<ContentsEntry> entries;
    const qsizetype from = markdown.indexOf(kContentsMarker);
    if (from < 0)
        return entries;
    // Headings of the first chapter (the title page, which holds the table) are not listed.
    const qsizetype next = markdown.indexOf(QStringLiteral("\n# "), from);
    if (next < 0)
        return entries;
    const QStringList lines = markdown.mid(next + 1).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("# ")))
            entries.append({1, line.mid(2).trimmed()});
        else if (line.startsWith(QStringLiteral("## ")))
            entries.append({2, line.mid(3).trimmed()});
    }
    return entries;
}

// The table of contents as Markdown: chapters in bold, their sections under them, page numbers right.
QString contentsTable(const QList<ContentsEntry>& entries) {
    QString table = QStringLiteral("| 目次 | ページ |\n|---|--:|\n");
    for (const ContentsEntry& entry : entries) {
        const QString page = entry.page > 0 ? QString::number(entry.page) : kUnknownPage;
        table += entry.level == 1 ? QStringLiteral("| **%1** | **%2** |\n").arg(entry.title, page)
                                  : QStringLiteral("| 　%1 | %2 |\n").arg(entry.title, page);
    }
    return table;
}

QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Where each entry was printed: the first page at or after the one before that holds its title,
// looking only past the table itself (whose last page is the first to name the last entry).
bool findPages(const QString& pdf, QList<ContentsEntry>& entries) {
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None || entries.isEmpty())
        return false;
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << withoutSpaces(document.getAllText(page).text());
    const QString last = withoutSpaces(entries.last().title);
    int from = 0;
    while (from < pages.size() && !pages[from].contains(last))
        ++from;
    ++from;
    for (ContentsEntry& entry : entries) {
        const QString title = withoutSpaces(entry.title);
        int page = from;
        while (page < pages.size() && !pages[page].contains(title))
            ++page;
        if (page >= pages.size())
            return false;
        entry.page = page + 1;
        from = page;
    }
    return true;
}

// The text of every paragraph, heading and table cell, in the order they are printed.
QStringList unitTexts(const QTextDocument& document) {
    QStringList units;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        units << block.text().remove(QChar::ObjectReplacementCharacter);
    return units;
}

bool printDocument(const QString& markdown, const QString& path, const QString& figuresFolder, QString* why,
                   QStringList* units = nullptr) {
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
    if (units)
        *units = unitTexts(document);
    return true;
}

// The search index beside the manual: where each of its units was printed.
bool writeIndex(const QString& path, const QStringList& units, QString* why) {
    QPdfDocument printed;
    QStringList pages;
    if (printed.load(path) == QPdfDocument::Error::None)
        for (int page = 0; page < printed.pageCount(); ++page)
            pages << printed.getAllText(page).text();
    QStringList unplaced;
    const ManualIndex index = placeManualUnits(units, pages, &unplaced);
    for (const QString& unit : unplaced)
        std::fprintf(stderr, "not found in %s (searched on the page before): %s\n", qPrintable(path),
                     qPrintable(unit.left(40)));
    QFile file(manualIndexPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(writeManualIndex(index)) < 0) {
        if (why)
            *why = QStringLiteral("the search index %1 cannot be written").arg(file.fileName());
        return false;
    }
    return true;
}

} // namespace

QString joinChapters(const QStringList& chapterTexts, const QString& version) {
    // The blank line ends the last paragraph of a chapter, so the next chapter's first line cannot
    // run into it, even when a file has no final newline.
    QString markdown = chapterTexts.join(QStringLiteral("\n\n"));
    markdown.replace(QStringLiteral("@VERSION@"), version);
    return markdown;
}

bool typesetManual(const QString& markdown, const QString& path, const QString& figuresFolder, QString* why) {
    QList<ContentsEntry> entries = contentsOf(markdown);
    QStringList units;
    if (entries.isEmpty())
        return printDocument(markdown, path, figuresFolder, why, &units) && writeIndex(path, units, why);
    // Printed once with unknown pages to learn where each heading falls, then with the numbers: the
    // numbers are as wide as what they replace, so nothing moves.
    QString first = markdown;
    first.replace(kContentsMarker, contentsTable(entries));
    if (!printDocument(first, path, figuresFolder, why))
        return false;
    if (!findPages(path, entries)) {
        if (why)
            *why = QStringLiteral("the pages of the table of contents were not found in %1").arg(path);
        return false;
    }
    QString numbered = markdown;
    numbered.replace(kContentsMarker, contentsTable(entries));
    return printDocument(numbered, path, figuresFolder, why, &units) && writeIndex(path, units, why);
}

} // namespace wl::manual
