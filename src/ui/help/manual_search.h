#pragma once
// Finding words in the manual: inside one of its paragraphs, headings or table cells at a time
// (install/manual_index.h), spaces and line breaks left out of both the text and the words looked
// for, letters matching in either case.
#include "install/manual_index.h"

#include <QList>
#include <QString>

namespace wl::ui {

struct ManualMatch {
    int unit = 0;
    int page = 0;
    int offset = 0; // in the unit's searchable text
    int length = 0;

    bool operator==(const ManualMatch&) const = default;
};

// Every place of words in the manual, in order; none for words that are only spaces.
QList<ManualMatch> findInManual(const ManualIndex& index, const QString& words);

// The match with some characters of its unit on each side, for telling the user where it is.
QString matchContext(const ManualIndex& index, const ManualMatch& match, int around = 12);

// Index of the match to show after current (-1: none shown yet) going forwards or backwards; the
// search wraps round at either end. -1 when there are no matches.
int stepMatch(int current, int count, bool forwards);

} // namespace wl::ui
