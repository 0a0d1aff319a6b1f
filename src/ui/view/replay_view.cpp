#include "ui/view/replay_view.h"

#include "model/replay_state.h"
#include "replay/replay_renderer.h"
#include "replay/ruler_geometry.h"
#include "replay/scene_renderer.h"
#include "replay/slip_layout.h"
#include "replay/slip_selection.h"
#include "replay/zoom.h"
#include "settings/settings_store.h"
#include "text/message.h"
#include "text/string_table.h"
#include "ui/base/blocking_wait.h"
#include "ui/base/command_ids.h"
#include "ui/base/popup_menus.h"
#include "ui/view/slip_commands.h"
#include "ui/view/slip_drag.h"
#include "ui/view/view_commands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace wl::ui {

CQ40517View::CQ40517View(wl::ReplayDocument& replay, QWidget* parent)
    : QAbstractScrollArea(parent), replay_(replay), state_(replay.state()),
      renderer_(std::make_unique<wl::ReplayRenderer>(replay, logicalDpiY())),
      selection_(std::make_unique<wl::SlipSelection>(replay)),
      slipDrag_(std::make_unique<SlipDrag>(replay, *renderer_, *this)) {
    renderer_->setCurrentSlipSource([this] { return selection_->current(); });
    commands_ = std::make_unique<ViewCommands>(replay_, *this);
    slipCommands_ = std::make_unique<SlipCommands>(replay_, *this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every paint covers its whole region: no erase in between, no flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // The popups open on the right button's release, as the replay's own gestures need: X11 would
    // deliver the context-menu event on the press, before "right button held + wheel" can scroll and
    // before the time strip inside the bar can open its own menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The pointer shape follows the mouse over slips, labels and icons.
    viewport()->setMouseTracking(true);
    setAccessibleName(wl::stringText(wl::strings::kReplayAreaName));
    setAccessibleDescription(wl::stringText(wl::strings::kReplayAreaDescription));
    showGuide_ = wl::settings::readInt(wl::settings::kGuideDsp) != 0;
    applyDocumentSize({100, 100});

    connect(&replay_, &wl::ReplayDocument::loaded, this, &CQ40517View::onReplayLoaded);
    connect(&replay_, &wl::ReplayDocument::rebuilt, this, [this] {
        updateFrame(true);
        viewport()->update();
    });
    connect(&replay_, &wl::ReplayDocument::frameChanged, this, [this] { updateFrame(false); });
}

void CQ40517View::onReplayLoaded(wl::ReplayDocument::LoadKind kind) {
    // Turned icons made from the previous file's icons must not be shown for this one.
    renderer_->sceneRenderer().forgetTurnedIcons();
    selection_->reset();
    slipDrag_->cancel();
    mapDrag_ = false;
    switch (kind) {
    case wl::ReplayDocument::LoadKind::New:
        initializeView();
        break;
    case wl::ReplayDocument::LoadKind::Imported:
        // The zoom and the scroll position follow once the whole import succeeded.
        showZoomText();
        viewport()->update();
        break;
    case wl::ReplayDocument::LoadKind::Opened:
        initializeView();
        updateFrame(true);
        break;
    }
}

bool CQ40517View::deferUntilShown(Placement placement) {
    // Scroll ranges and the zoom plan depend on the client size, which is only real once the window
    // is shown: a replay loaded at start-up is placed then.
    if (isVisible())
        return false;
    pendingPlacement_ = placement;
    return true;
}

void CQ40517View::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    const Placement pending = std::exchange(pendingPlacement_, Placement::None);
    if (pending == Placement::Initialize)
        initializeView();
    else if (pending == Placement::ZoomAndScroll)
        applyZoomAndScroll();
}

void CQ40517View::applyZoomAndScroll() {
    if (deferUntilShown(Placement::ZoomAndScroll))
        return;
    setZoom(state_.map.zoom, false, true);
    horizontalScrollBar()->setValue(state_.map.scrollX);
    verticalScrollBar()->setValue(state_.map.scrollY);
}

void CQ40517View::centreOnNode(int node) {
    if (node < 0 || node >= state_.nodeCount || node >= static_cast<int>(state_.nodes.size()))
        return;
    const float zoom = state_.map.zoom;
    const wl::NodeRecord& record = state_.nodes[static_cast<std::size_t>(node)];
    scrollToPoint(true, static_cast<int>(record.x * zoom), static_cast<int>(record.y * zoom));
}

CQ40517View::~CQ40517View() = default;

const wl::Scene& CQ40517View::scene() const {
    return renderer_->scene();
}

const wl::SlipLayout& CQ40517View::slips() const {
    return renderer_->slips();
}

QPoint CQ40517View::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

bool CQ40517View::hasHorizontalBar() const {
    return horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum();
}

bool CQ40517View::hasVerticalBar() const {
    return verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

void CQ40517View::applyDocumentSize(QSize size) {
    documentSize_ = size;
    // Decide the scroll bars here, as a scrolling view does, so that the client size is settled at
    // once: a bar is needed when the document exceeds the room left by the other bar.
    const QSize full = contentsRect().size();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = size.width() > full.width();
    bool needV = size.height() > full.height();
    if (needH && !needV)
        needV = size.height() > full.height() - extent;
    if (needV && !needH)
        needH = size.width() > full.width() - extent;
    const Qt::ScrollBarPolicy h = needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy v = needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // Changing a bar resizes the viewport, which reaches resizeEvent while the scroll area is still
    // laying out; that nested pass must not decide the bars again.
    settingBars_ = true;
    if (horizontalScrollBarPolicy() != h)
        setHorizontalScrollBarPolicy(h);
    if (verticalScrollBarPolicy() != v)
        setVerticalScrollBarPolicy(v);
    settingBars_ = false;

    const QSize client = viewport()->size();
    // A scroll bar that came or went changed the client area: the playback bar follows it.
    if (client != lastClientSize_) {
        lastClientSize_ = client;
        placeBar();
    }
    QScrollBar* hBar = horizontalScrollBar();
    QScrollBar* vBar = verticalScrollBar();
    hBar->setRange(0, std::max(0, size.width() - client.width()));
    vBar->setRange(0, std::max(0, size.height() - client.height()));
    hBar->setPageStep(std::max(1, client.width()));
    vBar->setPageStep(std::max(1, client.height()));
    // Line steps as a scrolling view has them by default: a tenth of a tenth of the document.
    hBar->setSingleStep(std::max(1, size.width() / 100));
    vBar->setSingleStep(std::max(1, size.height() / 100));
}

void CQ40517View::initializeView() {
    if (deferUntilShown(Placement::Initialize))
        return;
    if (!state_.settings.loaded && state_.settings.timeSeriesPath[0] == '\0') {
        applyDocumentSize({100, 100});
    } else {
        applyDocumentSize(
            wl::documentSize(true, state_.map.mapWidth, state_.map.mapHeight, state_.map.zoom, barHeight_));
        horizontalScrollBar()->setValue(state_.map.scrollX);
        verticalScrollBar()->setValue(state_.map.scrollY);
    }
    viewport()->update();
}

void CQ40517View::setZoom(float newZoom, bool keepAnchor, bool force) {
    if (!state_.settings.loaded)
        return;
    const bool fit = state_.map.fitToWindow != 0;
    if (!force && !fit && newZoom == state_.map.zoom)
        return;

    wl::ZoomInput in;
    in.newZoom = newZoom;
    in.keepAnchor = keepAnchor;
    in.fitToWindow = fit;
    in.oldZoom = state_.map.zoom;
    in.client = viewport()->rect();
    // Fitted, the map never needs scroll bars: fit into the area without them.
    in.fitArea = contentsRect().size();
    in.scroll = scrollPosition();
    in.anchor = anchor_;
    in.barHeight = barHeight_;
    in.mapWidth = state_.map.mapWidth;
    in.mapHeight = state_.map.mapHeight;
    const wl::ZoomPlan plan = wl::planZoom(in);

    replay_.setZoom(plan.zoom);
    anchor_ = plan.anchor;
    // A drag outline drawn at the old zoom no longer matches anything.
    slipDrag_->forgetOutline();
    applyDocumentSize(plan.documentSize);
    viewport()->update();
    scrollToPoint(true, plan.target.x(), plan.target.y());
    showZoomText();
    updateFrame(true);
    emit zoomChanged();
}

void CQ40517View::scrollToPoint(bool force, int x, int y) {
    wl::ScrollInput in;
    in.force = force;
    in.point = {x, y};
    in.client = viewport()->rect();
    in.scroll = scrollPosition();
    in.documentSize = documentSize_;
    in.hasHorizontalBar = hasHorizontalBar();
    in.hasVerticalBar = hasVerticalBar();
    in.barHeight = barHeight_;
    if (const auto target = wl::scrollTarget(in)) {
        horizontalScrollBar()->setValue(target->x());
        verticalScrollBar()->setValue(target->y());
    }
}

bool CQ40517View::updateFrame(bool force) {
    const wl::FrameUpdate update = renderer_->updateFrame(force);
    if (!update.rebuilt)
        return false;
    if (update.scroll)
        scrollToPoint(false, update.scrollTarget.x(), update.scrollTarget.y());
    const QRect dirty = update.dirty.toQRect().translated(-scrollPosition());
    lastInvalidated_ = update.dirty.toQRect();
    if (dirty.isEmpty())
        return true;
    // A tick paints its frame at once; a rebuild, an import or a zoom is followed by more changes
    // (zoom, scroll position), so those paint once together when the events have been handled.
    if (force)
        viewport()->update(dirty);
    else
        viewport()->repaint(dirty);
    return true;
}

void CQ40517View::showZoomText() {
    emit zoomTextChanged(QStringLiteral("%1%").arg(static_cast<int>(state_.map.zoom * 100)));
}

void CQ40517View::setBar(QWidget* bar) {
    bar_ = bar;
    if (bar_) {
        // Over the viewport, so that it stays put while the map scrolls and automation finds it
        // among the viewport's children (a scroll area lists only its viewport and scroll bars).
        bar_->setParent(viewport());
        bar_->raise();
    }
    placeBar();
}

QWidget* CQ40517View::bar() const {
    return bar_;
}

QRect CQ40517View::replayAreaOnScreen() const {
    const QWidget* client = viewport();
    return wl::rulerArea(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), barHeight_);
}

void CQ40517View::setBarHeight(int height) {
    barHeight_ = std::max(0, height);
    placeBar();
    if (state_.settings.loaded)
        applyDocumentSize(
            wl::documentSize(true, state_.map.mapWidth, state_.map.mapHeight, state_.map.zoom, barHeight_));
    viewport()->update();
}

void CQ40517View::placeBar() {
    if (!bar_)
        return;
    const QRect client = viewport()->rect();
    bar_->setGeometry(client.left(), client.top() + client.height() - barHeight_, client.width(), barHeight_);
    bar_->show();
    bar_->raise();
    emit barLayoutRequested(client.width());
}

void CQ40517View::setZoomSliderPosition(int position) {
    zoomSliderPosition_ = std::clamp(position, 0, wl::kZoomSliderMax);
}

bool CQ40517View::zoomable() const {
    return state_.map.hasBackground != 0 && state_.settings.loaded != 0;
}

bool CQ40517View::zoomToSliderPosition(int position) {
    if (!zoomable())
        return false;
    const int p = std::clamp(position, 0, wl::kZoomSliderMax);
    // A chosen zoom ends fit-to-window and comes back to where the fit started.
    const bool leaveFit = state_.map.fitToWindow != 0;
    if (leaveFit)
        replay_.setFitToWindow(false);
    setZoom(wl::sliderZoom(p), leaveFit, false);
    zoomSliderPosition_ = p;
    emit zoomSliderPositionChanged(p);
    return true;
}

bool CQ40517View::stepZoom(int step) {
    if (!zoomable())
        return false;
    const std::optional<int> next = wl::steppedSliderPosition(zoomSliderPosition_, step);
    return next && zoomToSliderPosition(*next);
}

bool CQ40517View::setFitToWindow(bool on) {
    if (!zoomable())
        return false;
    replay_.setFitToWindow(on);
    if (on) {
        zoomBeforeFit_ = state_.map.zoom;
        setZoom(10.0f, false, false);
    } else {
        setZoom(zoomBeforeFit_, true, false);
    }
    return true;
}

bool CQ40517View::resetZoom() {
    return zoomable() && zoomToSliderPosition(1);
}

void CQ40517View::setGuideAnchorProvider(std::function<std::optional<int>()> provider) {
    guideAnchorProvider_ = std::move(provider);
}

void CQ40517View::setShowRoutes(bool on) {
    showRoutes_ = on;
    viewport()->update();
}

void CQ40517View::setShowGuide(bool on) {
    showGuide_ = on;
    viewport()->update();
}

void CQ40517View::setNight(bool night) {
    if (isNight_ == night)
        return;
    isNight_ = night;
    viewport()->update();
}

std::optional<int> CQ40517View::guideAnchor() const {
    if (guideAnchorProvider_)
        return guideAnchorProvider_();
    // Without a provider, look for a visible element of the window that carries the command id.
    const QWidget* top = window();
    if (!top)
        return std::nullopt;
    const auto children = top->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if (w->isVisible() && w->property("commandId").toInt() == cmd::ID_FILE_SET) // the guide points at it
            return w->mapTo(top, QPoint(0, 0)).x() - viewport()->mapTo(top, QPoint(0, 0)).x();
    }
    return std::nullopt;
}

wl::RenderOptions CQ40517View::renderOptions() const {
    wl::RenderOptions options;
    options.showRoutes = showRoutes_;
    options.showGuide = showGuide_;
    options.isNight = isNight_;
    options.guideX = guideAnchor();
    options.guideInverted = guideInverted_;
    return options;
}

wl::RenderOptions CQ40517View::captureOptions() const {
    wl::RenderOptions options;
    options.showRoutes = showRoutes_;
    options.showGuide = false;
    options.isNight = isNight_;
    return options;
}

void CQ40517View::drawScene(QPainter& painter) {
    drawScene(painter, renderOptions());
}

void CQ40517View::drawScene(QPainter& painter, const wl::RenderOptions& options) {
    const QPoint scroll = scrollPosition();
    painter.save();
    painter.translate(-scroll);
    wl::RenderArea area;
    area.scroll = scroll;
    area.client = viewport()->size();
    renderer_->drawScene(painter, area, options);
    painter.restore();
}

void CQ40517View::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // A paint of nothing but the drag outline's edges puts back the pixels saved under them.
    if (!slipDrag_->restoreUnderOutline(painter, event->region()))
        drawScene(painter);
    slipDrag_->paintOutline(painter);
    if (centreLineShown_) {
        painter.resetTransform();
        const QRect client = viewport()->rect();
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        const int y = (client.top() + client.bottom() + 1) / 2 - barHeight_ / 2;
        const int x = (client.left() + client.right() + 1) / 2;
        painter.drawLine(client.left(), y, client.right(), y);
        painter.drawLine(x, client.top(), x, client.bottom());
    }

    const bool guideDrawn =
        (!renderer_->sceneRenderer().hasMapImage() || !state_.settings.loaded) && showGuide_ && guideAnchor();
    if (guideDrawn && !guideShown_ && !guideBlinkPending_) {
        guideBlinkPending_ = true;
        QTimer::singleShot(0, this, &CQ40517View::runGuideBlink);
    }
}

void CQ40517View::flashCentreLine() {
    centreLineShown_ = true;
    viewport()->repaint();
    blockingWait(1000);
    centreLineShown_ = false;
    viewport()->repaint();
}

void CQ40517View::runGuideBlink() {
    // The File Set picture flashes four times and ends as drawn; once per view lifetime.
    for (int i = 0; i < 8; ++i) {
        blockingWait(250);
        const std::optional<int> x = guideAnchor();
        if ((renderer_->sceneRenderer().hasMapImage() && state_.settings.loaded) || !x) {
            guideInverted_ = false;
            break;
        }
        guideInverted_ = !guideInverted_;
        viewport()->repaint(wl::SceneRenderer::guideFlashRect(*x));
    }
    guideInverted_ = false;
    guideShown_ = true;
    guideBlinkPending_ = false;
}

void CQ40517View::showViewMenu(const QPoint& globalPos) {
    int chosen = 0;
    std::unique_ptr<QMenu> menu(commands_->createMenu(this, &chosen));
    // The command runs once the menu is gone.
    popupMenus().exec(*menu, globalPos);
    menu.reset();
    if (chosen != 0)
        commands_->run(chosen, this);
}

void CQ40517View::storeScrollPosition() {
    replay_.setScrollPosition(scrollPosition());
}

void CQ40517View::scrollContentsBy(int, int) {
    // The model keeps the scroll position the replay was loaded or last saved with; the view's own
    // position goes there only when the document is saved.
    // Scrolling repaints the whole visible area.
    viewport()->update();
}

void CQ40517View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (settingBars_)
        return;
    applyDocumentSize(documentSize_);
    if (state_.settings.loaded && state_.map.fitToWindow) {
        // Fitted, the map follows the window at once; the scroll room and the scene follow it too so
        // that what is painted and what is invalidated stay in step.
        setZoom(state_.map.zoom, false, true);
    }
    const QSize client = viewport()->size();
    if (client != lastClientSize_)
        placeBar();
    lastClientSize_ = client;
}

void CQ40517View::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const bool up = delta > 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool right = event->buttons() & Qt::RightButton;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const bool vertical = hasVerticalBar();

    if (ctrl && shift) {
        if (vertical)
            h->setValue(h->value() + (up ? 1 : -1));
    } else if (ctrl) {
        if (!state_.map.fitToWindow) {
            if (const std::optional<int> next = wl::steppedSliderPosition(zoomSliderPosition_, up ? 1 : -1)) {
                setZoom(wl::sliderZoom(*next), false, false);
                zoomSliderPosition_ = *next;
                emit zoomSliderPositionChanged(*next);
                showZoomText();
            }
        }
    } else if (shift) {
        if (vertical)
            h->setValue(h->value() + (up ? -10 : 10));
    } else if (right) {
        rightWheelScrolled_ = true; // this right click scrolls; its release opens no popup
        if (vertical)
            h->setValue(h->value() + (up ? 10 : -10));
    } else if (vertical) {
        v->setValue(v->value() + (up ? -10 : 10));
    }

    // The scrolling view's own wheel step, when neither Shift nor Ctrl is held.
    if (!ctrl && !shift) {
        const int notches = delta / 120 != 0 ? delta / 120 : (up ? 1 : -1);
        v->setValue(v->value() - notches * QApplication::wheelScrollLines() * v->singleStep());
    }
    event->accept();
}

} // namespace wl::ui
