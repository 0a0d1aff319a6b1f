#include "ui/frame/main_frame.h"

#include "document/environment_switches.h"
#include "document/replay_document.h"
#include "model/replay_state.h"
#include "replay/rebuild.h"
#include "replay/scene_renderer.h"
#include "replay/time_display.h"
#include "settings/settings_store.h"
#include "text/cp932.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/background_work.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/command_ids.h"
#include "ui/base/frame_placement.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/ribbon_images.h"
#include "ui/base/user_choices.h"
#include "ui/frame/capture_commands.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/frame/video_command.h"
#include "ui/help/help_dlg.h"
#include "ui/list/list_commands.h"
#include "ui/list/list_dlg.h"
#include "ui/list/window_stacking.h"
#include "ui/overlays/ruler_dlg.h"
#include "ui/overlays/time_dlg.h"
#include "ui/tools/about_dialog.h"
#include "ui/tools/gps_import_dialog.h"
#include "ui/tools/kanset_dialog.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/underbar/under_bar.h"
#include "ui/view/replay_view.h"
#include "ui/view/view_commands.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace wl::ui {

using namespace wl::ui::cmd;

namespace {

constexpr int kMinimumWidth = 400;
constexpr int kMinimumHeight = 300;
constexpr QSize kPreferredSize(1100, 760);

// The name part of a stored path: what follows the last separator of either kind.
QString namePart(const char* field, std::size_t width) {
    // Decoding comes before the search because the second byte of a two-byte CP932 character can
    // equal the backslash; searching the raw bytes could cut a name in half.
    const QString path = wl::fromCp932Field(field, width);
    // For "C:\data\run.dat" the last separator is at 7 and mid(8) gives "run.dat". Without a
    // separator the index is -1, so mid(0) keeps the whole text; a path that ends in a separator
    // gives an empty name.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace

CMainFrame::CMainFrame(wl::ReplayDocument& replay, DocumentShell& shell, QWidget* parent)
    : QMainWindow(parent), replay_(replay), state_(replay.state()), shell_(shell),
      programFolder_(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(ribbonIcon(RibbonImage::Application));
    createActions();
    installHandlers();

    ribbon_ = new CMyRibbonBar([this](int id) { return commandAction(id); }, this);
    setMenuWidget(ribbon_);
    connect(ribbon_, &CMyRibbonBar::aboutToShowMenu, this, &CMainFrame::updateCommandUi);
    connect(ribbon_, &CMyRibbonBar::recentChosen, this,
            [this](const QString& path) { shell_.openDocument(path, this); });

    view_ = new CQ40517View(replay_, this);
    setCentralWidget(view_);
    // The guide before the first load points at the button that sets the first file.
    view_->setGuideAnchorProvider([this]() -> std::optional<int> {
        QToolButton* button = ribbon_->commandButton(ID_FILE_SET);
        if (!button || !button->isVisible())
            return std::nullopt;
        return view_->mapFromGlobal(button->mapToGlobal(QPoint(0, 0))).x();
    });

    createBar();
    createOverlays();

    stampTime_ = 1;
    confirmCapture_ = 1;
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    placeAtStart();

    connect(&replay_, &wl::ReplayDocument::loaded, this, &CMainFrame::onReplayLoaded);
    connect(&replay_, &wl::ReplayDocument::noticed, this,
            [this](const wl::Result& notice) { wl::showResult(notice, this); });
    // The time-series list window is created by the first rebuild, before its list is filled.
    connect(&replay_, &wl::ReplayDocument::rangeComputed, this, &CMainFrame::ensureListWindow);
    connect(&shell_, &DocumentShell::pathChanged, this, &CMainFrame::updateTitle);
    connect(&shell_, &DocumentShell::modifiedChanged, this, &CMainFrame::updateTitle);
    connect(&shell_, &DocumentShell::aboutToSave, view_, &CQ40517View::storeScrollPosition);
    // Saving deselects every slip: their checkered borders go.
    connect(&shell_, &DocumentShell::documentSaved, view_, [this] {
        view_->resetSlipSelection();
        view_->viewport()->update();
    });

    // Availability follows the program state whenever the event loop runs out of work.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::updateCommandUi);
    showPathFields();
    updateTitle();
    updateCommandUi();
}

void CMainFrame::placeAtStart() {
    namespace s = wl::settings;
    const QSize minimum(kMinimumWidth, kMinimumHeight);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // The four values are saved by storePlacement() when the window closes. They are only a
    // proposal: restoredGeometry() gets the minimum size and the current screens and may return
    // nothing.
    const QRect stored(s::readInt(s::kMainFrameX), s::readInt(s::kMainFrameY), s::readInt(s::kMainFrameWidth),
                       s::readInt(s::kMainFrameHeight));
    QRect placed;
    if (const auto restored = frameplacement::restoredGeometry(stored, minimum, screens)) {
        placed = *restored;
    } else {
        // With no primary screen, the preferred 1100 x 760 grown by the decoration allowance
        // stands in for the available area, so firstGeometry() still has a rectangle to work with.
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QRect available =
            primary ? primary->availableGeometry()
                    : QRect(QPoint(0, 0), kPreferredSize.grownBy(frameplacement::kDecorationAllowance));
        placed = frameplacement::firstGeometry(kPreferredSize, minimum, available);
    }
    // resize() sets the size without the window decorations, while move() places the outer corner,
    // decorations included.
    resize(placed.size());
    move(placed.topLeft());
}

// Called from closeEvent() once the document question is settled, so a cancelled close leaves the
// stored placement as it was.
void CMainFrame::storePlacement() {
    namespace s = wl::settings;
    // A maximised window comes back at the size it had before.
    const bool normal = !isMaximized() && !isFullScreen() && !isMinimized();
    const QRect rect = normal ? QRect(pos(), size()) : normalGeometry();
    s::writeInt(s::kMainFrameX, rect.left());
    s::writeInt(s::kMainFrameY, rect.top());
    s::writeInt(s::kMainFrameWidth, rect.width());
    s::writeInt(s::kMainFrameHeight, rect.height());
}

void CMainFrame::createBar() {
    bar_ = new CUnderBar(replay_, *view_);
    // When the surfaces cannot be made, two messages appear, the bar is deleted and bar_ returns
    // to null. The frame goes on without a bar, which is why later uses of bar_ test it first.
    if (!bar_->createSurfaces()) {
        wl::showMessage(wl::msg::kMemoryFailed, this, QString(), wl::MessageIcon::Error);
        wl::showMessage(wl::msg::kUnderBarFailed, this, QStringLiteral("ShokiSettei\n"),
                        wl::MessageIcon::Error);
        delete bar_;
        bar_ = nullptr;
        return;
    }
    view_->setBarHeight(bar_->preferredHeight());
    view_->setBar(bar_);
    connect(bar_, &CUnderBar::chainRequested, this,
            [this](wl::ChainDirection direction) { runChainedFile(direction); });
    // The view keeps the keyboard focus; the bar's controls are reached with Tab.
    view_->setFocus();
}

// The QPointer is null when no list was made or it is already gone, and deleting null does
// nothing. Deleting a child here also takes it off the frame's child list, so Qt does not delete
// it a second time.
CMainFrame::~CMainFrame() {
    // The list window listens to the replay: it goes first.
    delete listWindow_.data();
}

void CMainFrame::createOverlays() {
    namespace s = wl::settings;
    const int style = bar_ ? bar_->strip()->dateStyle() : s::readInt(s::kUnderBarDateFormat);
    timeWindow_ = new CTimeDlg(replay_, style, view_);
    timeWindow_->setReplayArea([this] { return view_->replayAreaOnScreen(); });
    ruler_ = new CRulerDlg(replay_, *view_);
    ViewCommands& commands = view_->commands();
    commands.setWindowCommand(
        kTimeWindow, [this] { timeWindow_->toggle(); }, [this] { return timeWindow_->isVisible(); });
    commands.setWindowCommand(kTimeWindowHome, [this] { timeWindow_->showAtHome(); });
    commands.setWindowCommand(
        kRuler, [this] { ruler_->toggle(); }, [this] { return ruler_->isVisible(); });
    commands.setWindowCommand(kRulerHome, [this] { ruler_->showAtHome(); });

    connect(timeWindow_, &CTimeDlg::dateStyleChosen, this, &CMainFrame::dateStyleChosen);
    if (bar_)
        connect(bar_->strip(), &CTimeStrip::dateStyleChanged, timeWindow_, &CTimeDlg::setDateStyle);
    connect(&replay_, &wl::ReplayDocument::frameChanged, timeWindow_, &CTimeDlg::refresh);
    connect(&replay_, &wl::ReplayDocument::rebuilt, timeWindow_, &CTimeDlg::refresh);
    // The ruler measures at the zoom in force and stays inside the replay area whatever moves it: the
    // view's size, a scroll bar coming or going, the bar's height (all lay the bar out), the frame.
    connect(view_, &CQ40517View::zoomChanged, ruler_, &CRulerDlg::refresh);
    connect(view_, &CQ40517View::barLayoutRequested, ruler_, [this] { ruler_->keepInside(); });
    connect(this, &CMainFrame::windowMoved, ruler_, [this] { ruler_->keepInside(); });
    connect(this, &CMainFrame::windowMoved, timeWindow_, &CTimeDlg::followMainWindow);

    captures_ = std::make_unique<CaptureCommands>(
        replay_, *view_, this, [this] { return programFolder_; },
        [this] { return timeWindow_->dateStyle(); });
    setCommandHandler(ID_SHUTTER, [this] {
        captures_->capture(CaptureKind::Visible, {stampTime_ == 1, confirmCapture_ == 1});
    });
    setCommandHandler(ID_CAMERA_ALL, [this] {
        captures_->capture(CaptureKind::Whole, {stampTime_ == 1, confirmCapture_ == 1});
    });
    setCommandHandler(ID_CAMERA_FOLDER, [this] { captures_->chooseFolder(); });
    setCommandHandler(ID_FOLDER_OPEN, [this] { captures_->openFolder(); });
    setCommandHandler(ID_FILE_PRINT_DIRECT, [this] { captures_->print(stampTime_ == 1); });
}

void CMainFrame::dateStyleChosen(int style) {
    // The bar keeps the style and tells the time window; without a bar the window keeps it itself.
    if (bar_) {
        // No direct call to the time window is needed here, because the strip's dateStyleChanged
        // signal is connected to it.
        bar_->strip()->setDateStyle(style);
        return;
    }
    wl::settings::writeInt(wl::settings::kUnderBarDateFormat, style);
    timeWindow_->setDateStyle(style);
}

void CMainFrame::showOverlays(bool shown) {
    if (!shown) {
        // Hiding also cancels a show that still waits for the frame; otherwise showEvent() would
        // act on an outdated request.
        showOverlaysWithFrame_ = false;
        timeWindow_->hide();
        ruler_->hide();
        return;
    }
    // Tool windows of the frame come after it onto the screen, as the list window does.
    if (!isVisible()) {
        showOverlaysWithFrame_ = true;
        return;
    }
    // The ruler is shown first, then brought inside the replay area and refreshed for the current
    // zoom.
    timeWindow_->showWithTime();
    ruler_->show();
    ruler_->keepInside();
    ruler_->refresh();
}

// Makes one QAction for each table rule of the Action kind and files it under the rule's id. Rules
// of other kinds get no action, so commandAction() returns null for them.
void CMainFrame::createActions() {
    for (const CommandRule& rule : commandTable()) {
        if (rule.element != Element::Action)
            continue;
        const int id = rule.id;
        auto* action = new QAction(this);
        action->setData(id);
        action->setObjectName(QString::fromLatin1(rule.symbol));
        action->setText(commandText(rule));
        action->setToolTip(commandToolTip(id));
        action->setStatusTip(promptDescription(id));
        if (rule.image)
            action->setIcon(ribbonIcon(*rule.image));
        if (rule.check != CheckMark::None)
            action->setCheckable(true);
        // The id is captured by value because the lambda outlives this loop.
        connect(action, &QAction::triggered, this, [this, id] { dispatch(id); });
        actions_.insert(id, action);
    }
    // These lookups are used without a null test, so the command table must keep New, Open and
    // Save as Action rules.
    actions_.value(ID_FILE_NEW)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    actions_.value(ID_FILE_OPEN)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actions_.value(ID_FILE_SAVE)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}) {
        // A shortcut works only while its action belongs to a widget. Adding the three to the
        // frame keeps them working wherever the focus is inside this window.
        actions_.value(id)->setShortcutContext(Qt::WindowShortcut);
        addAction(actions_.value(id));
    }
}

// Fills the handler table for commands that need no capture object; createOverlays() adds the
// capture, folder and print handlers once captures_ exists. Check marks are not touched here, as
// dispatch() refreshes them after the handler returns.
void CMainFrame::installHandlers() {
    setCommandHandler(ID_FILE_SET, [this] { onSetTimeSeriesFile(); });
    setCommandHandler(ID_BEFORE_FILE, [this] { chooseLinkedFile(wl::ChainDirection::Backwards); });
    setCommandHandler(ID_NEXT_FILE, [this] { chooseLinkedFile(wl::ChainDirection::Forwards); });
    setCommandHandler(ID_ROUTE_DSP, [this] { view_->commands().run(ID_ROUTE_DSP, this); });
    setCommandHandler(ID_CHUUYA_SET, [this] { view_->commands().run(ID_CHUUYA_SET, this); });
    setCommandHandler(ID_CHANGE_ICON, [this] { view_->commands().run(ID_CHANGE_ICON, this); });
    setCommandHandler(ID_LIST_DSP, [this] {
        // The list window does not exist before the first rebuild, so there may be nothing to
        // show.
        if (!listWindow_)
            return;
        // A list the user cannot see is brought forward rather than hidden.
        if (listWindow_->isVisible() && !isWindowCovered(listWindow_)) {
            listWindow_->hide();
        } else {
            listWindow_->show();
            listWindow_->raise();
        }
    });
    // Flips between 1 and 0; the tests elsewhere compare with 1, so any other value counts as off.
    setCommandHandler(ID_CAMERA_TIME, [this] { stampTime_ = stampTime_ == 1 ? 0 : 1; });
    setCommandHandler(ID_CAMERA_MES, [this] { confirmCapture_ = confirmCapture_ == 1 ? 0 : 1; });
    setCommandHandler(ID_FILE_NEW, [this] { shell_.newDocument(this); });
    setCommandHandler(ID_FILE_OPEN, [this] {
        // An empty path means that the chooser was cancelled; nothing is opened then.
        const QString path = userChoices().openFileName(this, QString(), wl::documentFileFilter(),
                                                        chooserStartFolder(shell_.pathName()));
        rememberChosenFile(path);
        if (!path.isEmpty())
            shell_.openDocument(path, this);
    });
    setCommandHandler(ID_FILE_SAVE, [this] { shell_.save(this); });
    setCommandHandler(ID_FILE_SAVE_AS, [this] { shell_.saveAs(this); });
    setCommandHandler(ID_APP_EXIT, [this] { close(); });
    setCommandHandler(ID_HELP_DSP, [this] { showManual(this, programFolder_); });
    setCommandHandler(ID_APP_ABOUT, [this] {
        CAboutDlg about(this);
        modalDialogs().exec(about);
    });
    setCommandHandler(ID_KAN_SET, [this] { editEnvironment(); });
    setCommandHandler(ID_GPS_IMPORT, [this] { replayFromGpsTracks(); });
    setCommandHandler(ID_VIDEO_SAVE, [this] {
        // Frames carry the time as captures do when the capture menu says so. (A screen reader's
        // Press on the menu item returns before this runs: see queued_accessible_actions.h.)
        std::function<QString()> stamp;
        if (stampTime_ == 1)
            stamp = [this] { return wl::timeText(state_.settings, timeWindow_->dateStyle()); };
        saveReplayAsVideo(replay_, view_->showRoutes(), shell_.pathName(), stamp, this);
    });
}

void CMainFrame::editEnvironment() {
    // The dialog starts from the switches in force, and cancelling it changes nothing.
    CKansetDlg dialog(wl::currentEnvironmentSwitches(state_.settings, view_->showGuide()), this);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    // The switches are applied in two places because the guide display belongs to the view, not to
    // the replay.
    wl::applyEnvironmentSwitches(dialog.switches(), replay_);
    view_->setShowGuide(dialog.switches().guideDisplay);
    // The slip switches and the guide show at once.
    view_->viewport()->repaint();
}

wl::Result CMainFrame::makeContainerInBackground(const wl::TrackContainerRequest& request,
                                                 wl::TrackContainerMade& made) {
    // Large tracks take a while: they are read on a thread of their own behind a progress window
    // that can cancel, which leaves no file.
    wl::Result result = wl::Result::quietFailure();
    const WorkTexts texts{[](int percent) { return wl::stringText(wl::strings::kGpsProgress).arg(percent); },
                          wl::stringText(wl::strings::kGpsProgressStopping),
                          wl::stringText(wl::strings::kGpsProgressCancel)};
    runInBackground(texts, this, [&](WorkProgress& progress) {
        result = wl::makeTrackContainer(
            request, made, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    });
    return result;
}

void CMainFrame::replayFromGpsTracks() {
    CGpsImportDlg dialog(chooserStartFolder(shell_.pathName()), this);
    wl::TrackContainerMade made;
    // A refusal of the work brings the dialog back as it was filled, to change what was refused; a
    // cancel ends here, leaving no file.
    for (;;) {
        if (modalDialogs().exec(dialog) != QDialog::Accepted)
            return;
        const wl::Result result = makeContainerInBackground(dialog.request(), made);
        if (result.ok())
            break;
        if (result.messageId() == 0) // cancelled
            return;
        wl::showResult(result, this);
    }
    const wl::TrackContainerRequest& request = dialog.request();
    rememberChosenFile(request.output);
    // What was changed on the way (points outside the map, thinned tracks), and where it went.
    if (!made.warnings.isEmpty())
        wl::showMessage(wl::msg::kSaved, this,
                        wl::stringText(wl::strings::kGpsWarnings)
                                .arg((QStringList(request.output) + made.warnings).join(QLatin1Char('\n'))) +
                            QLatin1Char('\n'),
                        wl::MessageIcon::Information);
    // The new container starts a replay of its own, as choosing it for a new document does.
    if (state_.settings.loaded && !shell_.newDocument(this))
        return;
    importTimeSeries(request.output);
}

// A new handler replaces the earlier one for the same id, and an empty one removes it. The action
// changes only at the next updateCommandUi(), which passes the presence of a handler to the
// availability rule.
void CMainFrame::setCommandHandler(int id, std::function<void()> handler) {
    if (handler)
        handlers_.insert(id, std::move(handler));
    else
        handlers_.remove(id);
}

void CMainFrame::dispatch(int id) {
    // The action may have been triggered by a shortcut before the idle update switched it off.
    updateCommandUi();
    // A command without an action can still run if it has a handler; the enabled test applies only
    // where there is an action.
    QAction* action = commandAction(id);
    // This is a copy, so the handler stays valid even if it replaces or removes its own entry
    // while running.
    const auto handler = handlers_.value(id);
    if (!handler || (action && !action->isEnabled()))
        return;
    // Qt flips the mark of a checkable action before it reports the trigger. The refreshes before
    // and after the handler set the mark back to what the program state says.
    handler();
    updateCommandUi();
}

// Gathers the state the command rules depend on. One snapshot serves a whole pass of
// updateCommandUi(), so all rules are judged by the same state.
CommandContext CMainFrame::commandContext() const {
    CommandContext context;
    context.loaded = state_.settings.loaded != 0;
    context.listWindowExists = !listWindow_.isNull();
    context.stampTime = stampTime_ == 1;
    context.confirmCapture = confirmCapture_ == 1;
    return context;
}

void CMainFrame::updateCommandUi() {
    // Changing an action sends signals, and a call that comes back here during the loop returns at
    // once instead of starting a second pass.
    if (updatingUi_)
        return;
    updatingUi_ = true;
    const CommandContext context = commandContext();
    for (const CommandRule& rule : commandTable()) {
        QAction* action = commandAction(rule.id);
        if (!action)
            continue;
        const bool available = commandAvailable(rule, context, handlers_.contains(rule.id));
        if (action->isEnabled() != available)
            action->setEnabled(available);
        // setChecked() emits toggled but not triggered, so correcting a mark does not run the
        // command.
        if (action->isCheckable()) {
            const bool checked = commandChecked(rule, context);
            if (action->isChecked() != checked)
                action->setChecked(checked);
        }
    }
    updatingUi_ = false;
}

void CMainFrame::setEditText(int id, const QString& text) {
    if (QLineEdit* edit = ribbon_->editElement(id)) {
        edit->setText(text);
        // With the cursor at the start, a name longer than the field shows its beginning rather
        // than its end.
        edit->setCursorPosition(0);
    }
}

QString CMainFrame::editText(int id) const {
    // A missing field reads as empty text, just as setEditText() ignores one.
    QLineEdit* edit = ribbon_->editElement(id);
    return edit ? edit->text() : QString();
}

void CMainFrame::showPathFields() {
    const auto& s = state_.settings;
    // The paths sit in fixed-size arrays in the settings, so each is passed with its full width.
    // An empty name, from an unset path, is replaced by the "not set" text below.
    const QString series = namePart(s.timeSeriesPath, sizeof s.timeSeriesPath);
    const QString previous = namePart(s.previousFilePath, sizeof s.previousFilePath);
    const QString next = namePart(s.nextFilePath, sizeof s.nextFilePath);
    setEditText(ID_EDIT1, series.isEmpty() ? wl::stringText(wl::msg::kTimeSeriesFileNotSet) : series);
    setEditText(ID_EDIT2, previous.isEmpty() ? wl::stringText(wl::strings::kPreviousFileNotSet) : previous);
    setEditText(ID_EDIT3, next.isEmpty() ? wl::stringText(wl::strings::kNextFileNotSet) : next);
}

void CMainFrame::ensureListWindow() {
    if (listWindow_)
        return;
    auto* list = new CListDlg(replay_, this);
    list->setReplayArea([this] { return view_->replayAreaOnScreen(); });
    connect(this, &CMainFrame::windowMoved, list, &CListDlg::followMainWindow);
    connect(list, &CListDlg::centreOnNodeRequested, view_, &CQ40517View::centreOnNode);
    setListWindow(list);
    // The list stands above the main window as its tool window, so the main window must be on the
    // screen first; a list made during start-up appears with it.
    if (isVisible())
        list->show();
    else
        showListWithFrame_ = true;
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (showOverlaysWithFrame_) {
        // Cleared before the timer is set, so a later show of the frame, such as after minimising,
        // does not repeat the request.
        showOverlaysWithFrame_ = false;
        // Whether a replay is loaded is read when the timer fires, not when the overlays were
        // requested, so a change in between is respected.
        QTimer::singleShot(0, this, [this] { showOverlays(state_.settings.loaded != 0); });
    }
    if (showListWithFrame_ && listWindow_) {
        showListWithFrame_ = false;
        // After the frame was asked onto the screen: the window manager then knows the owner when
        // the list arrives and stacks the list above it.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the window may have been deleted between setting the timer and
            // its firing.
            if (listWindow_)
                listWindow_->show();
        });
    }
}

// Null both when there is no list window and when setListWindow() was given a widget of another
// class, so callers must test the result.
CListDlg* CMainFrame::listDialog() const {
    return qobject_cast<CListDlg*>(listWindow_.data());
}

void CMainFrame::setListWindow(QWidget* listWindow) {
    listWindow_ = listWindow;
    updateCommandUi();
}

// Common end of choosing a time-series file and of the GPS import. showResult() reports a failure
// to the user and turns the result into the true or false used here.
bool CMainFrame::importTimeSeries(const QString& path) {
    const bool imported = wl::showResult(replay_.importContainer(path), this);
    if (imported)
        view_->applyZoomAndScroll();
    else
        view_->viewport()->update();
    updateCommandUi();
    return imported;
}

void CMainFrame::onSetTimeSeriesFile() {
    const QString path = userChoices().openFileName(
        this, wl::stringText(wl::strings::kTimeSeriesChooserTitle),
        wl::stringText(wl::strings::kTimeSeriesChooserFilter), chooserStartFolder(shell_.pathName()));
    rememberChosenFile(path);
    if (path.isEmpty())
        return;
    importTimeSeries(path);
}

void CMainFrame::chooseLinkedFile(wl::ChainDirection direction) {
    const QString path = userChoices().openFileName(
        this, wl::stringText(wl::strings::kLinkedFileChooserTitle),
        wl::stringText(wl::strings::kLinkedFileChooserFilter), chooserStartFolder(shell_.pathName()));
    rememberChosenFile(path);
    if (path.isEmpty())
        return;
    // The fields are redrawn only when the replay accepted the path, so after a failure they keep
    // showing the earlier link.
    if (wl::showResult(replay_.setLinkedFile(direction, path), this))
        showPathFields();
}

bool CMainFrame::runChainedFile(wl::ChainDirection direction) {
    // The clock stands still while the chain is followed; it runs on once the next replay is shown.
    if (replay_.playing())
        replay_.togglePlay();
    // Kept apart from the result because reading the document can succeed while showing it fails.
    // The shell must then adopt the new document although this method returns false.
    bool opened = false;
    const wl::Result result = replay_.runChainedFile(direction, &opened);
    // Once the linked document was read it is the document, even when showing it failed.
    if (opened)
        shell_.adoptOpenedDocument();
    updateCommandUi();
    if (!wl::showResult(result, this))
        return false;
    // Relies on the clock being stopped at this point: the flip starts it. The early return above
    // leaves it stopped.
    replay_.togglePlay();
    return true;
}

void CMainFrame::onReplayLoaded(wl::ReplayDocument::LoadKind kind) {
    // A new document hides the overlays whatever the loaded flag says; other kinds of load show
    // them only while a time series is loaded.
    showOverlays(kind != wl::ReplayDocument::LoadKind::New && state_.settings.loaded != 0);
    if (kind == wl::ReplayDocument::LoadKind::Imported) {
        // An import names only the time-series file; the chained paths stay as they are shown.
        setEditText(ID_EDIT1,
                    namePart(state_.settings.timeSeriesPath, sizeof state_.settings.timeSeriesPath));
    } else {
        showPathFields();
    }
    updateCommandUi();
}

void CMainFrame::updateTitle() {
    // "[*]" is where the desktop shows the modified mark.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(shell_.title(), wl::stringText(wl::strings::kAppTitle)));
    // Comes after the title, because Qt shows the modified state through the "[*]" placeholder and
    // warns when the title has none.
    setWindowModified(shell_.isModified());
}

// ID_APP_EXIT also ends here through close(), so both ways out ask about unsaved changes. A false
// answer from saveModified() keeps the window open.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!shell_.saveModified(this)) {
        event->ignore();
        return;
    }
    storePlacement();
    QMainWindow::closeEvent(event);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A larger or smaller window moves the map's corners as a move does.
    if (!isMinimized())
        emit windowMoved();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Needs the view, which the constructor creates before placeAtStart() moves the frame.
    view_->placeBar();
    // A minimised window can report a position off the screen, and the ruler, which follows this
    // signal, would be placed by it.
    if (!isMinimized())
        emit windowMoved();
}

} // namespace wl::ui
