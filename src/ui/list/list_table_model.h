#pragma once
// The rows of the time-series list as a table model: it reads the computed rows live and never copies
// them, so a refill only needs a reset.
#include "list/list_fill.h"

#include <QAbstractTableModel>

namespace wl::ui {

class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListTableModel(const ListTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Tells the views that the rows were rebuilt.
    void refresh();

    static Qt::Alignment alignmentOf(int column);

private:
    const ListTable& table_;
};

} // namespace wl::ui
