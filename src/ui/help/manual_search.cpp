/*
 * Searches each unit's text separately, so a match cannot span two units. Offsets count in that
 * searchable text, and matchContext cuts its excerpt from it, adding an ellipsis where text was
 * left out.
 */
#include "ui/help/manual_search.h"

#include <algorithm>

namespace wl::ui {

QList<ManualMatch> findInManual(const ManualIndex& index, const QString& words) {
    const QString needle = searchableText(words);
    QList<ManualMatch> matches;
    if (needle.isEmpty())
        return matches;
    for (int unit = 0; unit < index.size(); ++unit) {
        const ManualUnit& searched = index[unit];
        // Resumes after the whole hit, so matches do not overlap: "aa" in "aaaa" is found at 0 and
        // 2, not at 1.
        for (qsizetype at = searched.text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
             at = searched.text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
            matches.append({unit, searched.pageAt(static_cast<int>(at)), static_cast<int>(at),
                            static_cast<int>(needle.size())});
    }
    return matches;
}

QString matchContext(const ManualIndex& index, const ManualMatch& match, int around) {
    const QString text = index.value(match.unit).text;
    const int from = std::max(0, match.offset - around);
    const int to = std::min(static_cast<int>(text.size()), match.offset + match.length + around);
    QString context = text.mid(from, to - from);
    if (from > 0)
        context.prepend(QChar(0x2026));
    if (to < text.size())
        context.append(QChar(0x2026));
    return context;
}

int stepMatch(int current, int count, bool forwards) {
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return forwards ? 0 : count - 1;
    // Adding count first keeps the remainder non-negative: backwards from 0 of 5 gives (0 + 4) % 5
    // = 4.
    return forwards ? (current + 1) % count : (current + count - 1) % count;
}

} // namespace wl::ui
