/*
 * Walks a path part by part, the way the kernel would, and stops at the first link that the
 * sticky-folder rule refuses. The parts still to visit wait in left, while resolved holds the real
 * folder reached so far. A link's target is put in front of the waiting parts, so links inside
 * targets are checked as well.
 */
#include "model/shared_folder_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

// As many links as the kernel follows on one path.
constexpr int kMostLinks = 40;

// Uses lstat so that a link is described itself, not its target. The walk writes the root as "",
// which becomes "/" here.
bool lstatOf(const QString& path, struct stat& info) {
    return ::lstat(QFile::encodeName(path.isEmpty() ? QStringLiteral("/") : path).constData(), &info) == 0;
}

bool followAllowed(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

} // namespace

QString linkRefusedInSharedFolder(const QString& path) {
    QStringList left = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath())
                           .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved; // "" stands for the root
    int links = 0;
    while (!left.isEmpty()) {
        const QString part = left.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // resolved contains no links, so cutting its last part gives the real parent. With a
            // linking to /v/x, /d/a/../b becomes /v/b, not /d/b. At the root, max turns the -1 of
            // lastIndexOf into 0, so the walk stays there.
            resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf(QLatin1Char('/')), 0));
            continue;
        }
        const QString candidate = resolved + QLatin1Char('/') + part;
        struct stat info {};
        if (!lstatOf(candidate, info))
            return {};
        if (!S_ISLNK(info.st_mode)) {
            resolved = candidate;
            continue;
        }
        struct stat folder {};
        // A folder that cannot be examined counts as a refusal, since the rule cannot be checked
        // without its owner and mode.
        if (!lstatOf(resolved, folder) || !followAllowed(info, folder))
            return candidate;
        // Also ends the walk for links that lead back to themselves.
        if (++links > kMostLinks)
            return {};
        const QByteArray native = QFile::encodeName(candidate);
        char buffer[4096];
        const ssize_t length = ::readlink(native.constData(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return {};
        // readlink writes no terminating zero, so the length has to be passed on.
        const QString written = QFile::decodeName(QByteArray(buffer, length));
        left = written.split(QLatin1Char('/'), Qt::SkipEmptyParts) + left;
        // An absolute target starts again from the root; a relative one continues from the folder
        // that holds the link.
        if (written.startsWith(QLatin1Char('/')))
            resolved.clear();
    }
    return {};
}

} // namespace wl
