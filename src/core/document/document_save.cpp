/*
 * Saves in two stages: the body is written into memory, then createCabinet packs it into the
 * target file. A body that cannot be built therefore never reaches the target.
 */
#include "document/document_save.h"

#include "document/document_body.h"
#include "model/cabinet_worker.h"
#include "model/operation_folder.h"
#include "model/save_problem.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace wl {

Result writeReplayDocument(const ReplayState& state, const QString& path) {
    if (path.isEmpty())
        return Result::failure(msg::kNoWriteAccess,
                               saveProblemText(SaveProblem::NoFileName, path) + QLatin1Char('\n'),
                               MessageIcon::Information);
    const QString normalised = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The path is absolute by now, so a separator is found. "/trips/a.wlm" splits into "/trips/",
    // its slash kept, and "a.wlm".
    const int cut = normalised.lastIndexOf(QLatin1Char('/'));
    const QString folder = normalised.left(cut + 1);
    const QString fileName = normalised.mid(cut + 1);

    OperationFolder working;
    if (Result made = working.create(); !made)
        return made;
    QByteArray body;
    QBuffer out(&body);
    out.open(QIODevice::WriteOnly);
    // The body's own failure carries no detail, so it is replaced by one that names the path.
    if (!writeDocumentBody(out, state))
        return Result::failure(msg::kSaveFailed, QDir::toNativeSeparators(path) + QLatin1Char('\n'),
                               MessageIcon::Error);
    out.close();
    working.reachedMidpoint();
    return createCabinet(body, QDateTime::currentDateTime(), folder, fileName);
}

} // namespace wl
