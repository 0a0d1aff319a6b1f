#pragma once
// "レイヤー管理": the modal window in which the user manages the layers of the loaded replay: the main
// layer, the names, which layers are shown, and the icons, one layer's or several layers' at once.
// Every change goes to the replay document at the moment it is made; the opener rebuilds the replay
// when visibility changed (openLayerManager). Rows are the layers in table order, shown and hidden alike.
#include <QDialog>
#include <functional>

class QMenu;
class QTreeWidget;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CLayerDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 314;
    static constexpr int kIdcList = 1029;
    static constexpr int kIdcPreview = 1026;
    enum Column { kColumnNo, kColumnMain, kColumnName, kColumnShown, kColumnCount };

    // redrawView repaints the replay behind the dialog after an icon change.
    CLayerDlg(wl::ReplayDocument& document, std::function<void()> redrawView, QWidget* parent = nullptr);
    ~CLayerDlg() override;

    QTreeWidget* list() const { return list_; }
    QWidget* preview() const { return preview_; }
    int previewLayer() const { return previewLayer_; }
    int clickedLayer() const { return clickedLayer_; }

    // A command of the popup, as if chosen (acting on clickedLayer or on the selected rows).
    void runCommand(int command);
    // The popup of a right click on row; nothing beside the rows.
    void openPopup(int row, const QPoint& globalPos);
    // The popup with its items, 319 greyed with fewer than two rows selected.
    QMenu* createMenu(QWidget* parent) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    void fitColumns();
    void setPreviewLayer(int layer);
    void onDoubleClick(int row, int column);
    void setMainLayer(int layer);
    void toggleShown(int row);
    void rename(int layer);
    void changeIcon(int layer);
    void applySameIcon(int source);
    QList<int> selectedRows() const;
    QString rowText(int row, int column) const;
    void paintPreview(class QPainter& painter, const QRect& area);
    void storePlacement();

    wl::ReplayDocument& document_;
    std::function<void()> redrawView_;
    QTreeWidget* list_ = nullptr;
    QWidget* preview_ = nullptr;
    int previewLayer_ = -1;
    int clickedLayer_ = -1;
    bool placed_ = false;
};

// OpenLayerManager (command 32772): the layer manager run modally; afterwards a change of visibility
// rebuilds the replay (markers kept) and a change of names refills the list; the document is marked
// modified whatever happened in the dialog. redrawView repaints the replay.
void openLayerManager(wl::ReplayDocument& document, QWidget* owner, const std::function<void()>& redrawView);

} // namespace wl::ui
