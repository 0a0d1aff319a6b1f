#pragma once
// The replay as one document: the model (ReplayState), everything derived from it (list rows, frame
// table, the map image), its file path and the modified flag, with every operation that replaces or
// changes them. It is the one writer of the replay: the windows and wayloom-cli read its state
// read-only and change it through its operations; the windows listen to its signals. Operations
// return what happened; the caller shows a failure's message. Nothing here calls back into a window.
//
// Modified rule: a change the user made to the replay marks the document modified. The zoom,
// fit-to-window, the scroll position, the slip selection and the icons' animation counters are view
// state: they are saved with the document but changing them is not a modification.
#include "document/chained_file.h"
#include "list/list_fill.h"
#include "model/replay_state.h"
#include "replay/map_image.h"
#include "replay/playback.h"
#include "replay/rebuild.h"
#include "text/result.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace wl {

namespace test {
class DocumentAccess;
}

enum class ReplayFileKind { TimeSeries, ReplayDocument, Other };

// Told apart by extension, in any case: ".txa" time-series containers, ".wlm" replay documents.
ReplayFileKind replayFileKind(const QString& path);

class ReplayDocument : public QObject {
    Q_OBJECT
public:
    // How the model in the document came to be (the windows show each a little differently).
    enum class LoadKind { New, Imported, Opened };
    Q_ENUM(LoadKind)

    explicit ReplayDocument(QObject* parent = nullptr);

    const ReplayState& state() const { return state_; }
    const ReplayFrames& frames() const { return frames_; }
    const MapImage& mapImage() const { return mapImage_; }

    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // The file the document was read from or last saved to (absolute; empty for a new replay). An
    // import keeps it. Not a modification; announced with filePathChanged.
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path);

    // Where the list styles of every fill come from. By default the styles the user chose last (the
    // settings store, read at each fill); the command line gives its own.
    void setListStyleSource(std::function<ListStyles()> source);
    ListStyles listStyles() const;

    // The record tables at full capacity (program start).
    Result allocate();

    // A new replay: default settings, zoom 1, main layer 0, no records; the list, frame table, scene
    // and map image emptied. Pictures and table contents stay in place; with the counts at 0 nothing
    // reads them. Emits listChanged and loaded(New).
    void resetToNew();

    // The whole import of a time-series container: the model with its layer defaults and slip
    // attachment (loaded(Imported) once it is complete), the map image, the rebuild with new markers,
    // and the modified mark. After a failure of the map image or the rebuild `loaded` stays 1. The
    // caller then applies the zoom and the scroll position to its view.
    Result importContainer(const QString& path, int* versionOut = nullptr);

    // The initial update of an opened document, once its body was read into the model: the map
    // image, the rebuild with the stored markers, every layer at its first icon frame. The clock is
    // paused, forward at speed divisor 4 (announced with playbackChanged) before anything that can
    // fail, so that no clock runs over a replay that did not open. Emits loaded(Opened) when all went
    // well; a failure ends the update.
    Result finishOpening();

    // Reads the replay document (.wlm) at path into a fresh model, which replaces the replay only when all
    // of it was read (the document is then at path); a failure leaves the replay as it was. A path not
    // ending in "wlm" is a quiet failure; msg::kFileNotFound when there is no such file,
    // msg::kCannotOpenFolder for a folder, msg::kOpenFailed when the extracted body cannot be opened, and
    // the body reader's refusals. Nothing but the path is announced: the caller finishes opening
    // (finishOpening).
    Result readDocumentFile(const QString& path, int* versionOut = nullptr);
    // readDocumentFile followed by finishOpening.
    Result openDocumentFile(const QString& path, int* versionOut = nullptr);
    // Saves: every slip deselected, then the document written (writeReplayDocument: the body built in
    // memory, packed into a one-file cabinet named as the target and put in its place only once complete;
    // a failed save leaves the file that was there untouched). msg::kNoTimeSeriesFileYet before any
    // time-series file was loaded; msg::kSaveFailed with the path; msg::kNoWriteAccess with the cause and its
    // path when the cabinet cannot be written. A saved document is at path and no longer modified.
    Result saveDocumentFile(const QString& path);

    // Loads a file by its kind: a container into a new replay, or a replay document. Anything else
    // is refused with msg::kUnsupportedFileType.
    Result load(const QString& path, int* versionOut = nullptr);

    // The previous (Backwards) or next (Forwards) document of the chain: its full path kept as CP932
    // text (msg::kOpenFailed with a reason when the path cannot be kept whole). Modifies the document.
    Result setLinkedFile(ChainDirection direction, const QString& path);
    QString linkedFile(ChainDirection direction) const;
    // RunChainedFile without the clock: the linked document, found from this document's file path
    // (see resolveChainedFile), opened in place of this replay (nothing is saved or asked), with the
    // zoom and the speed in force before; it then stands at its first frame playing forwards, or at
    // its last frame playing backwards. openedOut tells whether the linked document was read: it is
    // then this document (filePath). A failure before the open leaves the replay as it was; once the
    // document was read, it stays, as an open does.
    Result runChainedFile(ChainDirection direction, bool* openedOut = nullptr);

    // PrepareMapImage: the background map drawn once at map size from the model.
    Result prepareMapImage();
    // RebuildFrames over the model: the frame table, the list and the statistics (the drawers' scenes
    // follow them).
    Result rebuild(bool recomputeMarkers);
    // The list window's style commands: the list (and with it the frame table) filled afresh.
    Result refillList();
    // The reproduction-time choice: totalFrames frames; with a loaded replay the rebuild with new
    // markers and frame 0. Choosing the count already in effect does nothing. With a loaded replay a
    // modification: the count is saved with the document.
    Result setTotalFrames(int totalFrames);
    // Shows another frame (clamped to the frame range); announced with frameChanged. Not a
    // modification.
    void setShownFrame(int frame);

    // View state saved with the document, not modifications (see the modified rule above).
    // The zoom factor (map pixels to document pixels); announced with zoomChanged.
    void setZoom(float zoom);
    // Fit-to-window: the view fits the map into its window; announced with fitToWindowChanged.
    void setFitToWindow(bool on);
    // The scroll position the view takes when the replay is shown; announced with
    // scrollPositionChanged.
    void setScrollPosition(QPoint position);
    // A node slip in or out of the selection, and the whole selection cleared; a change is announced
    // with slipSelectionChanged.
    void setSlipSelected(int slip, bool selected);
    void deselectAllSlips();
    // A layer's icon animation counter moves on (1, 2, ..., frameCount - 1, 0, ...) at each paint of
    // the layer; returns the animation frame to draw. Announced to nobody: it moves with every paint.
    int advanceIconFrame(int layer);

    // A range marker dragged to a date (or put back where it was): the bound of the replayed range moves and
    // frame 0 becomes the shown frame (drawn by the rebuild that follows the drop). A modification.
    enum class RangeBound { Start, End };
    void moveRangeBound(RangeBound bound, const TimeValue& value);
    // Command 314: the replayed range back to the whole data range, rebuilt with the markers placed at
    // its ends; the shown frame keeps its number. A modification.
    Result resetRangeToData();
    // The view's display switches kept with the document; each is a modification.
    void setShowLabels(bool on);
    void setTrackMainLayer(bool on);
    // The environment dialog's slip switches: slips free on the map, and slips of nodes, drawn or not.
    void setSlipDisplay(bool freeSlips, bool linkedSlips);
    // The look and place of the layer name labels. A modification.
    void setLabelStyle(int position, int distance, const TextStyle& style);
    // Day/night colouring and its limits (minutes after midnight).
    void setDayNight(bool enabled, int sunriseMinutes, int sunsetMinutes);
    // The night background colour; a modification only while the colouring is on (otherwise it is
    // stored for later and shows nowhere yet). Returns whether it is.
    bool setNightColour(Colour colour);
    // The colour of the time strip's activity bars (0x00BBGGRR). Saved with the document: a change is a
    // modification while a replay is loaded.
    void setTimelineColour(Colour colour);

    // The replay clock over the playback fields. Play, direction and speed are not modifications;
    // the end action is. Each announces playbackChanged.
    bool playing() const { return clock_.running(); }
    void togglePlay();
    void setSpeed(int speedDivisor);
    void toggleDirection();
    void setEndAction(int endAction);
    // Tick of the playback timer: a frame inside the range is announced with frameChanged; past an end
    // the end action has been applied to the clock and the caller runs a chained document when told.
    TickOutcome tick();

    // The list's article command: the text goes into the node's slip (a new slip is placed beside
    // its node), the replay is rebuilt and the document is modified whether or not the rebuild
    // succeeded. rebuiltOut tells whether the rebuild did.
    Result editArticle(int node, const QByteArray& text, bool* rebuiltOut = nullptr);

    // Slips. Each change marks the document modified.
    // Deletes the selected slips (node references renumbered) and rebuilds the frames, markers kept.
    Result deleteSelectedSlips();
    // Exchanges the two lowest-index selected slips; false (nothing changed) unless two are selected.
    bool exchangeSelectedSlips(int* first = nullptr, int* second = nullptr);
    // Every selected slip gets text (CP932, cut to 1000 bytes); a text slip takes the size of its new
    // text (measured at dpiY) and keeps its left and top. The list is refilled.
    Result setSelectedSlipsText(const QByteArray& text, int dpiY);
    // The properties dialog's result for one slip.
    void setSlipStyle(int slip, const TextStyle& style, int captionPlace);
    // A dropped node slip: its offset from its node becomes (left, top), its size stays.
    void moveNodeSlip(int slip, int left, int top);

    // A layer's icon given as a picture of frameCount animation frames side by side, drawn at
    // drawWidth x drawHeight and turned with the heading when rotateWithHeading is 1 (2: never). The
    // icon is prepared for drawing at once (msg::kMemoryFailed when it cannot be). A modification.
    struct LayerIconChoice {
        Picture picture;
        int frameCount = 1;
        int rotateWithHeading = 2;
        int drawWidth = 0;
        int drawHeight = 0;
    };
    Result setLayerIcon(int layer, const LayerIconChoice& icon);

    // The layer manager's changes, each written at once and a modification (announced with
    // layersChanged). The frame table follows the shown flags only at the next rebuild: the layer
    // manager rebuilds once it closes. A layer index outside the layers changes nothing.
    // mainLayer := layer (making the main layer main again changes nothing).
    void setMainLayer(int layer);
    // The layer's name: CP932 bytes, cut at a character boundary to 100.
    void renameLayer(int layer, const QByteArray& name);
    void setLayerShown(int layer, bool shown);

    // The icon editor's result for one layer. Without a replacement the layer keeps its picture, its
    // image size and its transparent colour (unless a colour alone was chosen); with one it takes the
    // new picture, its size, its data size and the colour. The icon is prepared for drawing again
    // (msg::kSizeTooLarge or msg::kMemoryFailed when it cannot be). A modification.
    struct IconReplacement {
        Picture picture;
        Colour transparentColor = kNoColour;
        int dataSize = 0;
    };
    struct LayerIconEdit {
        int frameCount = 1;
        int rotateWithHeading = 2;
        int drawWidth = 0;
        int drawHeight = 0;
        std::optional<Colour> transparentColor;
        std::optional<IconReplacement> replacement;
    };
    Result editLayerIcon(int layer, const LayerIconEdit& edit);

    // The same icon for several layers: every target (the source among them or not) takes the
    // source's picture, frameCount, rotateWithHeading, image and drawn sizes, iconDataSize and
    // transparentColor, and its icon is prepared again. The picture is shared, not copied: saving
    // writes the same bytes for each. msg::kLayerIconFailed when the source has no picture, or (with a
    // detail naming the budget) when the document's pictures would together exceed it, so that the
    // document could not be opened again; nothing is changed then. A modification.
    Result copyLayerIcon(int source, const std::vector<int>& targets);

    // The pixels all pictures of the document have together (what the budget of an open counts), and
    // what is left of the budget when the picture of layer is not counted (the room a new icon for
    // that layer has; -1: every picture counted).
    qint64 picturePixels() const;
    qint64 picturePixelsLeftFor(int layer) const;

signals:
    // The model was replaced: the windows show it afresh.
    void loaded(wl::ReplayDocument::LoadKind kind);
    // A rebuild computed the data range, the markers and the seconds per frame.
    void rangeComputed();
    // Progress of a list fill (layer index, layer count).
    void rebuildProgress(int layer, int layerCount);
    // The list rows were refilled (or emptied).
    void listChanged();
    // The frame table was rebuilt (recomputeMarkers: the markers are to be placed afresh).
    void rebuilt(bool recomputeMarkers);
    // The frame table could not be had: a shorter reproduction time is the user's way out.
    void frameTableRefused();
    void frameChanged(int frame);
    // Play/pause, direction, speed or end action changed.
    void playbackChanged();
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void zoomChanged(float zoom);
    void fitToWindowChanged(bool on);
    void scrollPositionChanged(QPoint position);
    void slipSelectionChanged();
    // A layer's name, visibility, icon or the main layer changed.
    void layersChanged();

private:
    // Fixture builders set up models and frame tables no operation makes (tests/support).
    friend class test::DocumentAccess;

    Result rebuildWith(bool recomputeMarkers);
    RebuildEvents rebuildEvents();

    ReplayState state_;
    ReplayFrames frames_;
    MapImage mapImage_;
    PlaybackClock clock_{state_.settings};
    std::function<ListStyles()> listStyleSource_;
    QString filePath_;
    bool modified_ = false;
};

} // namespace wl
