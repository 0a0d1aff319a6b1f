#include "ui/app/q40517_app.h"

#include "install/shipped_files.h"
#include "settings/settings_store.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/app/demo_dlg.h"
#include "ui/app/file_handover.h"
#include "ui/app/qt_translations.h"
#include "ui/app/single_instance_lock.h"
#include "ui/base/modal_dialogs.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace wl::ui {
namespace {

// How often a handed-over file looks again whether the modal window it waits for has closed.
constexpr int kHandoverRetryMs = 200;

} // namespace

CQ40517App::CQ40517App(QObject* parent)
    : QObject(parent), replay_(new wl::ReplayDocument(this)),
      programPath_(QCoreApplication::applicationFilePath()) {
    // The desktop groups the program's windows under its own entry.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setDesktopFileName(QStringLiteral("wayloom"));
}

CQ40517App::~CQ40517App() {
    // The windows go before the model they show.
    delete frame_.data();
    delete shell_.data();
}

CMainFrame* CQ40517App::mainFrame() const {
    return frame_.data();
}

DocumentShell* CQ40517App::shell() const {
    return shell_.data();
}

CQ40517View* CQ40517App::view() const {
    return frame_ ? frame_->view() : nullptr;
}

QString CQ40517App::programFolder() const {
    return QFileInfo(programPath_).absolutePath();
}

bool CQ40517App::initInstance(const QStringList& arguments) {
    // 1. One running copy per program name.
    // Without a private folder for the lock (another user took its name) the program runs as a copy
    // of its own, with neither lock nor handover.
    lock_ = std::make_unique<SingleInstanceLock>(QFileInfo(programPath_).completeBaseName());
    const QString handoverName =
        lock_->available() ? FileHandover::serverName(lock_->lockFilePath()) : QString();
    if (!lock_->acquire()) {
        // A file given to a second start goes to the running copy, which opens it (the desktop starts
        // the program once per file opened from the file manager).
        const QString file = firstFileArgument(arguments);
        if (!file.isEmpty() && FileHandover::handOver(handoverName, QFileInfo(file).absoluteFilePath())) {
            handedOver_ = true;
            return false;
        }
        wl::showMessage(wl::msg::kAlreadyRunning, nullptr, QString(), wl::MessageIcon::Error);
        return false;
    }
    // 2. Platform start-up: Qt's own dialogs speak Japanese.
    static bool translated = false;
    if (!translated && QCoreApplication::instance()) {
        installQtTranslations(QCoreApplication::instance());
        translated = true;
    }
    // 4. Settings root and the recent documents.
    QCoreApplication::setOrganizationName(QStringLiteral("Orvendal"));
    QCoreApplication::setApplicationName(wl::stringText(wl::strings::kAppTitle));
    recent_.load();
    // 5. The record tables at full capacity.
    if (!wl::showResult(replay_->allocate()))
        return false;
    // 7. Document, frame and view.
    shell_ = new DocumentShell(*replay_, this);
    frame_ = new CMainFrame(*replay_, *shell_);
    frame_->setProgramFolder(programFolder());
    frame_->ribbonBar()->setRecentFiles(recent_.paths());
    const auto remember = [this](const QString& path) {
        recent_.add(path);
        frame_->ribbonBar()->setRecentFiles(recent_.paths());
    };
    connect(shell_, &DocumentShell::documentOpened, this, remember);
    connect(shell_, &DocumentShell::documentSaved, this, remember);
    if (lock_->available()) {
        handover_ = new FileHandover(handoverName, this);
        handover_->listen();
        connect(handover_, &FileHandover::fileReceived, this, &CQ40517App::queueHandedOverFile);
    }

    // 8. The command line.
    bool namedFile = false;
    if (!processCommandLine(arguments, &namedFile))
        return false;
    // 9. The start-up choice, only when the command line named no file.
    if (!namedFile)
        offerStartupChoice();
    // 10.
    frame_->show();
    return true;
}

QString CQ40517App::firstFileArgument(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return QString();
}

bool CQ40517App::processCommandLine(const QStringList& arguments, bool* namedFile) {
    const QString path = firstFileArgument(arguments);
    shell_->newDocument(frame_);
    *namedFile = !path.isEmpty();
    if (path.isEmpty())
        return true;
    return openGivenFile(path);
}

void CQ40517App::queueHandedOverFile(const QString& path) {
    pendingHandovers_.append(path);
    // Opened from the event loop, not from inside the socket's signal; a file that comes while an
    // earlier one still asks its questions waits for their answers.
    if (!openingHandover_)
        QMetaObject::invokeMethod(this, &CQ40517App::openNextHandedOverFile, Qt::QueuedConnection);
}

void CQ40517App::openNextHandedOverFile() {
    if (openingHandover_ || pendingHandovers_.isEmpty())
        return;
    // A modal window is in the middle of something (a video being written, a replay made from tracks,
    // a question): the file waits until it closes, rather than replace the replay under it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kHandoverRetryMs, this, &CQ40517App::openNextHandedOverFile);
        return;
    }
    openingHandover_ = true;
    openHandedOverFile(pendingHandovers_.takeFirst());
    openingHandover_ = false;
    // One file per turn of the event loop, so that later starts are answered in between.
    if (!pendingHandovers_.isEmpty())
        QMetaObject::invokeMethod(this, &CQ40517App::openNextHandedOverFile, Qt::QueuedConnection);
}

void CQ40517App::openHandedOverFile(const QString& path) {
    if (!frame_)
        return;
    if (frame_->isMinimized())
        frame_->showNormal();
    frame_->raise();
    frame_->activateWindow();
    // As the open command does: unsaved changes are offered for saving first. A replay document asks
    // inside the open; a container replaces the replay, so it asks here.
    if (wl::replayFileKind(path) != wl::ReplayFileKind::ReplayDocument && !shell_->saveModified(frame_))
        return;
    openGivenFile(path);
}

bool CQ40517App::openGivenFile(const QString& path) {
    const QFileInfo info(path);
    const wl::ReplayFileKind kind = wl::replayFileKind(path);
    if (kind == wl::ReplayFileKind::TimeSeries) {
        // A time-series file given to the program is imported as if it had been chosen with the
        // file-set command; a failure was reported and the program starts with an empty replay.
        frame_->importTimeSeries(info.absoluteFilePath());
        return true;
    }
    if (kind == wl::ReplayFileKind::ReplayDocument)
        return openDocumentFile(info.absoluteFilePath());
    // Not a file this program can open: say so and start with an empty replay.
    wl::showMessage(wl::msg::kUnsupportedFileType, nullptr,
                    QDir::toNativeSeparators(path) + QLatin1Char('\n'), wl::MessageIcon::Error);
    return true;
}

bool CQ40517App::openDocumentFile(const QString& path) {
    return shell_->openDocument(path, frame_);
}

void CQ40517App::offerStartupChoice() {
    namespace s = wl::settings;
    if (s::readInt(s::kFirstOpen) == 1) {
        const QString last = wl::settings::readText(QString::fromLatin1(s::kRecentFileSection),
                                                    s::recentFileKey(1), QString());
        if (!last.isEmpty())
            openDocumentFile(last);
        return;
    }
    if (s::readInt(s::kDemoDsp) != 1)
        return;
    const QString sample = wl::findShippedFile(programFolder(), QStringLiteral("sample.txa"));
    CDemoDlg chooser(sample.isEmpty() ? QString() : QFileInfo(sample).absolutePath(),
                     wl::shippedFileFolders(programFolder()));
    if (modalDialogs().exec(chooser) != QDialog::Accepted)
        return;
    openSample(chooser.choice());
}

void CQ40517App::openSample(int choice) {
    const bool timeSeries = choice == CDemoDlg::TimeSeriesSample;
    if (!timeSeries && choice != CDemoDlg::ReplaySample)
        return;
    const QString sample = wl::findShippedFile(programFolder(), timeSeries ? QStringLiteral("sample.txa")
                                                                           : QStringLiteral("sample.wlm"));
    if (sample.isEmpty()) {
        // The message says where the program looked.
        const QStringList searched = wl::shippedFileFolders(programFolder());
        wl::showMessage(wl::msg::kSampleFileMissing, nullptr,
                        QDir::toNativeSeparators(searched.join(QLatin1Char('\n'))) + QLatin1Char('\n'),
                        wl::MessageIcon::Information);
        return;
    }
    if (timeSeries) {
        frame_->importTimeSeries(sample);
        return;
    }
    // An opened sample is placed as an imported one: its zoom applied, then its scroll position.
    if (openDocumentFile(sample))
        frame_->view()->applyZoomAndScroll();
}

int CQ40517App::exitInstance() {
    // Windows write their positions when they are destroyed; the model is released with the object.
    delete frame_.data();
    wl::settings::flush(); // what the windows just wrote, now rather than at exit
    return 0;
}

} // namespace wl::ui
