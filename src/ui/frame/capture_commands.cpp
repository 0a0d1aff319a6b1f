#include "ui/frame/capture_commands.h"

#include "document/replay_document.h"
#include "imaging/picture_draw.h"
#include "model/file_writer.h"
#include "model/operation_folder.h"
#include "replay/capture.h"
#include "replay/time_display.h"
#include "settings/settings_store.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/user_choices.h"
#include "ui/view/replay_view.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace wl::ui {

namespace {

// The picture on the printer's page, fitted to it with its proportions kept. False when there is no
// picture or the printer cannot start.
bool printPicture(QPrinter& printer, const QImage& image) {
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(page.topLeft(), fitted), image);
    return painter.end();
}

} // namespace

// The replay and the view are held by reference and must outlive this object. Program folder and
// date style are callbacks, asked again at each use, so later changes to them are picked up.
CaptureCommands::CaptureCommands(wl::ReplayDocument& replay, CQ40517View& view, QWidget* owner,
                                 std::function<QString()> programFolder, std::function<int()> dateStyle)
    : replay_(replay), view_(view), owner_(owner), programFolder_(std::move(programFolder)),
      dateStyle_(std::move(dateStyle)), now_([] { return QDateTime::currentDateTime(); }) {}

QString CaptureCommands::folder() const {
    namespace s = wl::settings;
    return wl::captureFolder(s::readText(s::kCameraFolder), programFolder_());
}

QString CaptureCommands::pathAt(const QDateTime& time) const {
    return QDir(folder()).filePath(wl::captureFileName(time));
}

QString CaptureCommands::stampText() const {
    // The time display's text, brought up to date even while that window is hidden.
    return wl::timeText(replay_.state().settings, dateStyle_());
}

QImage CaptureCommands::picture(CaptureKind kind, bool stamp) {
    QImage image;
    if (kind == CaptureKind::Whole) {
        const wl::ZoomAtOne atOne(replay_);
        image = wl::renderWholeArea(replay_, view_.logicalDpiY(), view_.captureOptions());
    } else {
        // The replay area on the screen, without the playback bar over its bottom.
        const QSize client = view_.viewport()->size();
        const QSize size(client.width(), client.height() - view_.barHeight());
        if (size.isEmpty())
            return {};
        // At the device pixels the screen shows: twice the window's size on a screen scaled by two.
        const qreal scale = view_.viewport()->devicePixelRatioF();
        image = QImage((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
        if (image.isNull())
            return {};
        image.setDevicePixelRatio(scale);
        QPainter painter(&image);
        view_.drawScene(painter, view_.captureOptions());
    }
    if (stamp && !image.isNull())
        wl::stampTime(image, stampText());
    return image;
}

bool CaptureCommands::capture(CaptureKind kind, const Options& options) {
    if (options.confirm) {
        const int prefix = kind == CaptureKind::Whole ? wl::strings::kCaptureWholePrefix
                                                      : wl::strings::kCaptureVisiblePrefix;
        if (wl::showMessage(wl::msg::kCaptureQuestion, owner_, wl::stringText(prefix),
                            wl::MessageIcon::Question) != wl::kYes)
            return false;
    }
    // Nowhere this user may write was found by itself: the user says where.
    if (folder().isEmpty() && !chooseFolder())
        return false;
    const QString path = pathAt(now_());
    // The pictures folder made the default for an installed program may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    wl::Result written = wl::Result::failure(wl::msg::kMemoryFailed, QString(), wl::MessageIcon::Error);
    {
        // A capture of the whole area holds the zoom at 1 until its file is written.
        const QImage image = picture(kind, options.stampTime);
        if (!image.isNull())
            written = wl::encodeImageFile(image, image.width(), image.height(), QStringLiteral("jpeg"), path);
    }
    if (!written) {
        // Every failure of a capture is told as 30001, with the cause the writer found.
        wl::showMessage(wl::msg::kMemoryFailed, owner_, written.detail(), wl::MessageIcon::Error);
        return false;
    }
    // Where the picture went: the folder may have been chosen for the user.
    wl::showMessage(wl::msg::kSaved, owner_, QDir::toNativeSeparators(path) + QLatin1Char('\n'),
                    wl::MessageIcon::Information);
    return true;
}

bool CaptureCommands::chooseFolder() {
    const QString current = folder();
    const QString chosen = userChoices().existingFolder(
        owner_, wl::stringText(wl::strings::kCaptureFolderTitle),
        wl::stringText(wl::strings::kCaptureFolderPrompt), current.isEmpty() ? QDir::homePath() : current);
    if (chosen.isEmpty())
        return false;
    wl::settings::writeText(wl::settings::kCameraFolder, wl::storedCaptureFolder(chosen));
    return true;
}

void CaptureCommands::openFolder() {
    if (folder().isEmpty() && !chooseFolder())
        return;
    const QString path = folder();
    QDir().mkpath(path);
    QWidget* owner = owner_;
    userChoices().openWithDesktop(path, owner, [owner, path](bool opened) {
        if (!opened)
            wl::showMessage(wl::msg::kFileBrowserFailed, owner,
                            QDir::toNativeSeparators(path) + QLatin1Char('\n'), wl::MessageIcon::Error);
    });
}

void CaptureCommands::print(bool stampTime) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(wl::stringText(wl::strings::kAppTitle));
    QPrintDialog dialog(&printer, owner_);
    auto* options = new QWidget;
    options->setWindowTitle(wl::stringText(wl::strings::kPrintStampTime));
    auto* stamp = new QCheckBox(wl::stringText(wl::strings::kPrintStampTime), options);
    stamp->setObjectName(QStringLiteral("printStampTime"));
    stamp->setAccessibleName(stamp->text());
    stamp->setChecked(stampTime);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(stamp);
    layout->addStretch(1);
    dialog.setOptionTabs({options});
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    // Printing into a file: the printer writes a file of this operation's own, which the program's
    // writer then puts where the user asked (a link planted there refused, the old file kept until
    // the new one is whole).
    const QString chosenFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    wl::OperationFolder privateFolder;
    if (!chosenFile.isEmpty()) {
        if (const wl::FileWriteProblem refused = wl::refusedWriteTarget(chosenFile); refused.failed()) {
            showResult(refused.asResult(wl::msg::kMemoryFailed), owner_);
            return;
        }
        if (!showResult(privateFolder.create(), owner_))
            return;
        printer.setOutputFileName(privateFolder.path() + QStringLiteral("printed.pdf"));
    }
    if (!printPicture(printer, picture(CaptureKind::Visible, stamp->isChecked()))) {
        wl::showMessage(wl::msg::kMemoryFailed, owner_, QString(), wl::MessageIcon::Error);
        return;
    }
    if (!chosenFile.isEmpty()) {
        if (const wl::FileWriteProblem placed = wl::placeFile(printer.outputFileName(), chosenFile);
            placed.failed())
            showResult(placed.asResult(wl::msg::kMemoryFailed), owner_);
    }
}

} // namespace wl::ui
