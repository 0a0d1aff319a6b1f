/*
 * Runs a modal list of a replay's layers in which edits go to the ReplayDocument at once and the
 * affected cells are then rewritten. Double clicks, the popup and Ctrl+A lead to runCommand, which
 * works on clickedLayer_ or on the selected rows; a double click in the shown column goes straight
 * to toggleShown. clickedLayer_ must therefore be set before a command runs, while previewLayer_
 * separately follows the current or clicked row and decides what the preview paints.
 * openLayerManager wraps the dialog: it copies visibility and names beforehand, compares them
 * afterwards and has the document rebuild or refill to match.
 */
#include "ui/tools/layer_dialog.h"

#include "document/replay_document.h"
#include "imaging/icon_editing.h"
#include "imaging/picture_draw.h"
#include "model/colour.h"
#include "settings/settings_store.h"
#include "text/cp932.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/command_ids.h"
#include "ui/base/frame_placement.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/popup_menus.h"
#include "ui/tools/icon_dialog.h"
#include "ui/tools/rename_dialog.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace wl::ui {
namespace {

// The area the first frame of the chosen layer's icon is drawn into.
class PreviewArea : public QWidget {
public:
    // The drawing is handed in as a function, so the widget knows nothing of layers. paintEvent
    // calls it without testing for an empty one, so a callable must be passed.
    PreviewArea(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// The popup's commands in their order, with their texts at kLayerMenuText + index.
constexpr int kMenuOrder[] = {cmd::kLayerSetMain,   cmd::kLayerRename,     cmd::kLayerShowHide,
                              cmd::kLayerSelectAll, cmd::kLayerChangeIcon, cmd::kLayerSameIcon};

} // namespace

// Creates the widgets, fills the rows and then connects the list's signals, so that filling
// triggers no handler. preview_ has to exist before the first row is made current, because that
// change reaches setPreviewLayer.
CLayerDlg::CLayerDlg(wl::ReplayDocument& document, std::function<void()> redrawView, QWidget* parent)
    : QDialog(parent), document_(document), redrawView_(std::move(redrawView)) {
    setObjectName(QStringLiteral("CLayerDlg"));
    setWindowTitle(stringText(strings::kLayerTitle));
    setModal(true);
    setSizeGripEnabled(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QString::number(kIdcList));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setColumnCount(kColumnCount);
    QStringList titles;
    for (int c = 0; c < kColumnCount; ++c)
        titles << stringText(strings::kLayerColumnFirst + c);
    list_->setHeaderLabels(titles);
    // These widths stay in force for an empty list; with at least one row, fitColumns replaces
    // them below.
    for (int c = 0; c < kColumnCount; ++c)
        list_->header()->resizeSection(c, c == kColumnMain ? 350 : (c == kColumnNo ? 60 : 100));
    list_->setToolTip(stringText(strings::kLayerListTip));
    list_->setAccessibleName(stringText(strings::kLayerListName));
    list_->setAccessibleDescription(stringText(strings::kLayerListTip));
    list_->setMinimumHeight(160);

    preview_ = new PreviewArea([this](QPainter& p, const QRect& r) { paintPreview(p, r); }, this);
    preview_->setObjectName(QString::number(kIdcPreview));
    preview_->setFixedSize(105, 105);
    preview_->setAccessibleName(stringText(strings::kLayerPreviewName));
    preview_->setAccessibleDescription(stringText(strings::kLayerPreviewDescription));
    auto* frame = new QGroupBox(stringText(strings::kLayerIconFrame), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(preview_);

    auto* mainNote = new QLabel(stringText(strings::kLayerMainNote), this);
    auto* sameNote = new QLabel(stringText(strings::kLayerSameIconNote), this);
    auto* notes = new QVBoxLayout;
    notes->addWidget(mainNote);
    notes->addWidget(sameNote);
    notes->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(frame, 0, Qt::AlignTop);
    top->addLayout(notes, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 10);
    layout->addLayout(top);
    layout->addWidget(list_, 1);

    // Accelerator table 363: Ctrl+A selects every row.
    auto* selectAll = new QAction(this);
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(selectAll, &QAction::triggered, this, [this] { runCommand(cmd::kLayerSelectAll); });
    addAction(selectAll);

    fillRows();
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        onDoubleClick(list_->indexOfTopLevelItem(item), column);
    });
    // Beside the rows itemAt gives null, which becomes index -1, and openPopup then opens nothing.
    // The position is relative to the viewport, so the viewport has to map it to the screen.
    connect(list_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        openPopup(list_->indexOfTopLevelItem(list_->itemAt(pos)), list_->viewport()->mapToGlobal(pos));
    });
    // Needed as well as currentItemChanged: a click beside the rows empties the preview but leaves
    // the current row as it was, so clicking that row again changes no current item.
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { setPreviewLayer(list_->indexOfTopLevelItem(item)); });
    // itemClicked is not sent for a click beside the rows, which previews no layer.
    list_->viewport()->installEventFilter(this);
    // Covers moves by keyboard, which send no itemClicked. The item is null when no row is
    // current.
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { setPreviewLayer(item ? list_->indexOfTopLevelItem(item) : -1); });
    if (list_->topLevelItemCount() > 0) {
        list_->setCurrentItem(list_->topLevelItem(0));
        previewLayer_ = 0;
        fitColumns();
    }
    // The size the layout asks for becomes the lower limit, which showEvent also passes on when it
    // restores a stored size.
    adjustSize();
    setMinimumSize(size());
}

CLayerDlg::~CLayerDlg() = default;

// Reads the text afresh from the document, so callers change the document first and ask
// afterwards. row is not checked here and must be a valid layer index.
QString CLayerDlg::rowText(int row, int column) const {
    const wl::ReplayState& state = document_.state();
    const wl::LayerRecord& layer = state.layers[static_cast<std::size_t>(row)];
    switch (column) {
    case kColumnNo:
        return QString::number(row + 1);
    case kColumnMain:
        return row == state.map.mainLayer ? stringText(strings::kLayerMainMark) : QString();
    case kColumnName:
        return fromCp932Field(layer.name, sizeof layer.name);
    default:
        // The value 1 alone counts as shown; anything else reads as hidden.
        return stringText(layer.shown == 1 ? strings::kLayerShown : strings::kLayerHidden);
    }
}

// Appends rows without clearing, so it expects an empty list. Row r then stands for layer r, which
// the index handling throughout the dialog relies on.
void CLayerDlg::fillRows() {
    const wl::ReplayState& state = document_.state();
    // The count is capped at the size of the layer table, because rowText indexes that table
    // unchecked.
    const int rows = std::min<int>(state.layerCount, static_cast<int>(state.layers.size()));
    for (int row = 0; row < rows; ++row) {
        auto* item = new QTreeWidgetItem(list_);
        for (int c = 0; c < kColumnCount; ++c)
            item->setText(c, rowText(row, c));
    }
}

void CLayerDlg::fitColumns() {
    // Header and cells, 15 pixels to spare, as the list window fits its columns.
    for (int c = 0; c < kColumnCount; ++c) {
        const int header = list_->header()->fontMetrics().horizontalAdvance(list_->headerItem()->text(c));
        // Must come before columnWidth is read: a fitted width of 82 with a header text of 40 ends
        // at 97, with a header text of 90 at 105.
        list_->resizeColumnToContents(c);
        list_->header()->resizeSection(c, std::max(header, list_->columnWidth(c)) + 15);
    }
}

bool CLayerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !list_->itemAt(mouse->position().toPoint()))
            setPreviewLayer(-1);
    }
    // The release is passed on, so the list still does its own click handling after the preview
    // was cleared.
    return QDialog::eventFilter(watched, event);
}

// Repaints on a change of index alone. When the icon behind the same index changes, as in
// changeIcon and applySameIcon, the caller has to update preview_ itself.
void CLayerDlg::setPreviewLayer(int layer) {
    if (layer == previewLayer_)
        return;
    previewLayer_ = layer;
    preview_->update();
}

void CLayerDlg::paintPreview(QPainter& painter, const QRect& area) {
    const wl::ReplayState& state = document_.state();
    if (previewLayer_ < 0 || previewLayer_ >= state.layerCount)
        return;
    const wl::LayerRecord& layer = state.layers[static_cast<std::size_t>(previewLayer_)];
    const QImage& icon = state.layerIconImages[static_cast<std::size_t>(previewLayer_)];
    // The frames lie side by side in one image: 128 pixels with 4 frames give a first frame 32
    // wide. No frames, or fewer pixels than frames (3 / 4 = 0), give 0 and nothing is drawn.
    const int frameWidth = layer.frameCount > 0 ? layer.imageWidth / layer.frameCount : 0;
    if (icon.isNull() || frameWidth <= 0)
        return;
    const QImage first = icon.copy(0, 0, frameWidth, layer.imageHeight);
    const QRect drawn = wl::fitRect(first.width(), first.height(), area);
    if (drawn.isEmpty())
        return;
    // Qt's default fast scaling picks existing pixels without blending, so the key colour survives
    // exactly and can be removed afterwards. Smooth scaling would mix it into the edges and leave
    // a fringe.
    const QImage scaled = first.size() == drawn.size() ? first : first.scaled(drawn.size());
    painter.drawImage(drawn.topLeft(),
                      layer.transparentColor == wl::kNoColour
                          ? scaled
                          : wl::withoutKeyColour(scaled, wl::qColourOf(layer.transparentColor).rgb()));
}

// Walks the list from the top, so the rows come in ascending order however the user selected them.
QList<int> CLayerDlg::selectedRows() const {
    QList<int> rows;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected())
            rows << row;
    return rows;
}

void CLayerDlg::onDoubleClick(int row, int column) {
    if (row < 0)
        return;
    // Set before the switch, because runCommand takes its target from here and not from an
    // argument.
    clickedLayer_ = row;
    switch (column) {
    case kColumnMain:
        runCommand(cmd::kLayerSetMain);
        break;
    case kColumnName:
        runCommand(cmd::kLayerRename);
        break;
    case kColumnShown:
        // Flips this one row, whereas the kLayerShowHide command flips the whole selection.
        toggleShown(row);
        break;
    default:
        break;
    }
}

QMenu* CLayerDlg::createMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menu317"));
    int index = 0;
    for (int command : kMenuOrder) {
        if (command == cmd::kLayerChangeIcon)
            menu->addSeparator();
        // index moves on with the commands and not with the separator, so the string table must
        // keep the texts in the order of kMenuOrder without a gap.
        QAction* action = menu->addAction(stringText(strings::kLayerMenuText + index++));
        action->setData(command);
        // The copy needs a source and at least one other row. The state is taken from the
        // selection at this moment, so a menu kept for later would go stale.
        if (command == cmd::kLayerSameIcon)
            action->setEnabled(selectedRows().size() >= 2);
    }
    return menu;
}

void CLayerDlg::openPopup(int row, const QPoint& globalPos) {
    if (row < 0)
        return;
    clickedLayer_ = row;
    // Keeps the menu alive until the command has finished, since chosen belongs to it and is read
    // after exec. Leaving it to its parent would pile up one menu per right click until the dialog
    // goes.
    std::unique_ptr<QMenu> menu(createMenu(this));
    if (QAction* chosen = popupMenus().exec(*menu, globalPos))
        runCommand(chosen->data().toInt());
}

// clickedLayer_ is -1 until a row has been double-clicked or had its popup opened; the methods
// that receive it reject negative indexes, so such a command does nothing.
void CLayerDlg::runCommand(int command) {
    switch (command) {
    case cmd::kLayerSetMain:
        setMainLayer(clickedLayer_);
        break;
    case cmd::kLayerRename:
        rename(clickedLayer_);
        break;
    case cmd::kLayerShowHide:
        // Each selected row is flipped by itself: with one shown and one hidden row selected, the
        // two swap.
        for (int row : selectedRows())
            toggleShown(row);
        break;
    case cmd::kLayerSelectAll:
        list_->selectAll();
        break;
    case cmd::kLayerChangeIcon:
        changeIcon(clickedLayer_);
        break;
    case cmd::kLayerSameIcon:
        applySameIcon(clickedLayer_);
        break;
    default:
        break;
    }
}

void CLayerDlg::setMainLayer(int layer) {
    // Read before the document changes, as the old index is needed afterwards to clear its mark.
    const int old = document_.state().map.mainLayer;
    if (layer < 0 || layer >= list_->topLevelItemCount() || layer == old)
        return;
    document_.setMainLayer(layer);
    // The old index may lie outside the list; topLevelItem then gives null and there is no mark to
    // clear.
    if (QTreeWidgetItem* item = list_->topLevelItem(old))
        item->setText(kColumnMain, QString());
    list_->topLevelItem(layer)->setText(kColumnMain, stringText(strings::kLayerMainMark));
}

void CLayerDlg::toggleShown(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item)
        return;
    // The direction comes from the cell's text, so that text has to match the document; the last
    // line restores this by reading the record again.
    const bool show = item->text(kColumnShown) != stringText(strings::kLayerShown);
    document_.setLayerShown(row, show);
    item->setText(kColumnShown, rowText(row, kColumnShown));
}

void CLayerDlg::rename(int layer) {
    if (layer < 0 || layer >= list_->topLevelItemCount())
        return;
    const wl::LayerRecord& record = document_.state().layers[static_cast<std::size_t>(layer)];
    CRenameDlg dialog(this);
    dialog.setName(cp932FieldBytes(record.name, sizeof record.name));
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    document_.renameLayer(layer, dialog.name());
    // Taken from the stored record and not from the dialog, so the row shows what the document now
    // holds.
    list_->topLevelItem(layer)->setText(kColumnName, rowText(layer, kColumnName));
}

void CLayerDlg::changeIcon(int layer) {
    if (layer < 0 || layer >= list_->topLevelItemCount())
        return;
    // The replay is redrawn when the edit reports true and a callback was given; the preview below
    // is repainted in either case.
    if (editLayerIcon(document_, layer, this) && redrawView_)
        redrawView_();
    preview_->update();
}

void CLayerDlg::applySameIcon(int source) {
    if (source < 0 || source >= list_->topLevelItemCount())
        return;
    const QList<int> targets = selectedRows();
    const wl::LayerRecord& record = document_.state().layers[static_cast<std::size_t>(source)];
    // The selection is expected to include the source, so one is taken off the count: three
    // selected rows make the question speak of two.
    const QString detail = stringText(strings::kDetailSameIconQuestion)
                               .arg(fromCp932Field(record.name, sizeof record.name))
                               .arg(targets.size() - 1);
    if (showMessage(msg::kApplyToLayerQuestion, this, detail, MessageIcon::Question) != kYes)
        return;
    // The selected rows are handed over whole, the source included where it is selected. On
    // failure the result is shown and the replay is not redrawn.
    const Result copied = document_.copyLayerIcon(source, std::vector<int>(targets.begin(), targets.end()));
    if (copied.ok()) {
        if (redrawView_)
            redrawView_();
    } else {
        showResult(copied, this);
    }
    preview_->update();
}

// Restores the stored place at the first show only; placed_ keeps later shows from moving the
// window again.
void CLayerDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    namespace s = wl::settings;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect stored(s::readInt(s::kLayerDlgX), s::readInt(s::kLayerDlgY), s::readInt(s::kLayerDlgWidth),
                       s::readInt(s::kLayerDlgHeight));
    // Without a usable stored rectangle there is no value, and the dialog keeps the size and place
    // it already has.
    if (const auto restored = frameplacement::restoredGeometry(stored, minimumSize(), screens)) {
        resize(restored->size());
        move(restored->topLeft());
    }
}

// Closing a dialog hides it whichever way it is closed, so this one spot catches them all.
void CLayerDlg::hideEvent(QHideEvent* event) {
    storePlacement();
    QDialog::hideEvent(event);
}

void CLayerDlg::storePlacement() {
    namespace s = wl::settings;
    // pos() includes the window frame and width() does not, just as move() and resize() expect in
    // showEvent. Mixing in geometry() would shift the window by its frame at each opening.
    s::writeInt(s::kLayerDlgX, pos().x());
    s::writeInt(s::kLayerDlgY, pos().y());
    s::writeInt(s::kLayerDlgWidth, width());
    s::writeInt(s::kLayerDlgHeight, height());
}

void openLayerManager(wl::ReplayDocument& document, QWidget* owner, const std::function<void()>& redrawView) {
    const wl::ReplayState& state = document.state();
    // Copies are needed because the dialog writes straight to the document. Comparing them with
    // the end state also means that a layer hidden and shown again causes no rebuild.
    std::vector<int> shown;
    std::vector<QByteArray> names;
    for (int i = 0; i < state.layerCount; ++i) {
        shown.push_back(state.layers[static_cast<std::size_t>(i)].shown);
        names.push_back(cp932FieldBytes(state.layers[static_cast<std::size_t>(i)].name,
                                        sizeof state.layers[static_cast<std::size_t>(i)].name));
    }
    CLayerDlg dialog(document, redrawView, owner);
    modalDialogs().exec(dialog);
    // Visibility takes precedence over names: when both changed, the document is rebuilt and
    // refillList is not called.
    bool shownChanged = false;
    bool namesChanged = false;
    for (int i = 0; i < state.layerCount && static_cast<std::size_t>(i) < shown.size(); ++i) {
        const wl::LayerRecord& layer = state.layers[static_cast<std::size_t>(i)];
        shownChanged |= layer.shown != shown[static_cast<std::size_t>(i)];
        namesChanged |= cp932FieldBytes(layer.name, sizeof layer.name) != names[static_cast<std::size_t>(i)];
    }
    // The list shows the layers' names: a new name is refilled into it at once.
    const Result result = shownChanged   ? document.rebuild(false)
                          : namesChanged ? document.refillList()
                                         : Result::success();
    showResult(result, owner);
    document.setModified(true);
    if (redrawView)
        redrawView();
}

} // namespace wl::ui
