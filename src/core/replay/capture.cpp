#include "replay/capture.h"

#include "document/replay_document.h"
#include "replay/replay_renderer.h"
#include "replay/zoom.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

namespace wl {

QImage renderWholeArea(ReplayDocument& document, int dpiY, const RenderOptions& options) {
    const MapSettings& map = document.state().map;
    const QSize size = zoomedMapSize(map.mapWidth, map.mapHeight, map.zoom);
    if (size.isEmpty())
        return {};
    // QImage reports a refused allocation as a null image instead of throwing, hence the test that
    // follows.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    ReplayRenderer renderer(document, dpiY);
    // The renderer is new, so the update is forced to fill its scene before drawScene uses it.
    renderer.updateFrame(true);
    QPainter painter(&image);
    renderer.drawScene(painter, RenderArea{QPoint(0, 0), size, true}, options);
    return image;
}

// previous_ is initialised before the body runs, so it holds the zoom from before the change.
ZoomAtOne::ZoomAtOne(ReplayDocument& document) : document_(document), previous_(document.state().map.zoom) {
    document_.setZoom(1.0f);
}

ZoomAtOne::~ZoomAtOne() {
    document_.setZoom(previous_);
}

// The name is exact to the second: two captures within the same second get the same name.
QString captureFileName(const QDateTime& localTime) {
    return localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".jpeg");
}

namespace {

// Whether this user may write into folder, or make it inside the nearest folder that exists.
bool fileSystemLetsWrite(const QString& folder) {
    QFileInfo info(folder);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable() && info.isExecutable();
}

FolderWritableCheck& folderWritable() {
    static FolderWritableCheck check = fileSystemLetsWrite;
    return check;
}

bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// A folder of the system's own (programs, libraries, configuration): never a place for pictures, even
// for a user allowed to write there.
bool isSystemFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (path == QDir::rootPath())
        return true;
    static const char* const kSystemRoots[] = {"/bin",    "/boot", "/etc",  "/lib", "/lib32", "/lib64",
                                               "/libx32", "/opt",  "/sbin", "/usr", "/var"};
    for (const char* root : kSystemRoots) {
        const QString r = QLatin1String(root);
        if (path == r || path.startsWith(r + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

FolderWritableCheck setFolderWritableCheck(FolderWritableCheck check) {
    FolderWritableCheck previous = std::move(folderWritable());
    folderWritable() = check ? std::move(check) : FolderWritableCheck(fileSystemLetsWrite);
    return previous;
}

QString captureFolder(const QString& stored, const QString& programFolder) {
    const FolderWritableCheck& mayWrite = folderWritable();
    // A stored folder is the user's choice, except the program's own folder once it cannot be written
    // (a setting kept from a copy of the program the user could write beside).
    if (!stored.isEmpty() && !(sameFolder(stored, programFolder) && !mayWrite(programFolder)))
        return stored;
    if (QFileInfo(programFolder).isDir() && !isSystemFolder(programFolder) && mayWrite(programFolder))
        return programFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    for (const QString& base : {pictures, QDir::homePath()}) {
        const QString folder = QDir(base).filePath(QStringLiteral("Wayloom"));
        if (!base.isEmpty() && mayWrite(folder))
            return folder;
    }
    return {};
}

QString storedCaptureFolder(const QString& chosen) {
    QString folder = chosen;
    // The length test spares a lone separator. Only one is removed, so "a//" becomes "a/".
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace wl
