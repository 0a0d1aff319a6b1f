/*
 * Compares what two paths resolve to through stat, which follows links; a path that stat cannot
 * examine matches nothing, even itself.
 */
#include "model/same_file.h"

#include <QFile>
#include <sys/stat.h>

namespace wl {

bool isSameFile(const QString& a, const QString& b) {
    struct stat aInfo {};
    struct stat bInfo {};
    return ::stat(QFile::encodeName(a).constData(), &aInfo) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &bInfo) == 0 && aInfo.st_dev == bInfo.st_dev &&
           aInfo.st_ino == bInfo.st_ino;
}

} // namespace wl
