#include "list/list_export.h"

#include "model/file_writer.h"
#include "model/operation_folder.h"
#include "model/working_folder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <cerrno>

namespace wl {
namespace {

// Enough tries for every export one person can make in one second.
constexpr int kMaxNameTries = 1000;

// The library writes its file itself, by name: into a folder of this operation only, as privateFile.
// A failure names userName, the workbook the user asked for: the private name means nothing to them.
Result makePrivateWorkbook(const ListTable& list, OperationFolder& folder, const QString& userName,
                           const ExportProgress& progress, QString& privateFile) {
    if (Result made = folder.create(); !made)
        return made;
    privateFile = folder.path() + QStringLiteral("list.xlsx");
    if (const FileWriteProblem written = makeListWorkbook(list, privateFile, folder.path(), progress);
        written.failed())
        return FileWriteProblem{written.problem, userName}.asResult(msg::kExportWriteFailed);
    return Result::success();
}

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

Result saveListWorkbook(const ListTable& list, const QString& path, const ExportProgress& progress) {
    if (const FileWriteProblem refused = refusedWriteTarget(path); refused.failed())
        return refused.asResult(msg::kExportWriteFailed);
    // From the operation's private folder the program's writer puts the complete workbook in place.
    OperationFolder folder;
    QString privateFile;
    if (Result made = makePrivateWorkbook(list, folder, path, progress, privateFile); !made)
        return made;
    if (const FileWriteProblem placed = placeFile(privateFile, path); placed.failed())
        return placed.asResult(msg::kExportWriteFailed);
    return Result::success();
}

Result streamListWorkbook(const ListTable& list, QIODevice& out, const QString& outName,
                          const ExportProgress& progress) {
    OperationFolder folder;
    QString privateFile;
    if (Result made = makePrivateWorkbook(list, folder, outName, progress, privateFile); !made)
        return made;
    // A closed pipe or a full disk behind the stream is told with what errno says.
    QFile made(privateFile);
    if (!made.open(QIODevice::ReadOnly))
        return FileWriteProblem{SaveProblem::CannotWrite, outName}.asResult(msg::kExportWriteFailed);
    while (!made.atEnd()) {
        const QByteArray block = made.read(64 * 1024);
        errno = 0;
        if (block.isEmpty() || out.write(block) != block.size())
            return FileWriteProblem{saveProblemOf(errno), outName}.asResult(msg::kExportWriteFailed);
    }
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
    if (Result written = saveListWorkbook(list, reserved, progress); !written) {
        QFile::remove(reserved);
        return written;
    }
    path = reserved;
    return Result::success();
}

} // namespace wl
