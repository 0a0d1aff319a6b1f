#include "ui/frame/video_command.h"

#include "document/replay_document.h"
#include "replay/time_display.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/user_choices.h"
#include "ui/tools/video_options_dialog.h"
#include "video/video_export.h"
#include "video/video_format.h"

#include <QCoreApplication>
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

// A GIF goes over its frames twice: first counting their colours (the count stands at its end while the
// palette is made), then writing them.
QString progressText(int done, int frames, int passes) {
    if (passes > 1 && done <= frames)
        return stringText(strings::kVideoPaletteProgress).arg(done).arg(frames);
    return stringText(strings::kVideoProgress).arg(done - (passes - 1) * frames).arg(frames);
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
    const std::optional<VideoFormat> format = videoFormatOfPath(path);
    if (format && videoFormatTakesPreset(*format)) {
        VideoOptionsDialog options(parent);
        if (modalDialogs().exec(options) != QDialog::Accepted)
            return;
        request.preset = options.preset();
    }
    if (stampText)
        request.decorate = [&stampText](QImage& picture) { stampTime(picture, stampText()); };
    const int total = videoFrameCount(VideoFrameRange{0, replay.state().settings.totalFrames - 1, 1});
    const int passes = format ? videoPassCount(*format) : 1;
    QProgressDialog progress(progressText(0, total, passes), stringText(strings::kVideoCancel), 0,
                             total * passes, parent);
    progress.setWindowTitle(stringText(strings::kAppTitle));
    progress.setAccessibleName(stringText(strings::kVideoChooserTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // It stays up at the last frame while the encoder finishes the file.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QSize size;
    // Asked after each frame and a few times a second while the encoder is waited for: the window
    // repaints, answers the accessibility bus and sees the Cancel button meanwhile.
    const Result written = exportVideo(
        replay, request,
        [&progress, total, passes](int done, int) {
            progress.setLabelText(progressText(done, total, passes));
            progress.setValue(done);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        },
        &size);
    progress.close();
    if (!written) {
        showResult(written, parent);
        return;
    }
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
