#include "install/shipped_files.h"

#include "text/string_table.h"

#include <QDir>
#include <QFileInfo>

namespace wl {

QStringList shippedFileFolders(const QString& programFolder) {
    const QDir program(programFolder);
    // The data folder relative to the executables comes from the install layout the build was
    // configured with.
    return {QDir::cleanPath(program.absolutePath()),
            QDir::cleanPath(program.absoluteFilePath(QStringLiteral(WAYLOOM_DATA_FROM_BIN)))};
}

QString findShippedFile(const QString& programFolder, const QString& name) {
    for (const QString& folder : shippedFileFolders(programFolder)) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

QString manualFileName() {
    return stringText(strings::kManualBaseName) + QStringLiteral(".pdf");
}

QString findManual(const QString& programFolder) {
    return findShippedFile(programFolder, manualFileName());
}

} // namespace wl
