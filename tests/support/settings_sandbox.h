#pragma once
// Test seam for the settings store: points the per-user settings at a fresh temporary folder for the
// lifetime of the object, then back at the configuration folder of the environment. The program's store
// is closed at each change, so it opens at the new place.
#include "settings/settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace wl::test {

class SettingsSandbox {
public:
    SettingsSandbox() {
        settings::reopen();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    ~SettingsSandbox() {
        settings::reopen();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    QString folder() const { return dir_.path(); }
    // The file the store writes into.
    QString storeFile() const { return dir_.filePath(QStringLiteral("Orvendal/Wayloom.conf")); }

private:
    QTemporaryDir dir_;
};

} // namespace wl::test
