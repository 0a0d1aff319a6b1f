/*
 * Exports a replay as a video within one blocking call: playback stops, a save dialog gives the
 * path, and exportVideo runs with a progress callback that can stop it. The callbacks refer to
 * locals and arguments of that call. One message closes it, either the failed result or a summary
 * of the saved file.
 */
#include "ui/frame/video_command.h"

#include "document/replay_document.h"
#include "replay/time_display.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/user_choices.h"
#include "video/video_export.h"
#include "video/video_format.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>

namespace wl::ui {
namespace {

// Only the last suffix is dropped: "run.1.dat" suggests "run.1.mp4". A document without a path has
// no base name and takes the application's title.
QString suggestedVideoPath(const QString& documentPath) {
    QString name = QFileInfo(documentPath).completeBaseName();
    if (name.isEmpty())
        name = stringText(strings::kAppTitle);
    return QDir(chooserStartFolder(documentPath)).filePath(name + QStringLiteral(".mp4"));
}

QString progressText(int done, int total) {
    return stringText(strings::kVideoProgress).arg(done).arg(total);
}

} // namespace

void saveReplayAsVideo(wl::ReplayDocument& replay, bool showRoutes, const QString& documentPath,
                       const std::function<QString()>& stampText, QWidget* parent) {
    // The clock would move the shown frame under the export.
    if (replay.playing())
        replay.togglePlay();
    QString path =
        userChoices().saveFileName(parent, stringText(strings::kVideoChooserTitle),
                                   stringText(strings::kVideoFileFilter), suggestedVideoPath(documentPath));
    rememberChosenFile(path);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mp4");

    VideoRequest request;
    request.output = path;
    request.showRoutes = showRoutes;
    // Without a stamp function decorate stays unset. The reference capture holds because the
    // request is used up before this call returns.
    if (stampText)
        request.decorate = [&stampText](QImage& picture) { stampTime(picture, stampText()); };
    // The range names its last frame: 300 total frames give 0 to 299.
    const int total = videoFrameCount(VideoFrameRange{0, replay.state().settings.totalFrames - 1, 1});
    QProgressDialog progress(progressText(0, total), stringText(strings::kVideoCancel), 0, total, parent);
    progress.setWindowTitle(stringText(strings::kAppTitle));
    progress.setAccessibleName(stringText(strings::kVideoChooserTitle));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the window at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    // It stays up at the last frame while the encoder finishes the file.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QSize size;
    const Result written = exportVideo(
        replay, request,
        [&progress](int done, int all) {
            progress.setLabelText(progressText(done, all));
            // For a modal progress dialog setValue also processes events, which lets a click on
            // Cancel through; wasCanceled is therefore read after it.
            progress.setValue(done);
            return !progress.wasCanceled();
        },
        &size);
    progress.close();
    if (!written) {
        showResult(written, parent);
        return;
    }
    // The length in seconds is divided as double, so it keeps its fraction.
    showMessage(msg::kVideoSaved, parent,
                stringText(strings::kDetailVideoSaved)
                    .arg(QDir::toNativeSeparators(path))
                    .arg(total)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(double(total) / kVideoFramesPerSecond),
                MessageIcon::Information);
}

} // namespace wl::ui
