#pragma once
// The recently used replay documents, newest first, at most seven, kept in the settings store under
// "Recent File List" as File1 to File7. Written at every change so that a crash loses nothing.
#include "settings/settings_keys.h"

#include <QStringList>

namespace wl::ui {

class RecentFileList {
public:
    static constexpr int kMaxEntries = wl::settings::kRecentFileCount;

    // Reads the list from the settings store.
    void load();
    // Puts path first (removing an older entry of the same file) and writes the list.
    void add(const QString& path);
    const QStringList& paths() const { return paths_; }

private:
    void save() const;
    QStringList paths_;
};

} // namespace wl::ui
