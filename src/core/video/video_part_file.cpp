#include "video/video_part_file.h"

#include "model/process_leftovers.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace wl {

QString videoPartTemplate(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1-XXXXXX.part").arg(qint64(::getpid()));
}

int removeStaleVideoParts(const QString& folder) {
    // Only the names parts get: a hidden video name, the process id, six random characters.
    static const QRegularExpression partName(
        QStringLiteral("^\\..+\\.(?:mp4|webm|gif)\\.(\\d+)-[A-Za-z0-9]{6}\\.part$"),
        QRegularExpression::CaseInsensitiveOption);
    return removeLeftoversOfEndedProcesses(folder, partName, LeftoverKind::File);
}

} // namespace wl
