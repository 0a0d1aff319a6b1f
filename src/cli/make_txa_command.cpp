// wayloom-cli make-txa TRACK... -o OUT.txa [options]: a time-series container made from GPS tracks of
// any format the program reads, one layer per track, over a plain map, a map picture or tiles.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "gps/gpsbabel_conversion.h"
#include "gps/track_container.h"
#include "gps/track_replay.h"
#include "gps/track_source_checks.h"
#include "model/same_file.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "text/terminal_progress.h"
#include "tiles/tile_map.h"

#include <QFileInfo>
#include <QTimeZone>
#include <cstdio>
#include <memory>

namespace wl::cli {
namespace {

constexpr const char* kUsage =
    "TRACK... -o OUT.txa [--format NAME] [--map IMAGE [--bounds LONLEFT,LATTOP,LONRIGHT,LATBOTTOM]] "
    "[--tiles TEMPLATE|FILE.mbtiles [--tile-zoom Z] [--attribution TEXT]] [--stay METRES] [--time-zone ZONE] "
    "[--align-starts]";

// --format NAME: every track converted through gpsbabel from its format NAME. A name that is not a plain
// one, or that the gpsbabel found does not read, is a usage error; without gpsbabel the conversion
// itself refuses, saying which package to install.
void addFormatOption(CommandLine& line, TrackContainerRequest& request) {
    // The reader works in two steps. A name that is not plain is refused before gpsbabel is asked
    // about it. Then only the result kUnsupportedFileType counts as a usage error; any other
    // failure, such as gpsbabel not being installed, is let through here and left to the
    // conversion, which gives exit status 1 instead of 2.
    line.addValueOption(
        {QStringLiteral("format")}, QStringLiteral("NAME"),
        QStringLiteral("convert every TRACK through gpsbabel from its format NAME (garmin_fit, gtrnctr ...; "
                       "gpsbabel -^3 lists them)"),
        [&request](const QString& value) {
            request.format = value;
            if (!isPlainFormatName(value))
                return QStringLiteral("--format must be a gpsbabel format name of a-z, 0-9 and _: %1")
                    .arg(value);
            const Result known = checkGpsbabelFormat(value);
            return known.ok() || known.messageId() != msg::kUnsupportedFileType
                       ? QString()
                       : QStringLiteral(
                             "--format %1 is not a file format gpsbabel reads (gpsbabel -^3 lists them)")
                             .arg(value);
        });
}

// The readers declared here and in the other add functions keep a reference to request and run
// only inside parse, so request must still exist when parse is called. Each returns an empty
// string to accept its value, or the text of the usage error.
void addOptions(CommandLine& line, TrackContainerRequest& request) {
    line.addValueOption({QStringLiteral("o")}, QStringLiteral("OUT.txa"),
                        QStringLiteral("the container to write"), [&request](const QString& value) {
                            request.output = value;
                            return QString();
                        });
    line.addValueOption({QStringLiteral("map")}, QStringLiteral("IMAGE"),
                        QStringLiteral("the map picture (JPEG, PNG, BMP, TIFF ...), placed by --bounds or by "
                                       "its own georeference"),
                        [&request](const QString& value) {
                            request.mapFile = value;
                            return QString();
                        });
    line.addValueOption(
        {QStringLiteral("bounds")}, QStringLiteral("LONLEFT,LATTOP,LONRIGHT,LATBOTTOM"),
        QStringLiteral("the longitudes of the map's left and right edges and the latitudes of its top and "
                       "bottom, in degrees"),
        [&request](const QString& value) {
            // parseBounds gives an empty optional for text it cannot use, so the stored value
            // doubles as the test of success. Without --bounds the reader is not run and
            // request.bounds keeps its default.
            request.bounds = parseBounds(value);
            return request.bounds
                       ? QString()
                       : QStringLiteral("--bounds must be four degrees LONLEFT,LATTOP,LONRIGHT,LATBOTTOM "
                                        "of a rectangle: %1")
                             .arg(value);
        });
    line.addValueOption(
        {QStringLiteral("stay")}, QStringLiteral("METRES"),
        QStringLiteral("consecutive points closer than this are one stay (default 10)"),
        [&request](const QString& value) {
            bool ok = false;
            request.stayMetres = value.toDouble(&ok);
            return ok && request.stayMetres >= 0 && request.stayMetres <= 10000
                       ? QString()
                       : QStringLiteral("--stay must be metres from 0 to 10000: %1").arg(value);
        });
}

// These readers look at one value at a time. Whether --tiles was given at all, and whether its
// source holds the zoom, is settled in checkTileOptions after parse, so the options may be typed
// in any order.
void addTileOptions(CommandLine& line, TrackContainerRequest& request) {
    line.addValueOption(
        {QStringLiteral("tiles")}, QStringLiteral("TEMPLATE|FILE.mbtiles"),
        QStringLiteral("the map from tiles: an http/https URL with {z}, {x} and {y} ({-y}: rows "
                       "counted from the south; {s}: subdomains a, b, c), or an MBTiles file"),
        [&request](const QString& value) {
            request.tiles = value;
            return QString();
        });
    line.addValueOption({QStringLiteral("tile-zoom")}, QStringLiteral("Z"),
                        QStringLiteral("the tiles' zoom (0 to 22; default: a tile pixel about a map pixel)"),
                        [&request](const QString& value) {
                            bool ok = false;
                            const int zoom = value.toInt(&ok);
                            // Text that is not a whole number, such as "12.5", fails through ok,
                            // and -1 or kMaxTileZoom + 1 through the range. The zoom is stored
                            // only afterwards, so a set tileZoom is within 0 to kMaxTileZoom.
                            if (!ok || zoom < 0 || zoom > kMaxTileZoom)
                                return QStringLiteral("--tile-zoom must be a zoom from 0 to %1: %2")
                                    .arg(kMaxTileZoom)
                                    .arg(value);
                            request.tileZoom = zoom;
                            return QString();
                        });
    line.addValueOption({QStringLiteral("attribution")}, QStringLiteral("TEXT"),
                        QStringLiteral("the tiles' attribution drawn on the map (default: the MBTiles "
                                       "file's, or the known one of a few tile servers)"),
                        [&request](const QString& value) {
                            request.attribution = value;
                            return QString();
                        });
}

// The tile options that need --tiles, and a zoom the tile source holds. A source that cannot be read
// is refused later, as input, naming it.
std::optional<int> checkTileOptions(const CommandLine& line, const TrackContainerRequest& request) {
    // An empty --tiles value counts as no tiles. The dependent options are then asked for with
    // isSet instead of by their stored values, so that even --attribution with an empty text is
    // refused.
    if (request.tiles.isEmpty()) {
        for (const char* option : {"tile-zoom", "attribution"})
            if (line.isSet(QLatin1String(option)))
                return line.usageError(QStringLiteral("--%1 needs --tiles").arg(QLatin1String(option)));
        return std::nullopt;
    }
    TileSource source;
    // tileZoom is tested for being set, not for being non-zero, since 0 is a valid zoom. Without
    // it there is nothing to compare and the source is not read here.
    if (!request.tileZoom || !readTileSource(request.tiles, source).ok())
        return std::nullopt;
    // Both ends are allowed: with a source holding zooms 5 to 14, --tile-zoom 14 goes on and 15 is
    // a usage error. The dereference relies on the return above for an unset zoom.
    if (*request.tileZoom < source.minZoom || *request.tileZoom > source.maxZoom)
        return line.usageError(QStringLiteral("--tile-zoom %1 is outside the zooms of %2 (%3 to %4)")
                                   .arg(QString::number(*request.tileZoom), request.tiles,
                                        QString::number(source.minZoom), QString::number(source.maxZoom)));
    return std::nullopt;
}

// The tracks' bytes as they are read, then with --tiles the tiles as they arrive, each on a line of
// its own under its own label. The container's progress tells the tiles by their count, another total
// than the bytes'; what follows them (the warp, the cabinet) is brief and not counted again.
class MakeTxaProgress {
public:
    // The first line is started here, so line_ is never null when update or finish uses it, even
    // if no progress is ever reported.
    explicit MakeTxaProgress(bool tiles) : tiles_(tiles) { start(strings::kProgressTrackBytes); }
    void update(qint64 done, qint64 total) {
        // A changed total marks the next phase. With tiles, reports of (3000, 3000) and then (1,
        // 12) fill and finish the bytes line, start the tiles line and show 1 of 12 on it. A later
        // report with another total finishes that line and raises phase_ to 2, after which nothing
        // more is drawn. The -1 in total_ keeps the very first report from counting as a change.
        // Without tiles phase_ stays 0 and every report goes to the one line.
        if (total_ >= 0 && total != total_ && tiles_ && phase_ < 2) {
            // What came before is whole: every track read, or every tile in.
            line_->update(total_, total_);
            line_->finish();
            // Only the step from 0 to 1 opens a new line; at 2 the finished tiles line stays in
            // line_.
            if (++phase_ == 1)
                start(strings::kProgressTiles);
        }
        total_ = total;
        if (phase_ < 2)
            line_->update(done, total);
    }
    // Ends whichever line is current. If phase_ has reached 2, update has already finished that
    // line and this call repeats it.
    void finish() { line_->finish(); }

private:
    void start(int label) {
        // Plain new builds the object straight from onStderr's return value, where
        // std::make_unique would have to move it. The old line is destroyed only after the new one
        // exists, so update finishes it before calling start.
        line_.reset(new TerminalProgress(TerminalProgress::onStderr(stringText(label))));
    }
    bool tiles_;
    int phase_ = 0; // 0 the bytes, 1 the tiles, 2 done with both
    qint64 total_ = -1;
    std::unique_ptr<TerminalProgress> line_;
};

// The replay's clock and whether its tracks start together.
void addTimeOptions(CommandLine& line, TrackContainerRequest& request) {
    line.addValueOption(
        {QStringLiteral("time-zone")}, QStringLiteral("ZONE"),
        QStringLiteral("the wall clock the replay shows and the zone of times written without "
                       "one, an IANA name such as Asia/Tokyo (default: this machine's zone)"),
        [&request](const QString& value) {
            // An unknown name leaves request.timeZone untouched, as does leaving the option out;
            // the request's own default then stands.
            const std::optional<QTimeZone> zone = timeZoneNamed(value);
            if (!zone)
                return QStringLiteral("--time-zone must name a time zone (an IANA name such as Asia/Tokyo "
                                      "or UTC): %1")
                    .arg(value);
            request.timeZone = *zone;
            return QString();
        });
    // A flag has no reader, so unlike the valued options it reaches the request only when
    // runMakeTxa asks isSet after parse.
    line.addFlagOption(
        {QStringLiteral("align-starts")},
        QStringLiteral("shift each track in time (by whole seconds) so that all start together "
                       "at the earliest start"));
}

// Works in three stages: parse fills request through the readers, the checks that involve more
// than one option or the tracks follow, and only then is the container made. Everything wrong with
// the command line thus returns status 2 before makeTrackContainer is called, and a failure in
// making the container returns 1.
int runMakeTxa(const QStringList& arguments) {
    CommandLine line(
        "make-txa", kUsage,
        "Makes a time-series container from GPS tracks. The format of each TRACK is told by its content:\n"
        "GPX, TCX, KML, KMZ, FIT, IGC, NMEA 0183, GeoJSON, or CSV with time, lat and lon columns (or\n"
        "gpsbabel's unicsv with Date and Time columns); with --format NAME every file is converted by\n"
        "gpsbabel from its format of that name. Each track becomes a layer named after it; tracks of the\n"
        "same name get their file's name before it (\"ride-1: Morning Ride\"), or a number after it.\n"
        "Points become nodes on the map, their times seconds after the track's first time; points\n"
        "without time are timed by distance when the container is read.\n"
        "The map is a plain one drawn over the tracks' extent; or --map IMAGE, a picture placed by\n"
        "--bounds or by its own georeference (GeoTIFF tags, or a world file such as .pgw, .jgw or .tfw\n"
        "beside it with a .prj or .aux.xml), warped to the replay's map; or --tiles, the tiles covering\n"
        "the tracks from an XYZ/TMS server (a URL template with {z}, {x} and {y}) or an .mbtiles file,\n"
        "stitched, with their attribution drawn in a corner. --map and --tiles exclude each other.\n"
        "The replay shows the wall clock of --time-zone (default this machine's zone), which is also\n"
        "the zone of CSV times written without one (such times in the other formats are UTC).\n"
        "--align-starts shifts each track so that all start together at the earliest start, to\n"
        "compare rides of different days.\n"
        "A track file that cannot be read is refused (exit status 1) naming the file; nothing is\n"
        "written then.");
    TrackContainerRequest request;
    addOptions(line, request);
    addFormatOption(line, request);
    addTileOptions(line, request);
    addTimeOptions(line, request);
    if (const auto status = line.parse(arguments))
        return *status;
    // takeInputFile is not called for this command, so the arguments that are not options are read
    // here as a list, in the order typed.
    request.trackFiles = line.positionalArguments();
    if (request.trackFiles.isEmpty())
        return line.usageError(QStringLiteral("TRACK is missing"));
    // Covers a missing -o as well as one with an empty value, since its reader accepts any text;
    // the suffix is checked next.
    if (request.output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.txa is missing"));
    if (!request.output.endsWith(QLatin1String(".txa"), Qt::CaseInsensitive))
        return line.usageError(QStringLiteral("OUT must end in .txa: %1").arg(request.output));
    if (!request.mapFile.isEmpty() && !request.tiles.isEmpty())
        return line.usageError(QStringLiteral("--map and --tiles exclude each other: give one map"));
    request.alignStarts = line.isSet(QStringLiteral("align-starts"));
    // Comes after the check that --map and --tiles are not both given, and may read the tile
    // source to learn its zooms.
    if (const auto status = checkTileOptions(line, request))
        return *status;
    // As save refuses an OUT that is IN: the container would replace what it is made from.
    for (const QString& input : request.trackFiles + QStringList{request.mapFile, request.tiles})
        if (!input.isEmpty() && isSameFile(input, request.output))
            return line.usageError(QStringLiteral("OUT is %1 itself, which make-txa would replace: %2")
                                       .arg(input, request.output));

    TrackContainerMade made;
    // The flag decides whether a change of total starts a new line. The object is declared before
    // the call because the callback refers to it.
    MakeTxaProgress progress(!request.tiles.isEmpty());
    const Result result = makeTrackContainer(request, made, [&progress](qint64 done, qint64 total) {
        progress.update(done, total);
        return true;
    });
    // Finished on success and failure alike, and before the error, the warnings and the summary
    // are printed, so that these follow the progress.
    progress.finish();
    if (!showResult(result))
        return 1;
    // Warnings do not change the exit status. They go to stderr, which leaves the summary below
    // alone on standard output for a script to read.
    for (const QString& warning : made.warnings)
        std::fprintf(stderr, "%s\n", warning.toUtf8().constData());
    // Prints, for example, "/tmp/rides.txa: 2 layers, 350 nodes, map 800 x 600", with the path
    // made absolute even when OUT was typed as a relative one.
    std::printf("%s: %d layers, %d nodes, map %d x %d\n",
                qPrintable(QFileInfo(request.output).absoluteFilePath()), made.layers, made.nodes,
                made.mapSize.width(), made.mapSize.height());
    return 0;
}

// Must stay at namespace scope: run finds make-txa only because this initialiser has put it in the
// table before main.
const bool registered = registerCommand("make-txa", &runMakeTxa, kUsage);

} // namespace
} // namespace wl::cli
