#pragma once
// The folder browser: a tree of the file system's folders under an instruction, the chosen folder's
// full path shown beneath it as the selection moves, and OK / Cancel.
#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace wl::ui {

class FolderBrowser : public QDialog {
    Q_OBJECT
public:
    FolderBrowser(const QString& title, const QString& instruction, const QString& startFolder,
                  QWidget* parent = nullptr);

    // The selected folder's full path; empty while none is selected.
    QString chosenFolder() const;

    QTreeView* tree() const { return tree_; }
    QLabel* instruction() const { return instruction_; }
    QLabel* status() const { return status_; }
    QPushButton* okButton() const { return ok_; }

private:
    void selectionMoved();

    QFileSystemModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    QLabel* instruction_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace wl::ui
