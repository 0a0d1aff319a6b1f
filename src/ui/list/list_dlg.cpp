/*
 * Turns clicks on the list into commands and keeps the window placed on the screen. A right-click
 * or double-click sets clickedRow_, and runCommand then works on that row or on a setting. Style
 * and article commands go through the document, whose listChanged signal brings the new rows back
 * to the view. The document is held by reference, so it must outlive the window. Placement starts
 * at the first show; from then on keepingInside_ tells moveEvent to ignore the window's own moves,
 * and autoPlace_ records the corner that followMainWindow compares with.
 */
#include "ui/list/list_dlg.h"

#include "document/replay_document.h"
#include "settings/settings_store.h"
#include "text/cp932.h"
#include "text/string_table.h"
#include "ui/base/command_ids.h"
#include "ui/base/floating_place.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/popup_menus.h"
#include "ui/base/user_choices.h"
#include "ui/list/date_column_delegate.h"
#include "ui/list/list_commands.h"
#include "ui/list/list_export_command.h"
#include "ui/list/list_placement.h"
#include "ui/list/list_table_model.h"
#include "ui/list/text_width_cache.h"
#include "ui/tools/text_dialog.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <memory>

namespace wl::ui {
namespace {

constexpr int kInitialWidth = 720;
constexpr int kInitialHeight = 360;
constexpr int kColumnPadding = 15;
constexpr int kViewInset = 5;

} // namespace

CListDlg::CListDlg(ReplayDocument& replay, QWidget* parent)
    : QDialog(parent), replay_(replay), state_(replay.state()), frames_(replay.frames()) {
    setObjectName(QStringLiteral("CListDlg"));
    setWindowTitle(stringText(strings::kListTitle));
    setModal(false);
    // A tool window of the main window: the window manager keeps it above its owner.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setSizeGripEnabled(false);

    // The four colours of the painted date columns are taken from the system once, now.
    const QPalette system = palette();
    const DateColumnDelegate::Colours colours{system.color(QPalette::Active, QPalette::WindowText),
                                              system.color(QPalette::Active, QPalette::Base),
                                              system.color(QPalette::Active, QPalette::HighlightedText),
                                              system.color(QPalette::Active, QPalette::Highlight)};

    view_ = new QTableView(this);
    // The object name is the control id in decimal, "1029".
    view_->setObjectName(QString::number(listdlg::kIdcList));
    view_->setAccessibleName(stringText(strings::kListTitle));
    view_->setAccessibleDescription(stringText(strings::kListTableDescription));
    model_ = new ListTableModel(frames_.list(), this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setShowGrid(true);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All rows share this height; bringRowIntoView divides the viewport height by it to count the
    // rows of a page.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setStretchLastSection(false);
    // The selection stays as visible when the window loses the focus.
    QPalette listPalette = view_->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    view_->setPalette(listPalette);
    auto* dates = new DateColumnDelegate(colours, this);
    view_->setItemDelegateForColumn(kColArrival, dates);
    view_->setItemDelegateForColumn(kColDeparture, dates);
    // These widths last just for the columns that autoSizeColumns hides; the listChanged call
    // below measures the others.
    for (int c = 0; c < kListColumnCount; ++c)
        view_->setColumnWidth(c, listColumnInitialWidth(c));

    connect(view_, &QWidget::customContextMenuRequested, this, &CListDlg::showContextMenu);
    connect(view_, &QAbstractItemView::doubleClicked, this, &CListDlg::onDoubleClicked);

    setMinimumSize(listdlg::kMinimumWidth, listdlg::kMinimumHeight);
    resize(kInitialWidth, kInitialHeight);
    // Has to come after setModel, which creates the selection model that listChanged reads.
    listChanged();
    exportHandler_ = [this] { exportListToSpreadsheet(frames_.list(), this); };
    // Every rebuild, style command and article edit refills the list completely.
    connect(&replay_, &ReplayDocument::listChanged, this, &CListDlg::listChanged);
}

// Stores the outer corner, frame included, because showEvent reads it back as an outer position.
// Hiding the window writes nothing; the position is saved at destruction.
CListDlg::~CListDlg() {
    settings::writeInt(settings::kListDlgX, frameGeometry().left());
    settings::writeInt(settings::kListDlgY, frameGeometry().top());
}

// Spans all screens of the virtual desktop, so the list may stay on a second monitor. Without a
// screen the rectangle is empty, and openingSize then leaves the size as it is.
QRect CListDlg::desktop() const {
    const QScreen* where = screen();
    return where ? where->availableVirtualGeometry() : QRect();
}

// The selection and both scroll positions are read before refresh, because a model reset clears
// the selection and can move the view.
void CListDlg::listChanged() {
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    const int selectedRow = selected.isEmpty() ? -1 : selected.first().row();
    const int scrollX = view_->horizontalScrollBar()->value();
    const int scrollY = view_->verticalScrollBar()->value();
    model_->refresh();
    autoSizeColumns(true);
    // The row is restored by its number, not by its node: if a row was added above it, the
    // selection is now on a different node.
    if (selectedRow >= 0 && selectedRow < model_->rowCount())
        view_->selectRow(selectedRow);
    // Scrolling comes last, since selectRow can scroll the view itself. A position beyond the new
    // range is clamped by the scroll bar.
    view_->horizontalScrollBar()->setValue(scrollX);
    view_->verticalScrollBar()->setValue(scrollY);
    if (clickedRow_ >= model_->rowCount())
        clickedRow_ = -1;
}

// One cache serves all columns, so a text that recurs is measured once. With a title 40 pixels
// wide and a widest cell of 84, the column becomes 84 + 15 = 99 pixels wide.
void CListDlg::autoSizeColumns(bool hide) {
    TextWidthCache widths(QFontMetrics(view_->font()));
    const ListTable& table = frames_.list();
    for (int c = 0; c < kListColumnCount; ++c) {
        if (hide && listColumnHidden(c)) {
            view_->setColumnHidden(c, true);
            continue;
        }
        // Shows a column again that an earlier call with hide set had hidden.
        view_->setColumnHidden(c, false);
        int width = widths.width(listColumnTitle(c));
        for (int r = 0; r < table.rowCount(); ++r)
            width = std::max(width, widths.width(table.cellText(r, c)));
        view_->setColumnWidth(c, width + kColumnPadding);
    }
}

// Checks the row and then the node it names, against both nodeCount and the size of the node
// array. centreOnNode and editArticle index without further checks once this returns true.
bool CListDlg::validClickedRow() const {
    if (clickedRow_ < 0 || clickedRow_ >= frames_.list().rowCount())
        return false;
    const ListRow& row = frames_.list().rows()[static_cast<std::size_t>(clickedRow_)];
    return row.nodeIndex >= 0 && row.nodeIndex < state_.nodeCount &&
           row.nodeIndex < static_cast<int>(state_.nodes.size());
}

// Choosing an item just records its id in pendingCommand_; showContextMenu runs it later. A caller
// that executes the menu itself has to read the id and call runCommand.
QMenu* CListDlg::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto add = [this](QMenu* into, int command, const QString& text) {
        QAction* action = into->addAction(text);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { pendingCommand_ = command; });
        return action;
    };
    add(menu, cmd::kCentreOnNode, stringText(strings::kListCentreOnNode));
    add(menu, cmd::kEditArticle, stringText(strings::kListEditArticle));
    menu->addSeparator();
    add(menu, cmd::kColumnColour, stringText(strings::kListColumnColour));
    menu->addSeparator();
    for (const listdlg::StyleGroup& group : listdlg::styleGroups()) {
        QMenu* sub = menu->addMenu(group.title);
        // The group belongs to the sub-menu and is deleted with it. It keeps one style checked at
        // a time.
        auto* exclusive = new QActionGroup(sub);
        const int checked = listdlg::checkedCommand(group, settings::readInt(*group.key));
        for (const listdlg::StyleChoice& choice : group.choices) {
            QAction* action = add(sub, choice.command, choice.text);
            action->setCheckable(true);
            action->setChecked(choice.command == checked);
            exclusive->addAction(action);
        }
    }
    menu->addSeparator();
    QAction* exportAction = add(menu, cmd::kExport, stringText(strings::kListExport));
    exportAction->setEnabled(static_cast<bool>(exportHandler_));
    return menu;
}

void CListDlg::showContextMenu(const QPoint& viewportPos) {
    const QModelIndex index = view_->indexAt(viewportPos);
    // A right-click below the last row opens no menu and leaves clickedRow_ unchanged.
    if (!index.isValid())
        return;
    clickedRow_ = index.row();
    view_->selectRow(clickedRow_);
    std::unique_ptr<QMenu> menu(createContextMenu(this));
    // Cleared first, so that a menu dismissed without a choice leaves 0 and no earlier command
    // runs again.
    pendingCommand_ = 0;
    // The command runs once the menu is gone.
    popupMenus().exec(*menu, view_->viewport()->mapToGlobal(viewportPos));
    // The id is taken out and the menu destroyed before the command starts, as a command may open
    // a dialog with an event loop of its own.
    const int command = std::exchange(pendingCommand_, 0);
    menu.reset();
    if (command != 0)
        runCommand(command);
}

void CListDlg::onDoubleClicked(const QModelIndex& index) {
    if (!index.isValid())
        return;
    clickedRow_ = index.row();
    // Double-clicking a column is a shortcut for a menu command; columns not listed here do
    // nothing.
    switch (index.column()) {
    case kColNo:
        runCommand(cmd::kCentreOnNode);
        break;
    case kColArrival:
    case kColDeparture:
        runCommand(cmd::kColumnColour);
        break;
    case kColArticle:
        runCommand(cmd::kEditArticle);
        break;
    default:
        break;
    }
}

void CListDlg::runCommand(int command) {
    switch (command) {
    case cmd::kColumnColour:
        chooseColumnColour();
        return;
    case cmd::kCentreOnNode:
        centreOnNode();
        return;
    case cmd::kEditArticle:
        editArticle();
        return;
    case cmd::kExport:
        if (exportHandler_)
            exportHandler_();
        return;
    default:
        // Any id not handled above is tried as a style command; refillWithStyle drops it when no
        // style group has it.
        refillWithStyle(command);
        return;
    }
}

void CListDlg::refillWithStyle(int command) {
    const std::optional<listdlg::StyleCommand> style = listdlg::styleCommand(command);
    if (!style)
        return;
    // refillList is not given the style, so the setting must be stored before the call.
    settings::writeInt(*style->group->key, style->choice.value);
    showResult(replay_.refillList(), this);
}

void CListDlg::chooseColumnColour() {
    const QColor initial = colourFromBgr(settings::readListDateColumnColour());
    const QColor chosen = ui::userChoices().colour(this, initial);
    // An invalid colour means that nothing was chosen; the stored colour stays.
    if (!chosen.isValid())
        return;
    settings::writeListDateColumnColour(bgrFromColour(chosen));
    // A repaint is enough, because the date delegate reads the colour from the settings for each
    // unselected cell. No row text or column width changes.
    view_->viewport()->update();
}

void CListDlg::centreOnNode() {
    if (!validClickedRow())
        return;
    emit centreOnNodeRequested(frames_.list().rows()[static_cast<std::size_t>(clickedRow_)].nodeIndex);
}

void CListDlg::editArticle() {
    if (!validClickedRow())
        return;
    // Row and node are copied before the dialog opens: its event loop can deliver events that
    // change clickedRow_, and a refill can replace the rows.
    const int row = clickedRow_;
    const int node = frames_.list().rows()[static_cast<std::size_t>(row)].nodeIndex;
    int slip = frames_.list().rows()[static_cast<std::size_t>(row)].slip;
    if (slip >= state_.slipCount)
        slip = -1; // a stale reference: treat the node as having no slip yet

    CTextDlg dialog(this);
    // With no slip the dialog gets no text, and what the user enters goes to the node through
    // editArticle.
    if (slip >= 0) {
        const SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
        // The size of the fixed field limits how far the text is read.
        dialog.setText(cp932FieldBytes(record.text, sizeof record.text));
    }
    if (ui::modalDialogs().exec(dialog) != QDialog::Accepted)
        return;

    bool rebuilt = false;
    showResult(replay_.editArticle(node, dialog.text(), &rebuilt), this);
    // After a rebuild the row may be out of sight; without one, the scroll position is left alone.
    if (rebuilt)
        bringRowIntoView(row);
}

void CListDlg::bringRowIntoView(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    view_->selectRow(row);
    // At least 1, so that the division below cannot be by zero.
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    const int perPage = view_->viewport()->height() / rowHeight;
    // rowAt gives -1 when no row lies at the top, as in an empty list; 0 is used then.
    const int firstVisible = std::max(0, view_->rowAt(0));
    // With 20 rows to a page and row 10 at the top, rows 10 to 30 are left where they are, while
    // row 9 or 31 is scrolled to the centre.
    if (row < firstVisible || row > firstVisible + perPage)
        view_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
}

// Hides without finishing the dialog, so no result is set. QDialog's close handling also calls
// this, so closing keeps the window with its selection for the next show.
void CListDlg::reject() {
    hide();
}

// Enter closes the list like Escape, rather than acting on the selected row.
void CListDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CListDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Leaves 5 pixels free at the right and bottom: a 720 by 360 window gets a 715 by 355 table.
    // The lower limit of 0 prevents negative sizes.
    view_->setGeometry(0, 0, std::max(0, width() - kViewInset), std::max(0, height() - kViewInset));
}

void CListDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows keep the position the window had when it was hidden.
    if (placed_)
        return;
    // Placed once the window frame exists, so that the outer size is known.
    placed_ = true;
    const QPoint stored(settings::readInt(settings::kListDlgX), settings::readInt(settings::kListDlgY));
    const QWidget* main = parentWidget();
    // Set around the moves below so that moveEvent does not correct them halfway through.
    keepingInside_ = true;
    resize(listdlg::openingSize(size(), desktop()));
    // Outer size minus client size: placing works with outer rectangles, while resize takes the
    // client size. An outer 736 by 399 around 720 by 360 gives 16 by 39.
    const QSize frameMargins = frameGeometry().size() - size();
    // A stored 0, 0 counts as no position. On the stored path autoPlace_ stays empty, so
    // followMainWindow leaves such a window alone.
    if (stored != QPoint(0, 0)) {
        move(keptOnScreen(QRect(stored, frameGeometry().size()), desktop()).topLeft());
    } else {
        const QRect place =
            openingPlace(frameGeometry().size(), desktop(), main ? main->frameGeometry() : QRect(),
                         replayArea_ ? replayArea_() : QRect(), Qt::TopRightCorner);
        const QSize client = place.size() - frameMargins;
        // Over a small replay area the list may open smaller than it can be made by hand.
        setMinimumSize(minimumSize().boundedTo(client));
        resize(client);
        move(place.topLeft());
        autoPlace_ = place.topLeft();
    }
    keepingInside_ = false;
}

void CListDlg::followMainWindow() {
    // Placed by the program and not moved since: the window manager's placing of the main window, or
    // the user's moving it, takes the list along.
    if (!autoPlace_ || !isVisible() || frameGeometry().topLeft() != *autoPlace_)
        return;
    const QWidget* main = parentWidget();
    const QRect place =
        openingPlace(frameGeometry().size(), desktop(), main ? main->frameGeometry() : QRect(),
                     replayArea_ ? replayArea_() : QRect(), Qt::TopRightCorner);
    keepingInside_ = true;
    resize(place.size() - (frameGeometry().size() - size()));
    move(place.topLeft());
    keepingInside_ = false;
    // Must be updated after each move, or the next call would take the window for one the user had
    // moved and stop following.
    autoPlace_ = place.topLeft();
}

void CListDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Without this test the move below would enter this handler again.
    if (keepingInside_ || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QRect inside = keptOnScreen(frame, desktop());
    if (inside.topLeft() != frame.topLeft()) {
        keepingInside_ = true;
        move(inside.topLeft());
        keepingInside_ = false;
    }
}

} // namespace wl::ui
