#pragma once
// Where the file choosers start: the folder of the document in use, else the folder of the file last
// chosen in this run, else the user's home folder. Never the process's working folder, which means
// nothing to someone who started the program from the desktop.
#include <QString>

namespace wl::ui {

QString chooserStartFolder(const QString& currentDocument);
// A file the user chose (to open or to save): later choosers start in its folder.
void rememberChosenFile(const QString& path);

} // namespace wl::ui
