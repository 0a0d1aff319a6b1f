/*
 * Keeps one replay's model in state_, where it is loaded, edited, played and saved, and tells
 * listeners of changes by signals. load goes by the suffix: a container is imported straight into
 * state_, while a document is read into a separate model that replaces state_ only on success.
 * Both ways then prepare the map image and build the frame table in frames_ from state_. An edit
 * that changes what the table is built from needs a rebuild before the two agree again. Edits mark
 * the document through setModified, and a successful save clears the mark.
 */
#include "document/replay_document.h"

#include "document/document_body.h"
#include "document/document_save.h"
#include "list/article_slip.h"
#include "list/list_style_settings.h"
#include "model/cabinet_file_reading.h"
#include "model/container_import.h"
#include "model/layer_icon.h"
#include "model/slip_attachment.h"
#include "model/slip_edits.h"
#include "model/working_folder.h"
#include "replay/scene_renderer.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace wl {
namespace {

// Message details are built from whole lines, so the path brings its own line end and more text
// can follow it.
QString pathLine(const QString& path) {
    return QDir::toNativeSeparators(path) + QLatin1Char('\n');
}

} // namespace

// Judges the name alone, in any letter case, and never opens the file, so it also serves for an
// output that does not exist yet. "trip.old.TXA" counts as a time series, a name without a suffix
// as Other.
ReplayFileKind replayFileKind(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txa"))
        return ReplayFileKind::TimeSeries;
    if (suffix == QLatin1String("wlm"))
        return ReplayFileKind::ReplayDocument;
    return ReplayFileKind::Other;
}

ReplayDocument::ReplayDocument(QObject* parent) : QObject(parent), listStyleSource_(listStylesFromSettings) {}

// Signals only a real change, so callers may set the mark after every edit without checking it
// first.
void ReplayDocument::setModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void ReplayDocument::setFilePath(const QString& path) {
    if (filePath_ == path)
        return;
    filePath_ = path;
    emit filePathChanged(filePath_);
}

void ReplayDocument::setListStyleSource(std::function<ListStyles()> source) {
    // Calling an empty std::function throws, so an empty source is replaced by the settings and
    // listStyles can call without a test.
    listStyleSource_ = source ? std::move(source) : std::function<ListStyles()>(listStylesFromSettings);
}

ListStyles ReplayDocument::listStyles() const {
    return listStyleSource_();
}

Result ReplayDocument::allocate() {
    return allocateStore(state_);
}

// Empties the replay by setting the counts to 0; the records themselves are not wiped, so readers
// must go by the counts.
void ReplayDocument::resetToNew() {
    state_.settings = defaultReplaySettings();
    state_.map.zoom = 1.0f;
    state_.map.mainLayer = 0;
    state_.layerCount = 0;
    state_.nodeCount = 0;
    state_.slipCount = 0;
    frames_.clear();
    mapImage_.release();
    emit listChanged();
    emit loaded(LoadKind::New);
}

// Works on state_ itself. Imported is signalled before the map image and the frame table exist, so
// a listener must not count on either yet; rebuilt follows when the table is there. The result
// counts as modified because no replay document holds it yet.
Result ReplayDocument::importContainer(const QString& path, int* versionOut) {
    if (Result imported = importTimeSeriesFile(path, state_, versionOut); !imported)
        return imported;
    emit loaded(LoadKind::Imported);
    if (Result prepared = prepareMapImage(); !prepared)
        return prepared;
    if (Result rebuilt = rebuild(true); !rebuilt)
        return rebuilt;
    setModified(true);
    tellWhatWasLeftOut();
    return Result::success();
}

// Reports once per load the layer icons that could not be taken over. With 13 of them, 10 are
// named and the closing line counts 3.
void ReplayDocument::tellWhatWasLeftOut() {
    if (state_.iconsLeftOut.isEmpty())
        return;
    // A hostile file may leave out a thousand: the first few are named, the rest counted.
    constexpr int kNamed = 10;
    QStringList lines = state_.iconsLeftOut.mid(0, kNamed);
    if (state_.iconsLeftOut.size() > kNamed)
        lines << stringText(strings::kDetailMoreLayers).arg(state_.iconsLeftOut.size() - kNamed);
    const QString detail =
        lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + stringText(strings::kDetailIconsLeftOut);
    // Emptied before the signal goes out, so the same icons are not told a second time.
    state_.iconsLeftOut.clear();
    emit noticed(Result::failure(msg::kSizeTooLarge, detail + QLatin1Char('\n'), MessageIcon::Information));
}

// The second half of opening, for when state_ already holds the document just read. Unlike an
// import it signals loaded only after the frame table is built, and it does not set the modified
// mark.
Result ReplayDocument::finishOpening() {
    // The clock stops first: the steps below can fail, and a clock left running would tick over a
    // replay that is not there.
    state_.settings.playForward = 1;
    state_.settings.paused = 1;
    // Opening always sets this divisor; runChainedFile puts the user's own back afterwards.
    state_.settings.speedDivisor = 4;
    emit playbackChanged();
    if (Result prepared = prepareMapImage(); !prepared)
        return prepared;
    if (Result rebuilt = rebuild(false); !rebuilt)
        return rebuilt;
    // The count comes from the file and may be negative or larger than the store, so it is limited
    // before it is used as an index bound.
    const int layerCount = std::clamp(state_.layerCount, 0, static_cast<int>(state_.layers.size()));
    for (int i = 0; i < layerCount; ++i)
        state_.layers[static_cast<std::size_t>(i)].currentFrame = 0;
    emit loaded(LoadKind::Opened);
    tellWhatWasLeftOut();
    return Result::success();
}

// Reads a document as far as the model and the file path, without building anything from it. A
// name that does not end in WLM fails without a message.
Result ReplayDocument::readDocumentFile(const QString& path, int* versionOut) {
    if (path.right(3).toUpper() != QLatin1String("WLM"))
        return Result::quietFailure();
    const QFileInfo info(path);
    // Asked before exists, because a folder exists too and would otherwise go on to be read as a
    // cabinet.
    if (info.isDir())
        return Result::failure(msg::kCannotOpenFolder, QString(), MessageIcon::Error);
    if (!info.exists())
        return Result::failure(msg::kFileNotFound, pathLine(path), MessageIcon::Error);

    // Read into a model of its own, so that a refused document leaves the replay as it was.
    auto fresh = std::make_unique<ReplayState>();
    Result read =
        readLastFileOfCabinet(path, [&fresh, versionOut](QIODevice& file, const QString& innerName) {
            fresh->innerFileName = innerName;
            // readDocumentBody fills tables that must already be allocated, so the store comes
            // first.
            if (Result allocated = allocateStore(*fresh); !allocated)
                return allocated;
            return readDocumentBody(file, *fresh, versionOut);
        });
    if (!read)
        return read;
    state_ = std::move(*fresh);
    // The frames of the previous replay are forgotten; the opened replay's update builds its own.
    frames_.clear();
    setFilePath(info.absoluteFilePath());
    return Result::success();
}

// Kept as two steps because runChainedFile has to act between them. A failed read leaves the old
// replay, but when finishOpening fails the new document is already in place.
Result ReplayDocument::openDocumentFile(const QString& path, int* versionOut) {
    if (Result read = readDocumentFile(path, versionOut); !read)
        return read;
    return finishOpening();
}

Result ReplayDocument::saveDocumentFile(const QString& path) {
    if (!state_.settings.loaded)
        return Result::failure(msg::kNoTimeSeriesFileYet, QString(), MessageIcon::Error);
    // The selection is a field of the slip records, which are written as they are in memory;
    // without this step it would be saved in the file.
    deselectAllSlips();

    if (Result saved = writeReplayDocument(state_, path); !saved)
        return saved;
    // The path and the mark change only after the file is written, so a failed save leaves the
    // document modified and under its old name.
    setFilePath(QFileInfo(path).absoluteFilePath());
    setModified(false);
    return Result::success();
}

// The two kinds fail differently: the replay is emptied before an import starts, so a refused
// container leaves nothing of the old one, whereas a refused document leaves it untouched.
Result ReplayDocument::load(const QString& path, int* versionOut) {
    switch (replayFileKind(path)) {
    case ReplayFileKind::TimeSeries:
        resetToNew();
        return importContainer(QFileInfo(path).absoluteFilePath(), versionOut);
    case ReplayFileKind::ReplayDocument:
        return openDocumentFile(QFileInfo(path).absoluteFilePath(), versionOut);
    case ReplayFileKind::Other:
        break;
    }
    return Result::failure(msg::kUnsupportedFileType, pathLine(path), MessageIcon::Error);
}

// Converts and measures the path before touching the field, so a refused path keeps the old link.
Result ReplayDocument::setLinkedFile(ChainDirection direction, const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const std::optional<QByteArray> stored = toCp932(native);
    char* field = direction == ChainDirection::Forwards ? state_.settings.nextFilePath
                                                        : state_.settings.previousFilePath;
    constexpr int kWidth = sizeof state_.settings.nextFilePath;
    static_assert(sizeof state_.settings.previousFilePath == kWidth);
    if (!stored)
        return Result::failure(msg::kOpenFailed,
                               pathLine(path) + stringText(strings::kDetailPathNotCp932) + QLatin1Char('\n'));
    // The length counts CP932 bytes, not characters: 100 two-byte characters take 200. A text of
    // exactly kWidth bytes is refused too, which leaves room for a closing zero.
    if (stored->size() >= kWidth)
        return Result::failure(msg::kOpenFailed,
                               pathLine(path) + stringText(strings::kDetailPathTooLong) + QLatin1Char('\n'));
    storeCp932Field(field, kWidth, *stored);
    setModified(true);
    return Result::success();
}

QString ReplayDocument::linkedFile(ChainDirection direction) const {
    const ReplaySettings& s = state_.settings;
    return direction == ChainDirection::Forwards
               ? fromCp932Field(s.nextFilePath, sizeof s.nextFilePath)
               : fromCp932Field(s.previousFilePath, sizeof s.previousFilePath);
}

// openedOut turns true as soon as the new document has replaced the old one, so a caller can tell
// a link that led nowhere from a document that was read but could not be finished.
Result ReplayDocument::runChainedFile(ChainDirection direction, bool* openedOut) {
    if (openedOut)
        *openedOut = false;
    QString path;
    if (Result found = resolveChainedFile(linkedFile(direction), filePath_, path); !found)
        return found;
    // The chain keeps the user's zoom and speed, whatever the opened document stored.
    const float zoom = state_.map.zoom;
    // Copied now, because readDocumentFile replaces the whole of state_.
    const int32_t speed = state_.settings.speedDivisor;
    if (Result read = readDocumentFile(path); !read)
        return read;
    if (openedOut)
        *openedOut = true;
    // The zoom goes back before finishOpening, so listeners to loaded already see it. The speed
    // has to wait until after, since finishOpening overwrites it.
    state_.map.zoom = zoom;
    const Result opened = finishOpening();
    state_.settings.speedDivisor = speed;
    // The replay now matches the file it came from, whatever mark the previous one left.
    setModified(false);
    if (!opened)
        return opened;
    const bool forwards = direction == ChainDirection::Forwards;
    state_.settings.playForward = forwards ? 1 : 0;
    // Backwards play starts at the end: with 480 frames that is frame 479. For an empty replay the
    // -1 is brought up to 0 by setShownFrame. The clock stays paused, as finishOpening left it.
    setShownFrame(forwards ? 0 : state_.settings.totalFrames - 1);
    emit playbackChanged();
    return Result::success();
}

Result ReplayDocument::prepareMapImage() {
    return mapImage_.prepare(state_);
}

// The callbacks hold this, so they may be used only while the document lives; they are made afresh
// for each call into frames_.
RebuildEvents ReplayDocument::rebuildEvents() {
    RebuildEvents events;
    events.rangeComputed = [this] { emit rangeComputed(); };
    events.progress = [this](int layer, int layerCount) { emit rebuildProgress(layer, layerCount); };
    events.listFilled = [this] { emit listChanged(); };
    return events;
}

// Builds the frame table from state_. A table refused for want of memory is signalled in addition
// to the returned failure, while rebuilt goes out only on success. recomputeMarkers does not
// affect the table; it is handed to the listeners.
Result ReplayDocument::rebuild(bool recomputeMarkers) {
    Result result = frames_.RebuildFrames(state_, listStyles(), rebuildEvents());
    if (result.messageId() == msg::kMemoryFailedShortenTime)
        emit frameTableRefused();
    if (result)
        emit rebuilt(recomputeMarkers);
    return result;
}

// The lighter relative of rebuild for a change of list styles: it fills the list again and does
// not emit rebuilt.
Result ReplayDocument::refillList() {
    Result result = frames_.FillList(state_, listStyles(), rebuildEvents());
    if (result.messageId() == msg::kMemoryFailedShortenTime)
        emit frameTableRefused();
    return result;
}

Result ReplayDocument::setTotalFrames(int totalFrames) {
    if (totalFrames == state_.settings.totalFrames)
        return Result::success();
    // Stored even when nothing is loaded, so that a later load can find it; only a loaded replay
    // has a table to rebuild.
    state_.settings.totalFrames = totalFrames;
    if (!state_.settings.loaded)
        return Result::success();
    // The count is saved with the document: a change not marked would be lost without a question.
    setModified(true);
    if (Result rebuilt = rebuild(true); !rebuilt)
        return rebuilt;
    // The old frame number may lie past the new count, or stand for another moment, so the view
    // starts again at 0.
    setShownFrame(0);
    return Result::success();
}

void ReplayDocument::setShownFrame(int frame) {
    // Without the lower limit an empty replay would give last -1, and std::clamp must not be
    // called with its upper bound below its lower one.
    const int last = std::max(0, state_.settings.totalFrames - 1);
    state_.settings.shownFrame = std::clamp(frame, 0, last);
    // Sent even when the number is unchanged, unlike the signals of zoom and scrolling.
    emit frameChanged(state_.settings.shownFrame);
}

// Zoom, window fit and scroll position are saved in the map block, yet changing them does not mark
// the document modified. The value is not checked here; callers pass a usable zoom.
void ReplayDocument::setZoom(float zoom) {
    if (state_.map.zoom == zoom)
        return;
    state_.map.zoom = zoom;
    emit zoomChanged(zoom);
}

void ReplayDocument::setFitToWindow(bool on) {
    const int32_t value = on ? 1 : 0;
    if (state_.map.fitToWindow == value)
        return;
    state_.map.fitToWindow = value;
    emit fitToWindowChanged(on);
}

void ReplayDocument::setScrollPosition(QPoint position) {
    if (state_.map.scrollX == position.x() && state_.map.scrollY == position.y())
        return;
    state_.map.scrollX = position.x();
    state_.map.scrollY = position.y();
    emit scrollPositionChanged(position);
}

void ReplayDocument::setSlipSelected(int slip, bool selected) {
    // Tests the count and the store, since a count read from a file can exceed the records there
    // are.
    if (slip < 0 || slip >= state_.slipCount || static_cast<std::size_t>(slip) >= state_.slips.size())
        return;
    SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    const int32_t value = selected ? 1 : 0;
    if (record.selected == value)
        return;
    record.selected = value;
    emit slipSelectionChanged();
}

void ReplayDocument::deselectAllSlips() {
    if (selectedSlips(state_).empty())
        return;
    // The wl:: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    wl::deselectAllSlips(state_);
    emit slipSelectionChanged();
}

int ReplayDocument::advanceIconFrame(int layer) {
    if (layer < 0 || layer >= state_.layerCount || static_cast<std::size_t>(layer) >= state_.layers.size())
        return 0;
    return wl::advanceIconFrame(state_.layers[static_cast<std::size_t>(layer)]);
}

// Changes the bound and the frame number only. The frame table still fits the old range until
// rebuild is called, and no frameChanged is sent.
void ReplayDocument::moveRangeBound(RangeBound bound, const TimeValue& value) {
    (bound == RangeBound::Start ? state_.settings.replayStart : state_.settings.replayEnd) = value;
    state_.settings.shownFrame = 0;
    setModified(true);
}

Result ReplayDocument::resetRangeToData() {
    state_.settings.replayStart = state_.settings.dataFirstTime;
    state_.settings.replayEnd = state_.settings.dataLastTime;
    // The markers go back to the ends of the strip with the range.
    Result result = rebuild(true);
    // Marked even when the rebuild failed, because the range in the settings has changed either
    // way.
    setModified(true);
    return result;
}

void ReplayDocument::setShowLabels(bool on) {
    state_.settings.showLabels = on ? 1 : 0;
    setModified(true);
}

void ReplayDocument::setTrackMainLayer(bool on) {
    state_.settings.trackMainLayer = on ? 1 : 0;
    setModified(true);
}

void ReplayDocument::setSlipDisplay(bool freeSlips, bool linkedSlips) {
    state_.settings.showFreeSlips = freeSlips ? 1 : 0;
    state_.settings.showLinkedSlips = linkedSlips ? 1 : 0;
    setModified(true);
}

void ReplayDocument::setLabelStyle(int position, int distance, const TextStyle& style) {
    // The fields hold 0 to 65535; a negative value would wrap, -1 becoming 65535, so callers must
    // stay in that range.
    state_.settings.labelPosition = static_cast<uint16_t>(position);
    state_.settings.labelDistance = static_cast<uint16_t>(distance);
    state_.settings.labelStyle = style;
    setModified(true);
}

void ReplayDocument::setDayNight(bool enabled, int sunriseMinutes, int sunsetMinutes) {
    state_.settings.dayNightEnabled = enabled ? 1 : 0;
    state_.settings.sunriseMinutes = sunriseMinutes;
    state_.settings.sunsetMinutes = sunsetMinutes;
    setModified(true);
}

// The colour is stored in any case, but the mark is set and true returned only while day and night
// are switched on.
bool ReplayDocument::setNightColour(Colour colour) {
    state_.settings.areaBackColor = colour;
    if (!state_.settings.dayNightEnabled)
        return false;
    setModified(true);
    return true;
}

void ReplayDocument::setTimelineColour(Colour colour) {
    if (state_.settings.timelineColor == colour)
        return;
    state_.settings.timelineColor = colour;
    // Saved with the document, so a change is one (only a loaded replay can be saved).
    if (state_.settings.loaded)
        setModified(true);
}

void ReplayDocument::togglePlay() {
    clock_.togglePlay();
    emit playbackChanged();
}

void ReplayDocument::setSpeed(int speedDivisor) {
    clock_.setSpeed(speedDivisor);
    emit playbackChanged();
}

void ReplayDocument::toggleDirection() {
    clock_.toggleDirection();
    emit playbackChanged();
}

void ReplayDocument::setEndAction(int endAction) {
    state_.settings.endAction = static_cast<int16_t>(endAction);
    setModified(true);
    emit playbackChanged();
}

TickOutcome ReplayDocument::tick() {
    const TickOutcome outcome = clock_.tick();
    // A new frame and a change of the playing state have separate signals, and an ignored tick
    // sends neither.
    if (outcome == TickOutcome::Frame)
        emit frameChanged(state_.settings.shownFrame);
    else if (outcome != TickOutcome::Ignored)
        emit playbackChanged();
    return outcome;
}

// Stores the text, ties a newly created slip to its node, then rebuilds. A failure can mean that
// the text was refused or that only the rebuild failed; rebuiltOut is false in both, and the
// modified mark is set only in the second.
Result ReplayDocument::editArticle(int node, const QByteArray& text, bool* rebuiltOut) {
    if (rebuiltOut)
        *rebuiltOut = false;
    StoredArticle stored;
    if (Result kept = storeArticle(state_, node, text, &stored); !kept)
        return kept;
    if (stored.created)
        AttachSlipToNode(state_, stored.slip, node);
    Result rebuilt = rebuild(false);
    // The slip is in the document whether or not the replay could be rebuilt.
    setModified(true);
    if (rebuiltOut)
        *rebuiltOut = rebuilt.ok();
    return rebuilt;
}

// Sets the record and the picture together, because drawing and saving use both. The byte count in
// the record is not updated here, as the writer of the document body fills it in from the picture.
Result ReplayDocument::setLayerIcon(int layer, const LayerIconChoice& icon) {
    if (layer < 0 || layer >= state_.layerCount || static_cast<std::size_t>(layer) >= state_.layers.size())
        return Result::quietFailure();
    const QImage& image = icon.picture.image();
    LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
    record.frameCount = icon.frameCount;
    record.rotateWithHeading = static_cast<decltype(record.rotateWithHeading)>(icon.rotateWithHeading);
    // Both pairs of sizes are 16-bit fields, so a side above 65535 would be cut off.
    record.imageWidth = static_cast<uint16_t>(image.width());
    record.imageHeight = static_cast<uint16_t>(image.height());
    record.drawWidth = static_cast<uint16_t>(icon.drawWidth);
    record.drawHeight = static_cast<uint16_t>(icon.drawHeight);
    state_.layerPictures[static_cast<std::size_t>(layer)] = icon.picture;
    setModified(true);
    // Comes last, since it works from the record and the picture just stored; the change stays
    // marked even when this step fails.
    return prepareLayerIcon(state_, layer);
}

} // namespace wl
