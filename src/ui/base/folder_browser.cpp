/*
 * Builds a dialog around a tree of folders. The tree's current row is the only record of the
 * choice: each move of it refreshes the path shown below and the OK button, and the chosen folder
 * is read from it on request. The widgets are children of the dialog and are deleted with it.
 */
#include "ui/base/folder_browser.h"

#include "text/string_table.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace wl::ui {

FolderBrowser::FolderBrowser(const QString& title, const QString& instruction, const QString& startFolder,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("folderBrowser"));
    setWindowTitle(title);

    instruction_ = new QLabel(instruction, this);
    instruction_->setWordWrap(true);

    model_ = new QFileSystemModel(this);
    // Only real folders of the file system: no files, no "." or "..".
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setRootPath(QDir::rootPath());

    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("folderTree"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    // Only the name column stays; the model's further columns describe files and would crowd the
    // tree.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setAccessibleName(instruction);
    // A mnemonic in the instruction's text moves the focus to the tree.
    instruction_->setBuddy(tree_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("folderStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setMinimumWidth(360);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept as a member because selectionMoved switches it on and off.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(stringText(strings::kFolderBrowserOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(stringText(strings::kFolderBrowserCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addWidget(tree_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    resize(420, 460);

    // setModel gives the tree a new selection model, so this connection has to follow it. The slot
    // also uses the status label and the OK button, which must exist by now.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderBrowser::selectionMoved);
    const QModelIndex start = model_->index(QDir::cleanPath(startFolder));
    // A start folder the model cannot find gives an invalid index, and the tree then opens without
    // a preselected folder.
    if (start.isValid()) {
        tree_->setCurrentIndex(start);
        tree_->scrollTo(start);
    }
    // Called directly because no change is signalled when nothing was preselected; OK would
    // otherwise start enabled without a folder.
    selectionMoved();
}

// Empty while no row is current. The model's paths use forward slashes, so on Windows C:/a is
// returned with a backslash.
QString FolderBrowser::chosenFolder() const {
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? QDir::toNativeSeparators(model_->filePath(current)) : QString();
}

void FolderBrowser::selectionMoved() {
    const QString path = chosenFolder();
    status_->setText(path);
    ok_->setEnabled(!path.isEmpty());
}

} // namespace wl::ui
