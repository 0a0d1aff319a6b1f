#include "gps/track_container.h"

#include "gps/replay_opening_check.h"
#include "gps/track_file_reader.h"
#include "gps/track_replay.h"
#include "model/cabinet_worker.h"
#include "model/container_import.h"
#include "model/same_file.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace wl {
namespace {

// Larger track or map files than this are not what a replay can show.
constexpr qint64 kMaxInputBytes = qint64(512) * 1024 * 1024;

Result readInput(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(msg::kOpenFailed,
                               path + QLatin1Char('\n') + file.errorString() + QLatin1Char('\n'));
    if (file.size() > kMaxInputBytes)
        return Result::failure(msg::kSizeTooLarge, path + QLatin1Char('\n'));
    bytes = file.readAll();
    return Result::success();
}

Result naming(const QString& path, const Result& result) {
    return result.ok() ? result
                       : Result::failure(result.messageId(), path + QLatin1Char('\n') + result.detail(),
                                         result.icon());
}

// The output may not be one of the files read (writing it would replace them), and its path must be
// one the import can keep.
Result checkOutput(const TrackContainerRequest& request) {
    QStringList inputs = request.trackFiles;
    if (!request.mapFile.isEmpty())
        inputs << request.mapFile;
    for (const QString& input : inputs)
        if (isSameFile(input, request.output))
            return Result::failure(msg::kSaveFailed,
                                   stringText(strings::kDetailOutputIsInput).arg(request.output) +
                                       QLatin1Char('\n'));
    QByteArray stored;
    return storableTimeSeriesPath(QFileInfo(request.output).absoluteFilePath(), stored);
}

} // namespace

Result makeTrackContainer(const TrackContainerRequest& request, TrackContainerMade& made) {
    if (Result output = checkOutput(request); !output)
        return output;
    std::vector<GpsTrack> tracks;
    for (const QString& path : request.trackFiles) {
        QByteArray bytes;
        if (Result read = readInput(path, bytes); !read.ok())
            return read;
        if (Result read = readTrackFile(bytes, QFileInfo(path).completeBaseName(), tracks); !read.ok())
            return naming(path, read);
    }
    TrackReplayOptions options;
    options.bounds = request.bounds;
    options.stayMetres = request.stayMetres;
    if (!request.mapFile.isEmpty()) {
        if (Result read = readInput(request.mapFile, options.mapPicture); !read.ok())
            return read;
    }
    TrackReplay replay;
    if (Result madeReplay = makeTrackReplay(tracks, options, replay); !madeReplay.ok())
        return request.mapFile.isEmpty() ? madeReplay : naming(request.mapFile, madeReplay);
    // A refusal other than the range's concerns the map the user gave (its size or its pixels).
    if (Result opens = checkReplayOpens(replay, request.stayMetres); !opens)
        return request.mapFile.isEmpty() || opens.messageId() == msg::kRangeTooShort
                   ? opens
                   : naming(request.mapFile, opens);
    const QFileInfo out(request.output);
    if (Result written = createCabinet(writeRouteData(replay.contents), QDateTime::currentDateTime(),
                                       out.absolutePath() + QLatin1Char('/'), out.fileName());
        !written.ok())
        return written;
    made.layers = static_cast<int>(replay.contents.layers.size());
    made.nodes = static_cast<int>(replay.contents.nodes.size());
    made.mapSize = QSize(replay.contents.map.mapWidth, replay.contents.map.mapHeight);
    made.warnings = replay.warnings;
    return Result::success();
}

} // namespace wl
