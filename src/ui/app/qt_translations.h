#pragma once
// Japanese texts for Qt's own dialogs (file, colour and message boxes).
class QCoreApplication;
class QTranslator;

namespace wl::ui {

// Loads qtbase_ja from Qt's translation folder and installs it; nullptr when it is not installed (the
// standard dialogs then keep their built-in texts). The translator belongs to app.
QTranslator* installQtTranslations(QCoreApplication* app);

} // namespace wl::ui
