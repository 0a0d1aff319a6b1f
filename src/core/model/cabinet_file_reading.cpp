#include "model/cabinet_file_reading.h"

#include "model/cabinet_file_stream.h"
#include "model/cabinet_worker.h"
#include "model/operation_folder.h"
#include "text/message_ids.h"

#include <QDir>

namespace wl {

Result readLastFileOfCabinet(const QString& path, const ExtractedFileReader& read) {
    // Folder and file name.
    const QString normalised = QDir::fromNativeSeparators(path);
    const int cut = normalised.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return Result::quietFailure();
    const QString folder = normalised.left(cut + 1);
    const QString fileName = normalised.mid(cut + 1);

    // Whatever must be extracted goes into a folder of this read's own, removed with it.
    OperationFolder working;
    if (Result made = working.create(); !made)
        return made;
    LastCabinetFile file;
    // A file that will not open is named above the reason, so that the user knows which one it was.
    const auto named = [&path](const Result& failed) {
        if (failed.messageId() != msg::kExtractFailed)
            return failed;
        return Result::failure(failed.messageId(),
                               QDir::toNativeSeparators(path) + QLatin1Char('\n') + failed.detail(),
                               failed.icon());
    };
    if (Result opened = openLastCabinetFile(folder, fileName, working.path(), file); !opened)
        return named(opened);
    working.reachedMidpoint();

    Result result = read(*file.device, file.name);
    // A damaged cabinet found while reading is why the read failed, whatever the reader made of it.
    if (const auto* stream = dynamic_cast<const CabinetFileStream*>(file.device.get());
        stream && !stream->failure())
        result = named(stream->failure());
    file.device->close();
    file.extracted.remove();
    return result;
}

} // namespace wl
