#include "install/manual_index.h"

#include <QFileInfo>

namespace wl {
namespace {

struct Cursor {
    int page = 0;
    qsizetype at = 0;
};

// The unit's text at or after the cursor, whole on the cursor's page or a later one.
bool placeWhole(const QString& text, const QStringList& pages, Cursor& cursor, ManualUnit& unit) {
    for (int page = cursor.page; page < pages.size(); ++page) {
        const qsizetype found = pages[page].indexOf(text, page == cursor.page ? cursor.at : 0);
        if (found >= 0) {
            unit.pieces = {{page, 0}};
            cursor = {page, found + text.size()};
            return true;
        }
    }
    return false;
}

// The unit's text begun on the cursor's page and ended at the top of the next: its longest start
// found on the one and the rest at the start of the other (the next page's text before it holds at
// most its header).
bool placeSplit(const QString& text, const QStringList& pages, Cursor& cursor, ManualUnit& unit) {
    if (cursor.page + 1 >= pages.size())
        return false;
    const QString& here = pages[cursor.page];
    const QString& next = pages[cursor.page + 1];
    for (qsizetype split = text.size() - 1; split > 0; --split) {
        const qsizetype start = here.indexOf(QStringView(text).left(split), cursor.at);
        if (start < 0)
            continue;
        const QStringView rest = QStringView(text).mid(split);
        if (next.startsWith(rest)) {
            unit.pieces = {{cursor.page, 0}, {cursor.page + 1, static_cast<int>(split)}};
            cursor = {cursor.page + 1, rest.size()};
            return true;
        }
    }
    return false;
}

} // namespace

QString searchableText(const QString& text) {
    // Compatibility forms folded (full-width letters, the full-width tilde the page may give back as
    // a wave dash), so that what is typed finds what was printed either way.
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    QString searchable;
    searchable.reserve(folded.size());
    for (const QChar c : folded)
        if (c == QChar(0x301C))
            searchable.append(QLatin1Char('~'));
        else if (!c.isSpace())
            searchable.append(c);
    return searchable;
}

int ManualUnit::pageAt(int offset) const {
    int page = pieces.isEmpty() ? 0 : pieces.first().page;
    for (const ManualPiece& piece : pieces)
        if (piece.from <= offset)
            page = piece.page;
    return page;
}

ManualIndex placeManualUnits(const QStringList& unitTexts, const QStringList& pageTexts,
                             QStringList* unplaced) {
    QStringList pages;
    for (const QString& page : pageTexts)
        pages << searchableText(page);
    ManualIndex index;
    Cursor cursor;
    QStringList missed;
    for (const QString& unitText : unitTexts) {
        ManualUnit unit;
        unit.text = searchableText(unitText);
        if (unit.text.isEmpty())
            continue;
        if (!placeWhole(unit.text, pages, cursor, unit) && !placeSplit(unit.text, pages, cursor, unit)) {
            unit.pieces = {{cursor.page, 0}};
            missed << unit.text;
        }
        index.append(unit);
    }
    if (unplaced)
        *unplaced = missed;
    return index;
}

ManualIndex pageManualIndex(const QStringList& pageTexts) {
    ManualIndex index;
    for (int page = 0; page < pageTexts.size(); ++page)
        index.append({searchableText(pageTexts[page]), {{page, 0}}});
    return index;
}

QByteArray writeManualIndex(const ManualIndex& index) {
    QByteArray bytes;
    for (const ManualUnit& unit : index) {
        QStringList pieces;
        for (const ManualPiece& piece : unit.pieces)
            pieces << QStringLiteral("%1:%2").arg(piece.page).arg(piece.from);
        bytes += (pieces.join(QLatin1Char(',')) + QLatin1Char('\t') + unit.text).toUtf8() + '\n';
    }
    return bytes;
}

ManualIndex readManualIndex(const QByteArray& bytes) {
    ManualIndex index;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        ManualUnit unit;
        unit.text = QString::fromUtf8(line.mid(tab + 1));
        bool ok = !unit.text.isEmpty();
        for (const QByteArray& piece : line.left(tab).split(',')) {
            const QList<QByteArray> parts = piece.split(':');
            bool pageOk = false, fromOk = false;
            const ManualPiece read{parts.size() == 2 ? parts[0].toInt(&pageOk) : -1,
                                   parts.size() == 2 ? parts[1].toInt(&fromOk) : -1};
            ok = ok && pageOk && fromOk && read.page >= 0 && read.from >= 0;
            unit.pieces.append(read);
        }
        if (ok)
            index.append(unit);
    }
    return index;
}

QString manualIndexPath(const QString& manualPath) {
    const QFileInfo manual(manualPath);
    return manual.path() + QLatin1Char('/') + manual.completeBaseName() + QStringLiteral(".index");
}

} // namespace wl
