#pragma once
// The application's single top-level window: the ribbon bar on top, the replay view in the middle. It
// owns the command actions, routes each command to its handler and decides, whenever the interface is
// idle, which commands are available and checked.
//
// Windows plug their commands in with setCommandHandler; a command without a handler
// stays unavailable. The frame listens to the replay document: it shows the replay's paths and creates
// the time-series list window at the first replay rebuild. windowMoved() tells the floating windows
// that the frame moved.
#include "document/replay_document.h"
#include "gps/track_container.h"
#include "ui/frame/command_table.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;

#include <memory>

namespace wl {
struct ReplayState;
} // namespace wl

namespace wl::ui {

class CaptureCommands;
class CListDlg;
class CMyRibbonBar;
class CRulerDlg;
class CTimeDlg;
class DocumentShell;
class CQ40517View;
class CUnderBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(wl::ReplayDocument& replay, DocumentShell& shell, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQ40517View* view() const { return view_; }
    // The playback bar over the view's bottom; nullptr when it could not be created.
    CUnderBar* underBar() const { return bar_; }
    CMyRibbonBar* ribbonBar() const { return ribbon_; }
    // The floating time display and ruler over the view, made with the frame and kept for the run.
    CTimeDlg* timeWindow() const { return timeWindow_; }
    CRulerDlg* ruler() const { return ruler_; }
    // Captures, their folder and printing.
    CaptureCommands& captures() const { return *captures_; }
    DocumentShell& shell() const { return shell_; }
    wl::ReplayDocument& replay() const { return replay_; }
    const wl::ReplayState& state() const { return state_; }

    // Command routing.
    QAction* commandAction(int id) const { return actions_.value(id, nullptr); }
    void setCommandHandler(int id, std::function<void()> handler);
    bool hasCommandHandler(int id) const { return handlers_.contains(id); }
    // Recomputes availability and check marks (done by itself whenever the interface becomes idle).
    void updateCommandUi();
    CommandContext commandContext() const;

    // The three path fields 32775, 32812 and 32813.
    void setEditText(int id, const QString& text);
    QString editText(int id) const;
    // Shows the name parts of the time-series, previous and next paths, or their "未セット" texts.
    void showPathFields();

    // Where the shipped files (the manual) are looked for: the program's folder (by default the
    // running executable's).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Capture options, both on at every start of the program.
    int stampTime() const { return stampTime_; }
    int confirmCapture() const { return confirmCapture_; }

    // The time-series list window: created by the first rebuild and shown with the frame, then kept
    // for the run.
    void ensureListWindow();
    void setListWindow(QWidget* listWindow);
    QWidget* listWindow() const { return listWindow_; }
    CListDlg* listDialog() const;

    // Imports a container and, when it loaded, applies the zoom and the scroll position it brought;
    // false after the failure was shown.
    bool importTimeSeries(const QString& path);
    // runChainedFile: the clock stops, the next (Forwards) or previous (Backwards) document of the
    // chain replaces the replay and becomes the document, and the clock runs on in that direction;
    // false after the failure was shown (the clock stays stopped).
    bool runChainedFile(wl::ChainDirection direction);

signals:
    // The frame moved and is not minimised: floating windows that must stay inside the view check.
    void windowMoved(); // or resized

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The size and place of the last run when they can still be seen, else a first size that fits
    // the screen; written back when the window closes.
    void placeAtStart();
    void storePlacement();
    void createActions();
    void createBar();
    void createOverlays();
    // Shown while a time-series file is loaded, hidden otherwise; with the frame when it is not on the
    // screen yet.
    void showOverlays(bool shown);
    void dateStyleChosen(int style);
    void installHandlers();
    void dispatch(int id);
    void onSetTimeSeriesFile();
    void chooseLinkedFile(wl::ChainDirection direction);
    void onReplayLoaded(wl::ReplayDocument::LoadKind kind);
    // EditEnvironment: the environment dialog, applied on OK.
    void editEnvironment();
    // GPS tracks made into a container, then replayed in a new document.
    void replayFromGpsTracks();
    wl::Result makeContainerInBackground(const wl::TrackContainerRequest& request,
                                         wl::TrackContainerMade& made);
    void updateTitle();

    wl::ReplayDocument& replay_;
    const wl::ReplayState& state_;
    DocumentShell& shell_;
    CMyRibbonBar* ribbon_ = nullptr;
    CQ40517View* view_ = nullptr;
    CUnderBar* bar_ = nullptr;
    CTimeDlg* timeWindow_ = nullptr;
    CRulerDlg* ruler_ = nullptr;
    std::unique_ptr<CaptureCommands> captures_;
    bool showOverlaysWithFrame_ = false;
    QHash<int, QAction*> actions_;
    QHash<int, std::function<void()>> handlers_;
    QPointer<QWidget> listWindow_;
    QString programFolder_;
    int stampTime_ = 1;
    int confirmCapture_ = 1;
    bool updatingUi_ = false;
    bool showListWithFrame_ = false;
};

} // namespace wl::ui
