#pragma once
// The fill of the time-series list: it completes the node times (kept nodes, distances, headings,
// interpolation of missing times, durations, speeds, the shift onto the common timeline) and hands
// each shown layer's rows to the frame builder. The list window only shows what is computed here.
#include "list/list_row.h"
#include "model/replay_state.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace wl {

// The user's display choices (ColumnDsp section of the settings); out-of-range styles select 1.
struct ListStyles {
    int dateStyle = 1;      // columns 2 and 3
    int distanceStyle = 1;  // column 4
    int durationStyle = 1;  // column 6
    int speedStyle = 1;     // column 7
    int articleLength = 10; // column 10, bytes
};

// All rows of the list plus what is needed to turn them into text.
class ListTable {
public:
    const std::vector<ListRow>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const ListStyles& styles() const { return styles_; }
    // True once the fill completed its last step; otherwise columns 2, 3 and 4 show raw numbers.
    bool displayFormatted() const { return formatted_; }
    const TimeValue& dataFirstTime() const { return dataFirstTime_; }

    // Display text of a cell exactly as the list shows it (UTF-8 from the CP932 fields).
    QString cellText(int row, int column) const;
    // The date-time a date cell (columns 2 and 3) shows as an OLE date; nothing for other cells,
    // before the fill formatted the list, and where the cell shows no date (empty, invalid).
    std::optional<double> cellDate(int row, int column) const;
    // All 17 texts of a row (the command-line list and the spreadsheet export use this).
    QStringList rowTexts(int row) const;

    void clear();

private:
    friend class ListFiller;
    // The time of a date column of row, on the common timeline.
    TimeValue dateOf(const ListRow& row, int column) const;
    std::vector<ListRow> rows_;
    ListStyles styles_;
    TimeValue dataFirstTime_{};
    bool formatted_ = false;
};

// Called once per shown layer, right after its rows were added, with the index of its first row,
// the number of its rows and the layer index; false stops the fill (the builder reported why).
using LayerRowsSink = std::function<bool(const ListTable& table, int firstRow, int rowCount, int layer)>;
// Progress (current layer index, layer count), drawn by the playback bar as a strip.
using FillProgress = std::function<void(int layer, int layerCount)>;

// FillList: rebuilds every row from state. Returns false as soon as sink fails for a layer (the rows
// of the layers done so far stay, with raw numbers in columns 2 to 4); true otherwise.
bool FillList(ListTable& table, const ReplayState& state, const ListStyles& styles, const LayerRowsSink& sink,
              const FillProgress& progress = {});

} // namespace wl
