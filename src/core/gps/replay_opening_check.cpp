/*
 * Takes a replay's contents through the steps of opening a container, all in memory: written as
 * route data, imported into a fresh state, its map image prepared, its frames rebuilt. The first
 * step to fail ends the check and its result is returned as it is. A range found too short is the
 * exception: the times and movement of the replay are then examined to put a reason before the
 * detail.
 */
#include "gps/replay_opening_check.h"

#include "list/list_fill.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "replay/map_image.h"
#include "replay/rebuild.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <memory>

namespace wl {
namespace {

// Why the times of the replay's tracks leave no range to replay.
QString shortRangeReason(const TrackReplay& replay, double stayMetres) {
    // The count comes first because a first and a last time tell nothing about a span until two
    // points have times.
    if (replay.timedPoints < 2)
        return stringText(strings::kDetailTooFewTimedPoints).arg(replay.timedPoints);
    if (replay.firstTime == replay.lastTime)
        return stringText(strings::kDetailAllTimesEqual).arg(replay.firstTime.toString(Qt::ISODate));
    if (!replay.moves)
        return stringText(strings::kDetailNoMovement).arg(stayMetres);
    return stringText(strings::kDetailTimeSpanTooShort)
        .arg(replay.firstTime.toString(Qt::ISODate), replay.lastTime.toString(Qt::ISODate))
        .arg(replay.firstTime.secsTo(replay.lastTime));
}

} // namespace

Result checkReplayOpens(const TrackReplay& replay, double stayMetres) {
    // The buffer reads this array in place without owning it, so the array has to outlive it.
    QByteArray routeData = writeRouteData(replay.contents);
    QBuffer buffer(&routeData);
    buffer.open(QIODevice::ReadOnly);
    // A new replay's settings, as loading a container starts from them.
    auto state = std::make_unique<ReplayState>();
    state->settings = defaultReplaySettings();
    if (Result read = readImportedRouteData(buffer, *state); !read)
        return read;
    if (Result prepared = MapImage().prepare(*state); !prepared)
        return prepared;
    Result built = ReplayFrames().RebuildFrames(*state, ListStyles{});
    // The message id is kept because makeTrackContainer compares it with kRangeTooShort to decide
    // whether the map file is named in the refusal.
    if (built.messageId() == msg::kRangeTooShort)
        return Result::failure(built.messageId(),
                               shortRangeReason(replay, stayMetres) + QLatin1Char('\n') + built.detail(),
                               built.icon());
    return built;
}

} // namespace wl
