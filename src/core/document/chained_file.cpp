#include "document/chained_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace wl {
namespace {

constexpr int kMsgNoLink = 30010;
constexpr int kMsgNotFound = 30016;
constexpr int kMsgNotSaved = 30021;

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
        return failure(kMsgNoLink);
    if (currentDocument.isEmpty())
        return failure(kMsgNotSaved);
    const QString current = QDir::fromNativeSeparators(currentDocument);
    const int cut = current.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return failure(kMsgNotFound);
    const QString folder = current.left(cut);

    const QString target = QDir::fromNativeSeparators(link);
    if (QFileInfo(target).isFile()) {
        resolved = target;
        return Result::success();
    }
    const qsizetype nameCut = lastSeparator(target);
    if (nameCut < 0)
        return failure(kMsgNotFound);
    const QString beside = folder + QLatin1Char('/') + target.mid(nameCut + 1);
    if (!QFileInfo(beside).isFile())
        return failure(kMsgNotFound);
    resolved = beside;
    return Result::success();
}

} // namespace wl
