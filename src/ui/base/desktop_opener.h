#pragma once
// Hands a file or a folder to the desktop's own opener and tells, once it is known, whether anything
// opened it. The opener program (xdg-open) may start the application and end at once, end with an
// error when no program handles the file, or stay until the application is closed: an opener still
// running after a while is taken as having opened the file. Nothing here waits in the event loop's place.
#include <QString>
#include <functional>

class QObject;

namespace wl::ui {

struct DesktopOpenerSettings {
    QString program = QStringLiteral("xdg-open");
    int settleMs = 10000; // an opener still running this long has started the application
};

// done(opened) is called once, from the event loop, while context lives.
void openWithDesktopProgram(const QString& localPath, QObject* context,
                            std::function<void(bool opened)> done);

// Test seam: the program run and how long it is waited for; returns the previous settings.
DesktopOpenerSettings setDesktopOpenerSettings(const DesktopOpenerSettings& settings);

} // namespace wl::ui
