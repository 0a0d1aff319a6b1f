/*
 * Turns the link stored in a replay document into the path of an existing file. The link is tried
 * as it stands first, then its bare file name in the current document's folder; resolved is
 * written only on success.
 */
#include "document/chained_file.h"

#include "text/message_ids.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace wl {
namespace {

// A stored link may come from either platform: "C:\trips\b.wlm" names b.wlm as "/trips/b.wlm" does.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

Result failure(int id) {
    return Result::failure(id, QString(), MessageIcon::Error);
}

} // namespace

Result resolveChainedFile(const QString& link, const QString& currentDocument, QString& resolved) {
    if (link.isEmpty())
        return failure(msg::kNextFileNotGiven);
    if (currentDocument.isEmpty())
        return failure(msg::kCurrentFileNotSaved);
    const QString current = QDir::fromNativeSeparators(currentDocument);
    // A current document given as a bare name has no folder to search, so it is refused even when
    // the link itself would exist.
    const int cut = current.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return failure(msg::kNextFileNotFound);
    const QString folder = current.left(cut);

    const QString target = QDir::fromNativeSeparators(link);
    if (QFileInfo(target).isFile()) {
        resolved = target;
        return Result::success();
    }
    const qsizetype nameCut = lastSeparator(target);
    if (nameCut < 0)
        return failure(msg::kNextFileNotFound);
    // With "/new/a.wlm" playing, the link "C:\trips\b.wlm" leads to "/new/b.wlm".
    const QString beside = folder + QLatin1Char('/') + target.mid(nameCut + 1);
    if (!QFileInfo(beside).isFile())
        return failure(msg::kNextFileNotFound);
    resolved = beside;
    return Result::success();
}

} // namespace wl
