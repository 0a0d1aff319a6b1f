/*
 * Answers questions about the list's columns and writes the slip number as a fixed-width field.
 * Title, alignment and width share one range check, so an unknown column gives an empty title,
 * left alignment and width 0.
 */
#include "list/list_row.h"

#include "text/string_table.h"

#include <cstdio>

namespace wl {
namespace {

// The table is indexed by ListColumn and must follow its order; a forgotten entry would compile
// and be filled with zeros.
struct ColumnInfo {
    CellAlignment alignment;
    int width;
};

// The titles come from the string table (strings::kListColumnTitleFirst + column).
const ColumnInfo kColumns[kListColumnCount] = {
    {CellAlignment::Centre, 30}, {CellAlignment::Left, 100}, {CellAlignment::Centre, 80},
    {CellAlignment::Centre, 80}, {CellAlignment::Right, 80}, {CellAlignment::Right, 80},
    {CellAlignment::Right, 80},  {CellAlignment::Right, 80}, {CellAlignment::Centre, 80},
    {CellAlignment::Centre, 80}, {CellAlignment::Left, 80},  {CellAlignment::Right, 80},
    {CellAlignment::Right, 80},  {CellAlignment::Right, 80}, {CellAlignment::Right, 80},
    {CellAlignment::Right, 80},  {CellAlignment::Right, 80},
};

bool validColumn(int column) {
    return column >= 0 && column < kListColumnCount;
}

} // namespace

QString listColumnTitle(int column) {
    return validColumn(column) ? stringText(strings::kListColumnTitleFirst + column) : QString();
}

CellAlignment listColumnAlignment(int column) {
    return validColumn(column) ? kColumns[column].alignment : CellAlignment::Left;
}

int listColumnInitialWidth(int column) {
    return validColumn(column) ? kColumns[column].width : 0;
}

// Hidden columns are one block from kColX to the end, so a new visible column belongs before
// kColX.
bool listColumnHidden(int column) {
    return column >= kColX && column < kListColumnCount;
}

// Three bytes in either case: 7 gives "007", while 1000 would need a fourth digit and gives
// blanks.
QByteArray slipFieldText(int slip) {
    if (slip < 0 || slip > 999)
        return QByteArrayLiteral("   ");
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", slip);
    return QByteArray(buffer, 3);
}

} // namespace wl
