#pragma once
// Where the files shipped with the program (the samples and the manual) are found. The executable is the
// anchor: in a build tree they lie beside it, in an installed tree in the program's data folder under share/.
#include <QString>
#include <QStringList>

namespace wl {

// The folders that may hold shipped files, in the order they are searched: the program's own folder,
// then the installed data folder (programFolder/../share/wayloom for the usual layout).
QStringList shippedFileFolders(const QString& programFolder);

// The shipped file name (e.g. "sample.txa") in the first folder that holds it as a regular file, as a
// clean absolute path; empty when no folder has it.
QString findShippedFile(const QString& programFolder, const QString& name);

// The user manual's file name, "Manual.pdf" (its base name is a text of the string table).
QString manualFileName();
// The user manual among the shipped files; empty when it is not there.
QString findManual(const QString& programFolder);

} // namespace wl
