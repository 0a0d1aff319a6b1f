/*
 * Builds a whole replay from tracks: makeTrackReplay() checks the list, plans the map, plans the
 * nodes of the layers, and then adds the layers one by one. The steps run in that order because
 * nodes need the map's bounds and size, and an untimed layer needs the earliest time found in all
 * the others. Warnings and totals gather in a local TrackReplay along the way. A refusal at any
 * step ends the work at once with its own message.
 */
#include "gps/track_replay.h"

#include "gps/track_pictures.h"
#include "gps/track_replay_steps.h"
#include "model/replay_state.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>

namespace wl {
namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Empty bytes stand for a picture that could not be written.
    return writer.write(image) ? bytes : QByteArray();
}

bool hasPoints(const std::vector<GpsTrack>& tracks) {
    return std::any_of(tracks.begin(), tracks.end(), [](const GpsTrack& t) { return !t.points.empty(); });
}

Result checkTrackList(const std::vector<GpsTrack>& tracks) {
    // One track with points is enough; tracks without points may stand beside it and still take a
    // layer each.
    if (!hasPoints(tracks))
        return Result::failure(msg::kWrongFileFormat,
                               stringText(strings::kDetailNoTrackPoints) + QLatin1Char('\n'));
    if (static_cast<int>(tracks.size()) > kMaxLayers)
        return Result::failure(msg::kTooManyLayers,
                               stringText(strings::kDetailTrackCount).arg(tracks.size()).arg(kMaxLayers) +
                                   QLatin1Char('\n'));
    return Result::success();
}

// The earliest and latest time of the points on the map, and how many have one.
void noteTimes(const std::vector<PlannedNode>& nodes, TrackReplay& made) {
    // The totals in made carry over from call to call, so after the last track they span all of
    // them.
    for (const PlannedNode& n : nodes)
        for (const QDateTime& t : {n.arrival, n.departure}) {
            if (!t.isValid())
                continue;
            if (!made.firstTime.isValid() || t < made.firstTime)
                made.firstTime = t;
            if (!made.lastTime.isValid() || t > made.lastTime)
                made.lastTime = t;
        }
    made.timedPoints += static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [](const PlannedNode& n) { return n.arrival.isValid(); }));
}

// The projected, merged and thinned nodes of every track.
Result plannedLayers(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options,
                     const MapPlan& plan, std::vector<std::vector<PlannedNode>>& layers, TrackReplay& made) {
    int outside = 0;
    // One entry per track, even when none of its points lie on the map, because makeTrackReplay()
    // pairs layers[i] with tracks[i].
    for (const GpsTrack& track : tracks)
        layers.push_back(projectTrack(track, plan, outside));
    // Comes before noteTimes(), so the first and last time noted are those the replay will show.
    if (options.alignStarts)
        alignStarts(layers);
    for (std::vector<PlannedNode>& layer : layers) {
        // Noted before merging, while a node still is one recorded point; afterwards timedPoints
        // would count stays instead.
        noteTimes(layer, made);
        layer = mergeStays(std::move(layer), options.stayMetres);
        // One node after merging means the track stayed in place. Thinning keeps both ends of a
        // track, so it cannot undo this answer.
        made.moves = made.moves || layer.size() > 1;
    }
    if (outside > 0)
        made.warnings << stringText(strings::kWarningPointsOutside).arg(outside);
    // Thinned last and over all layers together, since the limit is on the replay's total number
    // of nodes.
    return thinToFit(layers, static_cast<std::size_t>(kMaxNodes), made.warnings);
}

// One layer and its nodes added to the replay.
Result addLayer(const GpsTrack& track, const std::vector<PlannedNode>& nodes, const QDateTime& fallbackStart,
                const TrackReplayOptions& options, TrackReplay& made, int& backwards) {
    RouteDataContents& c = made.contents;
    // The new layer's position in the list, which its nodes carry to refer to it; it also picks
    // the icon's colour.
    const int index = static_cast<int>(c.layers.size());
    const LayerTimes times = layerTimes(nodes, options.timeZone, fallbackStart);
    // Refused before anything is appended, so icons, layers and nodes stay in step.
    if (times.farFirst.isValid())
        return Result::failure(msg::kWrongFileFormat, stringText(strings::kDetailTimesTooFarApart)
                                                              .arg(track.name)
                                                              .arg(times.farFirst.toString(Qt::ISODate))
                                                              .arg(times.farLast.toString(Qt::ISODate)) +
                                                          QLatin1Char('\n'));
    if (!times.hasTimes)
        made.warnings << stringText(strings::kWarningTrackUntimed).arg(track.name);
    backwards += times.backwards;
    const QImage icon = paintTrackIcon(index);
    // The icon goes in before the layer record, which reads its encoded size from the end of the
    // list. BMP keeps the pixels exact, so the white background still matches the transparent
    // colour.
    c.icons.append(encoded(icon, "bmp"));
    c.layers.push_back(
        layerRecord(track.name, times.base, icon.size(), static_cast<int>(c.icons.last().size())));
    // layerTimes() gives one entry per node, so both lists share the index. In an untimed track
    // these entries were never filled in, and the base is fallbackStart.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        c.nodes.push_back(nodeRecord(index, nodes[i], times.nodes[i]));
    return Result::success();
}

} // namespace

// Reads "left,top,right,bottom" in degrees, for example "139.5,35.8,139.9,35.5". Spaces around a
// number are allowed and the decimal mark is a point whatever the system's locale; a missing or
// extra part gives no bounds.
std::optional<GeoBounds> parseBounds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    const GeoBounds bounds{v[0], v[1], v[2], v[3]};
    return bounds.isValid() ? std::optional(bounds) : std::nullopt;
}

Result makeTrackReplay(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options,
                       TrackReplay& out) {
    if (Result checked = checkTrackList(tracks); !checked)
        return checked;
    TrackReplay made;
    MapPlan plan;
    if (Result planned = planMap(tracks, options, plan); !planned)
        return planned;
    std::vector<std::vector<PlannedNode>> layers;
    if (Result planned = plannedLayers(tracks, options, plan, layers, made); !planned)
        return planned;

    made.contents.map = mapSettings(plan);
    made.contents.background = plan.picture;
    // A track without any time starts with the earliest of the others, so that it does not stretch
    // the replay's range to a day of its own.
    const QDateTime earliest = earliestTime(layers);
    // With no time in any track, the current time serves as the start of them all.
    const QDateTime fallbackStart = earliest.isValid() ? earliest : QDateTime::currentDateTime();
    int backwards = 0;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (Result added = addLayer(tracks[i], layers[i], fallbackStart, options, made, backwards); !added)
            return added;
    if (backwards > 0)
        made.warnings << stringText(strings::kWarningTimesBackwards).arg(backwards);
    // out is written only here, so after a refusal the caller still has what it held before.
    out = std::move(made);
    return Result::success();
}

} // namespace wl
