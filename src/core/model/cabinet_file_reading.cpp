#include "model/cabinet_file_reading.h"

#include "model/cabinet_worker.h"
#include "model/working_folder.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>

namespace wl {

Result readLastFileOfCabinet(const QString& path, const ExtractedFileReader& read) {
    // Folder and file name.
    const QString normalised = QDir::fromNativeSeparators(path);
    const int cut = normalised.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return Result::quietFailure();
    const QString folder = normalised.left(cut + 1);
    const QString fileName = normalised.mid(cut + 1);

    QString working;
    if (Result found = getWorkingFolder(working); !found)
        return found;
    working += QLatin1Char('/');

    ExtractedCabinet extracted;
    // A file that will not open is named above the reason, so that the user knows which one it was.
    if (Result done = extractCabinet(folder, fileName, working, extracted); !done) {
        if (done.messageId() != msg::kExtractFailed)
            return done;
        return Result::failure(done.messageId(),
                               QDir::toNativeSeparators(path) + QLatin1Char('\n') + done.detail(),
                               done.icon());
    }

    const QString innerName = extracted.innerFileName();
    QFile file(working + innerName);
    Result result =
        file.open(QIODevice::ReadOnly)
            ? read(file, innerName)
            : Result::failure(msg::kOpenFailed, QDir::toNativeSeparators(path) + QLatin1Char('\n'));
    file.close();
    // Every member goes, not only the one read: nothing of the cabinet stays in the working folder.
    extracted.remove();
    return result;
}

} // namespace wl
