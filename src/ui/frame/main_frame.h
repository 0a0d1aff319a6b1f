#pragma once
// The application's single top-level window: the ribbon bar on top, the replay view in the middle. It
// owns the command actions, routes each command to its handler and decides, whenever the interface is
// idle, which commands are available and checked.
//
// Windows that arrive later plug their commands in with setCommandHandler; a command without a handler
// stays unavailable. The frame creates the time-series list window at the first replay rebuild; the
// playback bar hands in its side of a rebuild with setBarRebuildHost. windowMoved() tells the floating
// windows that the frame moved.
#include "ui/frame/command_table.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class CMyRibbonBar;
class FrameListHost;
class FrameRebuildHost;
class CQ40517Doc;
class CQ40517View;
class QAction;

namespace wl {
class ImportHost;
class CListDlg;
class RebuildHost;
struct ReplayState;
} // namespace wl

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(wl::ReplayState& state, CQ40517Doc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQ40517View* view() const { return view_; }
    CMyRibbonBar* ribbonBar() const { return ribbon_; }
    CQ40517Doc& document() const { return document_; }
    wl::ReplayState& state() const { return state_; }

    // Command routing.
    QAction* commandAction(int id) const { return actions_.value(id, nullptr); }
    void setCommandHandler(int id, std::function<void()> handler);
    bool hasCommandHandler(int id) const { return handlers_.contains(id); }
    // Recomputes availability and check marks (done by itself whenever the interface becomes idle).
    void updateCommandUi();
    wl::ui::CommandContext commandContext() const;

    // The three path fields 32775, 32812 and 32813.
    void setEditText(int id, const QString& text);
    QString editText(int id) const;
    // Shows the name parts of the time-series, previous and next paths, or their "未セット" texts.
    void showPathFields();

    // Capture options, both on at every start of the program.
    int stampTime() const { return stampTime_; }
    int confirmCapture() const { return confirmCapture_; }

    // The time-series list window: created and shown by the first rebuild, then kept for the run.
    void ensureListWindow();
    void setListWindow(QWidget* listWindow);
    QWidget* listWindow() const { return listWindow_; }
    wl::CListDlg* listDialog() const;

    // The rebuild host the frame passes to every replay rebuild, and the list window's host.
    FrameRebuildHost& rebuildHost() const { return *rebuildHost_; }
    FrameListHost& listHost() const { return *listHost_; }
    void setBarRebuildHost(wl::RebuildHost* bar);

    // The replay rebuild with the list styles of the settings store; false after a reported failure.
    bool rebuildFrames(bool recomputeMarkers);
    // What the import of a time-series container uses to reach the windows.
    wl::ImportHost& importHost() const { return *importHost_; }
    // Imports a container and, when it loaded, applies the zoom and the scroll position it brought.
    bool importTimeSeries(const QString& path, const QString& fileName);
    // Applies the model's zoom to the view (forced) and scrolls to the stored scroll position.
    void applyZoomAndScroll();

signals:
    // The frame moved and is not minimised: floating windows that must stay inside the view check.
    void windowMoved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createActions();
    void installHandlers();
    void dispatch(int id);
    void onSetTimeSeriesFile();
    void onDocumentStarted();
    void onDocumentOpened();
    void updateTitle();

    wl::ReplayState& state_;
    CQ40517Doc& document_;
    CMyRibbonBar* ribbon_ = nullptr;
    CQ40517View* view_ = nullptr;
    QHash<int, QAction*> actions_;
    QHash<int, std::function<void()>> handlers_;
    QPointer<QWidget> listWindow_;
    std::unique_ptr<FrameRebuildHost> rebuildHost_;
    std::unique_ptr<FrameListHost> listHost_;
    std::unique_ptr<wl::ImportHost> importHost_;
    int stampTime_ = 1;
    int confirmCapture_ = 1;
    bool updatingUi_ = false;
};
