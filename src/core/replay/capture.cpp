/*
 * Draws the replay area into an image and works out the name and folder for captured pictures.
 * renderWholeArea uses whatever zoom the document has at that moment, so a capture at full size
 * needs a ZoomAtOne alive around the call.
 */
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

QString captureFolder(const QString& stored, const QString& programFolder) {
    if (!stored.isEmpty())
        return stored;
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder;
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return QDir(pictures).filePath(QStringLiteral("Wayloom"));
}

QString storedCaptureFolder(const QString& chosen) {
    QString folder = chosen;
    // The length test spares a lone separator. Only one is removed, so "a//" becomes "a/".
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace wl
