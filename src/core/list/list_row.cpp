#include "list/list_row.h"

#include <cstdio>

namespace wl {
namespace {

struct ColumnInfo {
    const char16_t* title;
    CellAlignment alignment;
    int width;
};

const ColumnInfo kColumns[kListColumnCount] = {
    {u"No", CellAlignment::Centre, 30},       {u"レイヤー名", CellAlignment::Left, 100},
    {u"到着日時", CellAlignment::Centre, 80}, {u"出発日時", CellAlignment::Centre, 80},
    {u"距離", CellAlignment::Right, 80},      {u"総距離", CellAlignment::Right, 80},
    {u"時間", CellAlignment::Right, 80},      {u"時速", CellAlignment::Right, 80},
    {u"経度", CellAlignment::Centre, 80},     {u"緯度", CellAlignment::Centre, 80},
    {u"記事", CellAlignment::Left, 80},       {u"位置X", CellAlignment::Right, 80},
    {u"位置Y", CellAlignment::Right, 80},     {u"方向", CellAlignment::Right, 80},
    {u"Ltno", CellAlignment::Right, 80},      {u"Stno", CellAlignment::Right, 80},
    {u"Ntno", CellAlignment::Right, 80},
};

bool validColumn(int column) {
    return column >= 0 && column < kListColumnCount;
}

} // namespace

QString listColumnTitle(int column) {
    return validColumn(column) ? QString::fromUtf16(kColumns[column].title) : QString();
}

CellAlignment listColumnAlignment(int column) {
    return validColumn(column) ? kColumns[column].alignment : CellAlignment::Left;
}

int listColumnInitialWidth(int column) {
    return validColumn(column) ? kColumns[column].width : 0;
}

bool listColumnHidden(int column) {
    return column >= kColX && column < kListColumnCount;
}

QByteArray slipFieldText(int slip) {
    if (slip < 0 || slip > 999)
        return QByteArrayLiteral("   ");
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", slip);
    return QByteArray(buffer, 3);
}

} // namespace wl
