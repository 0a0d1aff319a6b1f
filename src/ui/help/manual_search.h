#pragma once
// Finding words in the manual's pages. The text a PDF page gives back breaks its lines wherever the
// page did, so spaces and line breaks are left out of both the page and the words looked for, and
// letters match in either case.
#include <QList>
#include <QString>
#include <QStringList>

namespace wl::ui {

struct ManualMatch {
    int page = 0;
    int offset = 0; // in the page's text without spaces and line breaks
    int length = 0;

    bool operator==(const ManualMatch&) const = default;
};

// The page's text as it is searched.
QString searchableText(const QString& pageText);

// Every place of words in the pages, in page order; none for words that are only spaces.
QList<ManualMatch> findInPages(const QStringList& pageTexts, const QString& words);

// The match with some characters on each side, for telling the user where it is.
QString matchContext(const QString& pageText, const ManualMatch& match, int around = 12);

// Index of the match to show after current (-1: none shown yet) going forwards or backwards; the
// search wraps round at either end. -1 when there are no matches.
int stepMatch(int current, int count, bool forwards);

} // namespace wl::ui
