/*
 * Serves a ListTable to Qt's views, fetching text from the table on demand and alignment from the
 * column number. Cells and headings share alignmentOf, so a title lines up with its column. The
 * table is held by reference and must outlive the model, and whoever rebuilds its rows has to call
 * refresh.
 */
#include "ui/list/list_table_model.h"

namespace wl::ui {

ListTableModel::ListTableModel(const ListTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : table_.rowCount();
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kListColumnCount;
}

Qt::Alignment ListTableModel::alignmentOf(int column) {
    switch (listColumnAlignment(column)) {
    case CellAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    // The rows may be rebuilt between a paint and the reset that follows it: check every access.
    if (!index.isValid() || index.row() >= table_.rowCount() || index.column() >= kListColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return table_.cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignmentOf(index.column()));
    default:
        return {};
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return listColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(alignmentOf(section));
    return {};
}

void ListTableModel::refresh() {
    // The pair encloses no work because the rows change elsewhere; it makes the views drop their
    // indexes and ask for the counts again.
    beginResetModel();
    endResetModel();
}

} // namespace wl::ui
