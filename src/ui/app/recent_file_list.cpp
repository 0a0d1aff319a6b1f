/*
 * Holds the list in memory and mirrors it to numbered settings keys, where position 0 is the
 * newest entry. Call load before the first add, because add rewrites all the keys from memory.
 */
#include "ui/app/recent_file_list.h"

#include "settings/settings_store.h"

#include <QFileInfo>

namespace wl::ui {

namespace {
const QString kSection = QString::fromLatin1(wl::settings::kRecentFileSection);
QString keyOf(int index) {
    return wl::settings::recentFileKey(index + 1);
}
} // namespace

void RecentFileList::load() {
    paths_.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = wl::settings::readText(kSection, keyOf(i), QString());
        // Blank slots and repeats are skipped, so the entries after them move up.
        if (!path.isEmpty() && !paths_.contains(path))
            paths_.append(path);
    }
}

void RecentFileList::add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(full);
    paths_.prepend(full);
    while (paths_.size() > kMaxEntries)
        paths_.removeLast();
    save();
}

// Slots past the end are written as empty text, which overwrites entries left from a longer list.
void RecentFileList::save() const {
    for (int i = 0; i < kMaxEntries; ++i)
        wl::settings::writeText(kSection, keyOf(i), i < paths_.size() ? paths_.at(i) : QString());
}

} // namespace wl::ui
