// wayloom-cli make-txa TRACK... [--map IMAGE --bounds LONLEFT,LATTOP,LONRIGHT,LATBOTTOM] -o OUT.txa:
// a time-series container made from GPS tracks (GPX or CSV), one layer per track, over the given map
// picture or a plain map of the tracks' extent.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "gps/track_file_reader.h"
#include "gps/track_replay.h"
#include "model/cabinet_worker.h"
#include "text/message.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage =
    "TRACK... -o OUT.txa [--map IMAGE --bounds LONLEFT,LATTOP,LONRIGHT,LATBOTTOM] [--stay METRES]";

// Larger track or map files than this are not what a replay can show.
constexpr qint64 kMaxInputBytes = qint64(512) * 1024 * 1024;

struct Options {
    QString output;
    QString map;
    std::optional<GeoBounds> bounds;
    double stayMetres = 10.0;
};

void addOptions(CommandLine& line, Options& options) {
    line.addValueOption({QStringLiteral("o")}, QStringLiteral("OUT.txa"),
                        QStringLiteral("the container to write"), [&options](const QString& value) {
                            options.output = value;
                            return QString();
                        });
    line.addValueOption({QStringLiteral("map")}, QStringLiteral("IMAGE"),
                        QStringLiteral("the map picture (JPEG, PNG, BMP ...); needs --bounds"),
                        [&options](const QString& value) {
                            options.map = value;
                            return QString();
                        });
    line.addValueOption({QStringLiteral("bounds")}, QStringLiteral("LONLEFT,LATTOP,LONRIGHT,LATBOTTOM"),
                        QStringLiteral("the longitudes of the map's left and right edges and the latitudes "
                                       "of its top and bottom, in degrees"),
                        [&options](const QString& value) {
                            options.bounds = parseBounds(value);
                            return options.bounds ? QString()
                                                  : QStringLiteral("--bounds must be four degrees "
                                                                   "LONLEFT,LATTOP,LONRIGHT,LATBOTTOM of a "
                                                                   "rectangle: %1")
                                                        .arg(value);
                        });
    line.addValueOption(
        {QStringLiteral("stay")}, QStringLiteral("METRES"),
        QStringLiteral("consecutive points closer than this are one stay (default 10)"),
        [&options](const QString& value) {
            bool ok = false;
            options.stayMetres = value.toDouble(&ok);
            return ok && options.stayMetres >= 0 && options.stayMetres <= 10000
                       ? QString()
                       : QStringLiteral("--stay must be metres from 0 to 10000: %1").arg(value);
        });
}

// The bytes of a file, or a message naming it.
std::optional<QByteArray> readInput(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    if (file.size() > kMaxInputBytes) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(path), "larger than 512 MB");
        return std::nullopt;
    }
    return file.readAll();
}

int runMakeTxa(const QStringList& arguments) {
    CommandLine line("make-txa", kUsage,
                     "Makes a time-series container from GPS tracks: GPX 1.0/1.1 tracks and routes, or CSV\n"
                     "with time, lat and lon columns. Each track becomes a layer named after it; points\n"
                     "become nodes on the map, their times seconds after the track's first time (in this\n"
                     "machine's time zone); points without time are timed by distance when the container\n"
                     "is read. Without --map a plain map of the tracks' extent is drawn.");
    Options options;
    addOptions(line, options);
    if (const auto status = line.parse(arguments))
        return *status;
    const QStringList trackFiles = line.positionalArguments();
    if (trackFiles.isEmpty())
        return line.usageError(QStringLiteral("TRACK is missing"));
    if (options.output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.txa is missing"));
    if (!options.output.endsWith(QLatin1String(".txa"), Qt::CaseInsensitive))
        return line.usageError(QStringLiteral("OUT must end in .txa: %1").arg(options.output));
    if (!options.map.isEmpty() && !options.bounds)
        return line.usageError(QStringLiteral("--map needs --bounds"));

    std::vector<GpsTrack> tracks;
    for (const QString& path : trackFiles) {
        const auto bytes = readInput(path);
        if (!bytes)
            return 1;
        const Result read = readTrackFile(*bytes, QFileInfo(path).completeBaseName(), tracks);
        if (!read.ok()) {
            showResult(
                Result::failure(read.messageId(), path + QLatin1Char('\n') + read.detail(), read.icon()));
            return 1;
        }
    }
    TrackReplayOptions replayOptions;
    replayOptions.bounds = options.bounds;
    replayOptions.stayMetres = options.stayMetres;
    if (!options.map.isEmpty()) {
        const auto map = readInput(options.map);
        if (!map)
            return 1;
        replayOptions.mapPicture = *map;
    }
    TrackReplay replay;
    if (!showResult(makeTrackReplay(tracks, replayOptions, replay)))
        return 1;
    for (const QString& warning : replay.warnings)
        std::fprintf(stderr, "%s\n", warning.toUtf8().constData());

    const QFileInfo out(options.output);
    if (!showResult(createCabinet(writeRouteData(replay.contents), QDateTime::currentDateTime(),
                                  out.absolutePath() + QLatin1Char('/'), out.fileName())))
        return 1;
    std::printf("%s: %zu layers, %zu nodes, map %d x %d\n", qPrintable(out.absoluteFilePath()),
                replay.contents.layers.size(), replay.contents.nodes.size(), replay.contents.map.mapWidth,
                replay.contents.map.mapHeight);
    return 0;
}

const bool registered = registerCommand("make-txa", &runMakeTxa, kUsage);

} // namespace
} // namespace wl::cli
