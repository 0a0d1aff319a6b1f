#include "list/list_export.h"

#include "model/working_folder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace wl {
namespace {

// Enough tries for every export one person can make in one second.
constexpr int kMaxNameTries = 1000;

} // namespace

QString reserveExportFile(const QString& folder, const QDateTime& at) {
    const QString stem = stringText(strings::kListTitle) + at.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const QString name = n == 1 ? stem : QStringLiteral("%1_%2").arg(stem).arg(n);
        QFile file(dir.filePath(name + QStringLiteral(".xlsx")));
        // Creating it is what reserves the name: two exports never pick the same one.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        if (file.error() != QFileDevice::OpenError || !file.exists())
            return {};
    }
    return {};
}

Result saveListWorkbook(const ListTable& list, const QString& path) {
    QString working;
    if (Result found = getWorkingFolder(working); !found)
        return found;
    const QString failedDetail = QDir::toNativeSeparators(path) + QLatin1Char('\n');
    // Written beside the target, so that the rename that puts it in place stays on one file system.
    QTemporaryFile beside(path + QStringLiteral(".XXXXXX"));
    if (!beside.open())
        return Result::failure(msg::kExportWriteFailed, failedDetail);
    beside.close();
    if (!writeListWorkbook(list, beside.fileName(), working))
        return Result::failure(msg::kExportWriteFailed, failedDetail);
    if (std::rename(QFile::encodeName(beside.fileName()).constData(), QFile::encodeName(path).constData()) !=
        0)
        return Result::failure(msg::kExportWriteFailed, failedDetail);
    beside.setAutoRemove(false); // it is the target now
    return Result::success();
}

Result exportListToWorkingFolder(const ListTable& list, QString& path, const ExportProgress& progress) {
    path.clear();
    QString folder;
    if (Result found = getWorkingFolder(folder); !found)
        return found;
    const QString reserved = reserveExportFile(folder, QDateTime::currentDateTime());
    if (reserved.isEmpty())
        return Result::failure(msg::kExportWriteFailed, QDir::toNativeSeparators(folder) + QLatin1Char('\n'));
    if (Result written = writeListWorkbook(list, reserved, folder, progress); !written)
        return written;
    path = reserved;
    return Result::success();
}

} // namespace wl
