/*
 * Turns the nodes of a replay into finished list rows and turns those rows into cell text. Nodes
 * are sorted by layer first; each shown layer then passes through row building, time
 * interpolation, durations and speeds, and a shift to the common timeline before its rows go to
 * the sink. These steps share the table's row vector and work on index ranges from first up to,
 * but not including, end. The order matters because an arrival of 0 marks a missing time only
 * until interpolation and the shift have run. The text functions read the stored rows and choose
 * raw or styled output by the formatted flag.
 */
#include "list/list_fill.h"

#include "list/ole_date.h"
#include "list/route_geometry.h"
#include "list/value_formats.h"
#include "text/cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wl {

// Fills a ListTable; a friend of it so that the rows are written in place.
class ListFiller {
public:
    ListFiller(ListTable& table, const ReplayState& state, const ListStyles& styles)
        : table_(table), state_(state), styles_(styles), scale_(mapScale(state.map)) {}

    bool run(const LayerRowsSink& sink, const FillProgress& progress);

private:
    void addLayerRows(int layer, const std::vector<int>& nodes);
    void interpolateTimes(std::size_t first, std::size_t end);
    void durationsAndSpeeds(std::size_t first, std::size_t end);
    QByteArray articleOf(int slip) const;

    ListTable& table_;
    const ReplayState& state_;
    ListStyles styles_;
    MapScale scale_;
    float carry_ = 0.0f; // one fractional-second carry for the whole fill
};

namespace {

// Converting a float outside the target range to an integer is undefined in C++, so the value is
// bounded first. 2147483520 is the largest float below 2^31, since floats of that size are 128
// apart. Infinities and NaN give 0, not a bound.
int64_t clampToInt32(float v) {
    if (!std::isfinite(v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483520;
    if (v <= -2147483520.0f)
        return -2147483520;
    return static_cast<int64_t>(v);
}

} // namespace

QByteArray ListFiller::articleOf(int slip) const {
    QByteArray text =
        cp932FieldBytes(state_.slips[static_cast<std::size_t>(slip)].text, sizeof(SlipRecord::text));
    // Replaced before clipping, so that a line break uses one byte of the article length instead
    // of two.
    text.replace("\r\n", " ");
    return ClipArticle(text, styles_.articleLength);
}

// Appends one layer's kept nodes in index order. The first row keeps arrival and departure 0, the
// layer's base time, whatever times its node has; later rows without a recorded time also hold 0
// until interpolateTimes fills them.
void ListFiller::addLayerRows(int layer, const std::vector<int>& nodes) {
    const LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
    const QByteArray name = cp932FieldBytes(record.name, sizeof record.name);
    auto& rows = table_.rows_;
    const ListRow* previous = nullptr;
    for (int nodeIndex : nodes) {
        const NodeRecord& node = state_.nodes[static_cast<std::size_t>(nodeIndex)];
        // A node at the position of the previous kept node adds nothing to the route.
        if (previous && previous->x == node.x && previous->y == node.y)
            continue;
        ListRow row;
        row.row = static_cast<int>(rows.size()) + 1; // row base + rows of this layer so far + 1
        row.layerIndex = layer;
        row.nodeIndex = nodeIndex;
        row.x = node.x;
        row.y = node.y;
        row.layerName = name;
        row.longitude = longitudeAt(state_.map, node.x);
        row.latitude = latitudeAt(state_.map, node.y);
        // A reference past the slip table or beyond the three-digit field counts as no slip.
        if (node.slip >= 0 && node.slip < state_.slipCount && node.slip <= 999) {
            row.slip = node.slip;
            row.article = articleOf(node.slip);
        }
        if (!previous) {
            row.firstOfLayer = true;
        } else {
            row.distance = Distance(scale_, previous->x, previous->y, node.x, node.y);
            // Adds up the whole-metre distances, so the difference of two totals equals the sum of
            // the distances between them; interpolateTimes relies on this for its span.
            row.total = previous->total + row.distance;
            // An arrival of 0 discards the node's departure too, so the row counts as untimed as a
            // whole.
            if (node.arrivalSeconds != 0) {
                row.arrival = node.arrivalSeconds;
                row.departure = node.departureSeconds;
            }
            row.direction = Direction(previous->x, previous->y, node.x, node.y);
        }
        rows.push_back(std::move(row));
        previous = &rows.back();
    }
}

// Fills untimed rows between two anchors, the last timed row (or the layer's first) and the next
// timed one. Each row adds its share of the time to the departure of the row above, which is
// already filled because the loop runs downwards.
void ListFiller::interpolateTimes(std::size_t first, std::size_t end) {
    auto& rows = table_.rows_;
    std::size_t anchor = first;
    std::size_t nextTimed = first; // cached search position
    for (std::size_t i = first; i < end; ++i) {
        ListRow& row = rows[i];
        if (i == first || row.arrival != 0) {
            anchor = i;
            continue;
        }
        // Searches again only once the cached row has been passed, so the whole layer is scanned
        // about once. The rows searched lie below i and still hold their recorded times, never
        // interpolated ones.
        if (nextTimed <= i) {
            nextTimed = i + 1;
            while (nextTimed < end && rows[nextTimed].arrival == 0)
                ++nextTimed;
        }
        const int64_t prev = rows[i - 1].departure;
        if (nextTimed >= end) {
            // No later time to interpolate towards: the node is taken to be reached when the row above
            // is left, so its duration is 0 instead of a negative jump back to the layer's base time.
            row.arrival = row.departure = prev;
            continue;
        }
        const ListRow& timed = rows[nextTimed];
        const ListRow& last = rows[anchor];
        const int64_t span = timed.total - last.total;
        float t;
        if (span > 0) {
            // Time is shared by distance: with a departure at 100, the next arrival at 500 and 400
            // m between them, a row 300 m on gets 300 * 400 / 400 + 100 = 400.
            t = static_cast<float>(row.distance) * static_cast<float>(timed.arrival - last.departure) /
                    static_cast<float>(span) +
                static_cast<float>(prev);
        } else {
            // No distance between the anchors (every step rounds to 0 m): share the time evenly by rows.
            const auto steps = static_cast<float>(nextTimed - anchor);
            // With a departure at 10, an arrival at 40 and two untimed rows between, steps is 3
            // and the rows get 20 and 30.
            t = static_cast<float>(timed.arrival - last.departure) / steps + static_cast<float>(prev);
        }
        int64_t seconds = clampToInt32(t);
        // The next row starts from the truncated second, so the lost fraction is kept here. Two
        // steps of 10.6 from 0 give 10 with carry 0.6, then 20.6, which becomes 21 with carry 0.2.
        carry_ += t - static_cast<float>(seconds);
        if (carry_ > 1.0f) {
            carry_ -= 1.0f;
            seconds += 1;
        }
        row.arrival = row.departure = seconds;
    }
}

void ListFiller::durationsAndSpeeds(std::size_t first, std::size_t end) {
    auto& rows = table_.rows_;
    for (std::size_t i = first + 1; i < end; ++i) {
        ListRow& row = rows[i];
        row.duration = row.arrival - rows[i - 1].departure;
        if (row.duration > 0) {
            // Metres per hour: 500 m in 120 s gives 30 * 500 = 15000.
            const float perHour = 3600.0f / static_cast<float>(row.duration);
            const float speed = perHour * static_cast<float>(row.distance);
            // The bound lies just under the int64_t maximum of about 9.22e18, so the cast stays
            // defined; a larger speed is stored as 0 but still counts as known.
            row.speed = std::isfinite(speed) && std::fabs(speed) < 9.0e18f ? static_cast<int64_t>(speed) : 0;
            row.speedKnown = true;
        } else {
            // No time passed (or time ran backwards): there is no speed to show.
            row.speed = 0;
            row.speedKnown = false;
        }
    }
}

bool ListFiller::run(const LayerRowsSink& sink, const FillProgress& progress) {
    table_.rows_.clear();
    table_.styles_ = styles_;
    table_.dataFirstTime_ = state_.settings.dataFirstTime;
    table_.formatted_ = false;
    carry_ = 0.0f;

    // The nodes of each layer in index order (one pass over the node table).
    const int layerCount = std::clamp(state_.layerCount, 0, static_cast<int>(state_.layers.size()));
    // The stored counts are limited to the table sizes, so the loops below cannot index past
    // either table.
    const int nodeCount = std::clamp(state_.nodeCount, 0, static_cast<int>(state_.nodes.size()));
    std::vector<std::vector<int>> nodesOfLayer(static_cast<std::size_t>(layerCount));
    for (int n = 0; n < nodeCount; ++n) {
        const int layer = layerOfNode(state_, state_.nodes[static_cast<std::size_t>(n)]);
        if (layer >= 0 && state_.layers[static_cast<std::size_t>(layer)].shown)
            nodesOfLayer[static_cast<std::size_t>(layer)].push_back(n);
    }
    // A node enters at most one layer's list, so nodeCount is an upper bound for the rows.
    table_.rows_.reserve(static_cast<std::size_t>(nodeCount));

    for (int layer = 0; layer < layerCount; ++layer) {
        if (progress)
            progress(layer, layerCount);
        const LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
        if (!record.shown)
            continue;
        const std::size_t first = table_.rows_.size();
        addLayerRows(layer, nodesOfLayer[static_cast<std::size_t>(layer)]);
        const std::size_t end = table_.rows_.size();
        interpolateTimes(first, end);
        durationsAndSpeeds(first, end);
        // A layer whose base time is 90 s after dataFirstTime has an arrival of 30 moved to 120.
        // One that starts at or before it is left unshifted. Durations are differences within a
        // layer, so the shift does not change them.
        const int64_t shift = wholeSeconds(record.baseTime.date - state_.settings.dataFirstTime.date);
        if (shift > 0) {
            for (std::size_t i = first; i < end; ++i) {
                table_.rows_[i].arrival += shift;
                table_.rows_[i].departure += shift;
            }
        }
        // The sink sees shifted times, but the formatted flag is still false, so cellText gives it
        // raw numbers for dates and distance. A shown layer without nodes is reported too, with a
        // row count of 0.
        if (sink && !sink(table_, static_cast<int>(first), static_cast<int>(end - first), layer))
            return false;
    }
    table_.formatted_ = true;
    return true;
}

bool FillList(ListTable& table, const ReplayState& state, const ListStyles& styles, const LayerRowsSink& sink,
              const FillProgress& progress) {
    ListFiller filler(table, state, styles);
    return filler.run(sink, progress);
}

// The styles and the first time stay as they were; the next fill overwrites both.
void ListTable::clear() {
    rows_.clear();
    formatted_ = false;
}

// Only the date part moves; the status of dataFirstTime carries over, so an invalid start makes
// every date cell invalid.
TimeValue ListTable::dateOf(const ListRow& row, int column) const {
    TimeValue at = dataFirstTime_;
    at.date = addSeconds(at.date, column == kColArrival ? row.arrival : row.departure);
    return at;
}

std::optional<double> ListTable::cellDate(int rowIndex, int column) const {
    if (rowIndex < 0 || rowIndex >= rowCount() || !formatted_ ||
        (column != kColArrival && column != kColDeparture))
        return std::nullopt;
    const TimeValue at = dateOf(rows_[static_cast<std::size_t>(rowIndex)], column);
    if (at.status != static_cast<int32_t>(TimeStatus::Valid) || !oleDateToFields(at.date))
        return std::nullopt;
    return at.date;
}

QString ListTable::cellText(int rowIndex, int column) const {
    if (rowIndex < 0 || rowIndex >= rowCount())
        return QString();
    const ListRow& row = rows_[static_cast<std::size_t>(rowIndex)];
    switch (column) {
    case kColNo:
        return QString::number(row.row);
    case kColLayerName:
        return fromCp932(row.layerName);
    case kColArrival:
    case kColDeparture: {
        if (!formatted_)
            return QString::number(column == kColArrival ? row.arrival : row.departure);
        return FormatDate(dateOf(row, column), styles_.dateStyle);
    }
    case kColDistance:
        return formatted_ ? FormatMeters(row.distance, styles_.distanceStyle) : QString::number(row.distance);
    case kColTotal:
        return QString::number(row.total);
    case kColDuration:
        // A layer's first row has no row above to measure from, so duration and speed show a fixed
        // 0, while a later row without a known speed shows a blank.
        return row.firstOfLayer ? QStringLiteral("0")
                                : FormatDurationSeconds(row.duration, styles_.durationStyle);
    case kColSpeed:
        if (row.firstOfLayer)
            return QStringLiteral("0");
        return row.speedKnown ? FormatMeters(row.speed, styles_.speedStyle) : QString();
    case kColLongitude:
    case kColLatitude: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%f",
                      static_cast<double>(column == kColLongitude ? row.longitude : row.latitude));
        return QString::fromLatin1(buffer);
    }
    case kColArticle:
        return fromCp932(row.article);
    case kColX:
        return QString::number(row.x);
    case kColY:
        return QString::number(row.y);
    case kColDirection:
        return row.firstOfLayer ? QString() : QString::number(row.direction);
    case kColLayerIndex:
        return QString::number(row.layerIndex);
    case kColSlipIndex:
        return QString::fromLatin1(slipFieldText(row.slip));
    case kColNodeIndex:
        return QString::number(row.nodeIndex);
    default:
        return QString();
    }
}

// The result has kListColumnCount entries even for a row index out of range, where each text is
// empty.
QStringList ListTable::rowTexts(int row) const {
    QStringList texts;
    texts.reserve(kListColumnCount);
    for (int c = 0; c < kListColumnCount; ++c)
        texts.append(cellText(row, c));
    return texts;
}

} // namespace wl
