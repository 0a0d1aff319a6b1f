#pragma once
// "時系列リスト": the modeless time-series list window. It shows the rows the list fill computed,
// one per kept node of every shown layer, and carries the list's own commands: display styles,
// the date-column colour, centring the view on a node and editing a node's article.
#include <QDialog>
#include <functional>
#include <optional>

class QMenu;
class QTableView;

namespace wl {
class ReplayDocument;
class ReplayFrames;
struct ReplayState;
} // namespace wl

namespace wl::ui {

class ListTableModel;

class CListDlg : public QDialog {
    Q_OBJECT
public:
    // Shows the replay's list rows and follows every refill. Not shown yet; the creator shows it, and
    // the first showing places it (ListDlg/PX, PY) over parent, the main window.
    explicit CListDlg(ReplayDocument& replay, QWidget* parent = nullptr);
    // Stores the window position in ListDlg/PX, PY.
    ~CListDlg() override;

    QTableView* listView() const { return view_; }
    ListTableModel* model() const { return model_; }
    // The row last right-clicked or double-clicked; -1 none.
    int clickedRow() const { return clickedRow_; }

    // The rows were refilled: the view shows them afresh, keeping the selected row and the scroll
    // position where they still exist, and the column widths follow the new texts.
    void listChanged();
    // Column width = widest text of the column (title included) + 15 pixels; with hide, the columns of
    // positions, heading and indices get no width.
    void autoSizeColumns(bool hide);

    // Where the main window shows the map, on the screen: a list that has never been placed and finds
    // no room beside the main window opens over it, covering none of the main window's controls.
    void setReplayArea(std::function<QRect()> area) { replayArea_ = std::move(area); }
    // The main window moved or changed its size: a list placed by the program, and not moved since,
    // is placed again by the same rule.
    void followMainWindow();

    // Runs a command of the context menu on clickedRow.
    void runCommand(int command);
    // The context menu with the style items of the current settings checked. Its actions carry their
    // command id as data; the caller owns the menu.
    QMenu* createContextMenu(QWidget* parent);
    // The spreadsheet export behind command 32786 (exportListToSpreadsheet unless another is set); its
    // menu item is disabled while none is set.
    void setExportHandler(std::function<void()> handler) { exportHandler_ = std::move(handler); }

signals:
    // The centre-on-node command: the view centres on the node's map position.
    void centreOnNodeRequested(int node);

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showContextMenu(const QPoint& viewportPos);
    void onDoubleClicked(const QModelIndex& index);
    bool validClickedRow() const;
    void refillWithStyle(int command);
    void chooseColumnColour();
    void centreOnNode();
    void editArticle();
    void bringRowIntoView(int row);
    QRect desktop() const;

    ReplayDocument& replay_;
    const ReplayState& state_;
    const ReplayFrames& frames_;
    QTableView* view_ = nullptr;
    ListTableModel* model_ = nullptr;
    int clickedRow_ = -1;
    int pendingCommand_ = 0;
    bool keepingInside_ = false;
    bool placed_ = false;
    std::function<void()> exportHandler_;
    std::function<QRect()> replayArea_;
    std::optional<QPoint> autoPlace_; // where the program placed it last (outer top-left)
};

} // namespace wl::ui
