#include "gps/track_container.h"

#include "gps/georeferenced_map.h"
#include "gps/gpsbabel_conversion.h"
#include "gps/input_file.h"
#include "gps/replay_opening_check.h"
#include "gps/track_file_reader.h"
#include "gps/track_names.h"
#include "gps/track_replay.h"
#include "model/cabinet_worker.h"
#include "model/container_import.h"
#include "model/same_file.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/track_tile_map.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace wl {
namespace {

// Larger map pictures than this are not what a replay can show.
constexpr qint64 kMaxMapBytes = qint64(512) * 1024 * 1024;

// The map picture, whole: the container keeps its encoded bytes.
Result readMap(const QString& path, QByteArray& bytes) {
    QFile file;
    if (Result opened = openInputFile(path, file); !opened.ok())
        return opened;
    const qint64 size = file.size();
    if (size > kMaxMapBytes)
        return Result::failure(msg::kSizeTooLarge, path + QLatin1Char('\n'));
    // No bytes would stand for no picture at all, and a plain map would be drawn in its place.
    if (size == 0)
        return Result::failure(msg::kWrongFileFormat, path + QLatin1Char('\n') +
                                                          stringText(strings::kGpsMapEmpty) +
                                                          QLatin1Char('\n'));
    bytes = file.read(size);
    if (bytes.size() != size)
        return Result::failure(msg::kOpenFailed,
                               path + QLatin1Char('\n') +
                                   stringText(strings::kGpsReadFailed).arg(file.errorString()) +
                                   QLatin1Char('\n'));
    return Result::success();
}

Result naming(const QString& path, const Result& result) {
    return result.ok() || result.messageId() == 0
               ? result
               : Result::failure(result.messageId(), path + QLatin1Char('\n') + result.detail(),
                                 result.icon());
}

// The tracks of a file in a format the user chose by its gpsbabel name, converted through gpsbabel.
Result readConvertedTracks(const QString& path, const QString& format, std::vector<GpsTrack>& tracks,
                           TrackReading& reading, const std::function<bool(qint64 position)>& goOn) {
    reading.goOn = [&goOn] { return goOn(0); };
    const Result read =
        readTracksThroughGpsbabel(path, format, QFileInfo(path).completeBaseName(), tracks, reading);
    reading.goOn = {};
    return naming(path, read);
}

// A map picture without bounds is placed by its own georeference (warped when it is not linear in
// longitude and latitude already).
Result placeMap(const TrackContainerRequest& request, TrackReplayOptions& options,
                const std::function<bool(qint64 position)>& goOn) {
    if (request.bounds)
        return Result::success();
    GeoBounds bounds;
    const auto goOnWarping = [&goOn] { return goOn(0); };
    if (Result placed = placeMapByGeoreference(request.mapFile, options.mapPicture, bounds, goOnWarping);
        !placed)
        return naming(request.mapFile, placed);
    options.bounds = bounds;
    return Result::success();
}

// The tracks of one file, read as a stream; reading counts the points of every file.
Result readTracks(const QString& path, const QString& format, std::vector<GpsTrack>& tracks,
                  TrackReading& reading, const std::function<bool(qint64 position)>& goOn) {
    if (!format.isEmpty())
        return readConvertedTracks(path, format, tracks, reading, goOn);
    QFile file;
    if (Result opened = openInputFile(path, file); !opened.ok())
        return opened;
    reading.goOn = [&file, &goOn] { return goOn(file.pos()); };
    const Result read = readTrackFile(file, QFileInfo(path).completeBaseName(), tracks, reading);
    reading.goOn = {};
    if (file.error() == QFileDevice::ReadError)
        return Result::failure(msg::kOpenFailed,
                               path + QLatin1Char('\n') +
                                   stringText(strings::kGpsReadFailed).arg(file.errorString()) +
                                   QLatin1Char('\n'));
    return naming(path, read);
}

// The bytes of every input, for the progress: what the names hold now (what is not a regular file
// is refused when opened).
qint64 inputBytes(const TrackContainerRequest& request) {
    qint64 total = 0;
    for (const QString& path : request.trackFiles)
        total += QFileInfo(path).size();
    if (!request.mapFile.isEmpty())
        total += QFileInfo(request.mapFile).size();
    return total;
}

// The output may not be one of the files read (writing it would replace them), and its path must be
// one the import can keep.
Result checkOutput(const TrackContainerRequest& request) {
    QStringList inputs = request.trackFiles;
    if (!request.mapFile.isEmpty())
        inputs << request.mapFile;
    if (!request.tiles.isEmpty())
        inputs << request.tiles;
    for (const QString& input : inputs)
        if (isSameFile(input, request.output))
            return Result::failure(msg::kSaveFailed,
                                   stringText(strings::kDetailOutputIsInput).arg(request.output) +
                                       QLatin1Char('\n'));
    QByteArray stored;
    return storableTimeSeriesPath(QFileInfo(request.output).absoluteFilePath(), stored);
}

// The wall clock of the replay and whether its tracks start together.
void applyTimeOptions(const TrackContainerRequest& request, TrackReplayOptions& options) {
    options.timeZone = request.timeZone;
    options.alignStarts = request.alignStarts;
}

// The name of the file each track came from, for the tracks read since the last call.
void noteFileOfTracks(const QString& path, std::size_t trackCount, QStringList& fileNames) {
    while (static_cast<std::size_t>(fileNames.size()) < trackCount)
        fileNames << QFileInfo(path).completeBaseName();
}

} // namespace

Result makeTrackContainer(const TrackContainerRequest& request, TrackContainerMade& made,
                          const TrackContainerProgress& progress) {
    if (Result output = checkOutput(request); !output)
        return output;
    const qint64 total = inputBytes(request);
    qint64 done = 0;
    auto goOn = [&](qint64 position) {
        return !progress || progress(std::min(total, done + position), total);
    };
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    reading.inputZone = request.timeZone;
    QStringList fileOfTrack;
    for (const QString& path : request.trackFiles) {
        if (!goOn(0))
            return Result::quietFailure();
        if (Result read = readTracks(path, request.format, tracks, reading, goOn); !read.ok())
            return read;
        noteFileOfTracks(path, tracks.size(), fileOfTrack);
        done += QFileInfo(path).size();
    }
    distinguishTrackNames(tracks, fileOfTrack);
    TrackReplayOptions options;
    applyTimeOptions(request, options);
    options.bounds = request.bounds;
    options.stayMetres = request.stayMetres;
    if (Result tiled = addTileMap(request, tracks, options, progress); !tiled)
        return tiled;
    if (!request.mapFile.isEmpty()) {
        if (!goOn(0))
            return Result::quietFailure();
        if (Result read = readMap(request.mapFile, options.mapPicture); !read.ok())
            return read;
        if (Result placed = placeMap(request, options, goOn); !placed)
            return placed;
    }
    TrackReplay replay;
    if (Result madeReplay = makeTrackReplay(tracks, options, replay); !madeReplay.ok())
        return request.mapFile.isEmpty() ? madeReplay : naming(request.mapFile, madeReplay);
    // A refusal other than the range's concerns the map the user gave (its size or its pixels).
    if (Result opens = checkReplayOpens(replay, request.stayMetres); !opens)
        return request.mapFile.isEmpty() || opens.messageId() == msg::kRangeTooShort
                   ? opens
                   : naming(request.mapFile, opens);
    // The last moment a cancel leaves nothing behind: the cabinet is written whole or not at all.
    if (progress && !progress(total, total))
        return Result::quietFailure();
    const QFileInfo out(request.output);
    if (Result written = createCabinet(writeRouteData(replay.contents), QDateTime::currentDateTime(),
                                       out.absolutePath() + QLatin1Char('/'), out.fileName());
        !written.ok())
        return written;
    made.layers = static_cast<int>(replay.contents.layers.size());
    made.nodes = static_cast<int>(replay.contents.nodes.size());
    made.mapSize = QSize(replay.contents.map.mapWidth, replay.contents.map.mapHeight);
    made.warnings = reading.warnings + replay.warnings;
    return Result::success();
}

} // namespace wl
