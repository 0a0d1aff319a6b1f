#pragma once
// Pictures of the replay: the whole replay area drawn at one zoom, the zoom held at 1 for a capture of
// the whole area, and where captured pictures go and under which name.
#include "replay/scene_renderer.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>

namespace wl {

class ReplayDocument;

// The whole replay area of the shown frame at the document's zoom, drawn by a renderer of its own
// (labels and slips at dpiY). A null image when the area is empty or its memory was refused.
QImage renderWholeArea(ReplayDocument& document, int dpiY, const RenderOptions& options);

// Holds the document's zoom at 1 for its lifetime and puts the previous zoom back however the
// capture ends.
class ZoomAtOne {
public:
    explicit ZoomAtOne(ReplayDocument& document);
    ~ZoomAtOne();
    ZoomAtOne(const ZoomAtOne&) = delete;
    ZoomAtOne& operator=(const ZoomAtOne&) = delete;

private:
    ReplayDocument& document_;
    float previous_;
};

// The name of a picture captured at a local time: "%Y%m%d%H%M%S.jpeg".
QString captureFileName(const QDateTime& localTime);

// The folder captures go to: the stored one; when none is stored, the program's folder if this user
// may write there and it is no folder of the system's (/usr/bin for an installed program), else "Wayloom" in
// the user's pictures folder, else "Wayloom" in the home folder, whichever this user may write into or make
// (an installed program's folder is not writable). A stored folder that is the program's own is passed over
// the same way once it cannot be written. Empty when there is nowhere to write: the capture then asks for a
// folder.
QString captureFolder(const QString& stored, const QString& programFolder);

// Test seam: whether this user may write into a folder, or make it inside the nearest folder that
// exists; the file system's answer by default (and when check is empty). Returns the previous check.
using FolderWritableCheck = std::function<bool(const QString& folder)>;
FolderWritableCheck setFolderWritableCheck(FolderWritableCheck check);

// A chosen folder as it is stored: one trailing separator taken off, unless it is the root itself.
QString storedCaptureFolder(const QString& chosen);

} // namespace wl
