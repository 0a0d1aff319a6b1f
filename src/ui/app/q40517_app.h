#pragma once
// The application object: created once per process, it owns the replay document for the life of the
// process, refuses a second running copy, creates the desktop document, the main frame and its view,
// handles the command line and decides what the user sees first.
#include "document/replay_document.h"
#include "ui/app/recent_file_list.h"
#include "ui/frame/document_shell.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace wl::ui {

class CMainFrame;
class DocumentShell;
class CQ40517View;
class FileHandover;
class SingleInstanceLock;

class CQ40517App : public QObject {
    Q_OBJECT
public:
    explicit CQ40517App(QObject* parent = nullptr);
    ~CQ40517App() override;

    // The one replay of the program.
    wl::ReplayDocument& replay() const { return *replay_; }
    CMainFrame* mainFrame() const;
    CQ40517View* view() const;
    DocumentShell* shell() const;
    RecentFileList& recentFiles() { return recent_; }

    // The program file: the samples are found relative to its folder, its base name keys the
    // single-instance lock.
    // Defaults to the running executable.
    void setProgramPath(const QString& path) { programPath_ = path; }
    const QString& programPath() const { return programPath_; }
    QString programFolder() const;

    // Start-up; arguments are the command-line arguments after the program name. False ends the
    // process: the reason was shown, or the file named was handed over to the running copy.
    bool initInstance(const QStringList& arguments);
    // The file of the command line went to the running copy: this start ends successfully.
    bool handedOver() const { return handedOver_; }
    // End of the run; returns the exit code.
    int exitInstance();

    // Opens a replay document given by path (command line, recent list, samples). False after the
    // failure was reported.
    bool openDocumentFile(const QString& path);

private:
    static QString firstFileArgument(const QStringList& arguments);
    bool processCommandLine(const QStringList& arguments, bool* namedFile);
    // A container is imported, a replay document opened; anything else is refused
    // (msg::kUnsupportedFileType).
    bool openGivenFile(const QString& path);
    // Files later starts handed over wait in turn: each opens once the one before it is done,
    // its questions answered.
    void queueHandedOverFile(const QString& path);
    void openNextHandedOverFile();
    // A file a later start handed over: the window comes to the front and the file opens.
    void openHandedOverFile(const QString& path);
    void offerStartupChoice();
    void openSample(int choice);

    wl::ReplayDocument* replay_; // a child: it outlives the windows, which go first
    std::unique_ptr<SingleInstanceLock> lock_;
    QPointer<DocumentShell> shell_;
    QPointer<CMainFrame> frame_;
    FileHandover* handover_ = nullptr; // a child; none without a private folder for the lock
    QStringList pendingHandovers_;
    bool openingHandover_ = false;
    bool handedOver_ = false;
    RecentFileList recent_;
    QString programPath_;
};

} // namespace wl::ui
