#pragma once
// Where each paragraph, heading and table cell of the manual was printed, so that a search finds
// words inside one of them and never a match made of the end of one cell and the start of the next
// (the text a PDF page gives back runs cells and wrapped lines together alike). Written beside the
// manual when it is typeset; the help window reads it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace wl {

// Text as it is searched: spaces and line breaks left out (a printed line breaks wherever the page
// did, also inside a word), compatibility forms folded (full-width letters as ASCII ones).
QString searchableText(const QString& text);

// A piece of a unit that was printed on page (from 0), starting at from in the unit's text.
struct ManualPiece {
    int page = 0;
    int from = 0;
    bool operator==(const ManualPiece&) const = default;
};

// One paragraph, heading or cell: its searchable text and the pages it was printed on (several
// when a page break fell inside it), in order.
struct ManualUnit {
    QString text;
    QList<ManualPiece> pieces;
    bool operator==(const ManualUnit&) const = default;

    // The page of the character at offset.
    int pageAt(int offset) const;
};

using ManualIndex = QList<ManualUnit>;

// The index of a manual whose units (in the order they were printed) came out as pageTexts: each
// unit is looked for in the pages' searchable text from where the one before it ended, whole on
// one page or split between two. Units not found there (listed in unplaced) stay on the page the
// search had reached, so that they can still be found.
ManualIndex placeManualUnits(const QStringList& unitTexts, const QStringList& pageTexts,
                             QStringList* unplaced = nullptr);

// The index with one unit per page: for a manual without an index file.
ManualIndex pageManualIndex(const QStringList& pageTexts);

// One line per unit: its pieces as "page:from" separated by commas, a tab, its text.
QByteArray writeManualIndex(const ManualIndex& index);
// Lines that cannot be read are left out.
ManualIndex readManualIndex(const QByteArray& bytes);

// The index file of the manual at manualPath: beside it, ".index" for ".pdf".
QString manualIndexPath(const QString& manualPath);

} // namespace wl
