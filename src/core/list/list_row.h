#pragma once
// One row of the time-series list: one kept node of a shown layer, with the values derived from
// its neighbours and the display text of its 17 columns.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace wl {

enum ListColumn : int {
    kColNo = 0,
    kColLayerName,
    kColArrival,
    kColDeparture,
    kColDistance,
    kColTotal,
    kColDuration,
    kColSpeed,
    kColLongitude,
    kColLatitude,
    kColArticle,
    kColX,
    kColY,
    kColDirection,
    kColLayerIndex,
    kColSlipIndex,
    kColNodeIndex,
    kListColumnCount
};

enum class CellAlignment { Left, Centre, Right };

// Column titles ("No", "レイヤー名", ...), alignments and initial widths of the list window.
QString listColumnTitle(int column);
CellAlignment listColumnAlignment(int column);
int listColumnInitialWidth(int column);
// Columns 11..16 are kept filled but hidden in the window.
bool listColumnHidden(int column);

struct ListRow {
    int row = 0; // 1-based over the whole list
    int layerIndex = 0;
    int nodeIndex = 0;
    int x = 0;
    int y = 0;
    // Seconds: during the fill relative to the layer's baseTime, after the layer shift relative to
    // dataFirstTime. 0 = no time recorded.
    int64_t arrival = 0;
    int64_t departure = 0;
    int64_t distance = 0; // metres from the previous row of the layer
    int64_t total = 0;    // metres along the layer up to this row
    int64_t duration = 0; // seconds since the previous row's departure
    int64_t speed = 0;    // metres per hour; 0 when no speed could be computed
    float longitude = 0.0f;
    float latitude = 0.0f;
    int direction = 0; // tenths of a radian; 0 on a layer's first row
    int slip = -1;     // slip index of the node, -1 none
    bool firstOfLayer = false;
    bool speedKnown = false; // false on a first row and when the duration is 0 or negative
    QByteArray layerName;    // CP932
    QByteArray article;      // CP932, already clipped to the article length
};

// Column 15 and the frame table's slip field: "%03d" of the slip, or three blanks without one.
QByteArray slipFieldText(int slip);

} // namespace wl
