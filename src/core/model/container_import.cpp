#include "model/container_import.h"

#include "model/cabinet_file_reading.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "model/slip_attachment.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>

namespace wl {
namespace {

// After a refused file nothing of it may stay visible: the tables are re-created and emptied. When
// even that fails the counts are 0 all the same, so nothing reads the tables.
void resetStore(ReplayState& state) {
    static_cast<void>(allocateStore(state));
    state.layerCount = 0;
    state.nodeCount = 0;
    state.slipCount = 0;
    state.backgroundPicture.clear();
    state.map = MapSettings{};
    state.settings.loaded = 0;
}

Result openFailure(const QString& path, const QString& reason = {}) {
    QString detail = QDir::toNativeSeparators(path) + QLatin1Char('\n');
    if (!reason.isEmpty())
        detail += reason + QLatin1Char('\n');
    return Result::failure(msg::kOpenFailed, detail);
}

void applyLayerDefaults(ReplayState& state) {
    for (int i = 0; i < state.layerCount; ++i) {
        LayerRecord& layer = state.layers[i];
        layer.frameCount = 1;
        layer.shown = 1;
        layer.rotateWithHeading = 1;
        layer.imageWidth = 64;
        layer.imageHeight = 64;
        layer.drawWidth = 20;
        layer.drawHeight = 20;
    }
}

// Steps 4.-7. of the import, on the model read.
void applyImportDefaults(ReplayState& state) {
    state.map.zoom = 1.0f;
    state.map.fitToWindow = 0;
    state.map.mainLayer = 0;
    applyLayerDefaults(state);
    attachSlipsToFirstNamingNodes(state);
}

} // namespace

Result storableTimeSeriesPath(const QString& path, QByteArray& stored) {
    const std::optional<QByteArray> bytes = toCp932(QDir::toNativeSeparators(path));
    if (!bytes)
        return openFailure(path, stringText(strings::kDetailPathNotCp932));
    if (bytes->size() >= int(sizeof ReplaySettings::timeSeriesPath))
        return openFailure(path, stringText(strings::kDetailPathTooLong));
    stored = *bytes;
    return Result::success();
}

Result readImportedRouteData(QIODevice& routeData, ReplayState& state) {
    if (Result allocated = allocateStore(state); !allocated)
        return allocated;
    if (Result read = readRouteDataFile(routeData, state); !read) {
        resetStore(state);
        return read;
    }
    applyImportDefaults(state);
    return Result::success();
}

Result loadContainer(const QString& path, ReplayState& state, int* versionOut) {
    return readLastFileOfCabinet(path, [&state, versionOut](QIODevice& file, const QString& innerName) {
        state.innerFileName = innerName;
        if (Result allocated = allocateStore(state); !allocated)
            return allocated;
        Result read = readRouteDataFile(file, state, versionOut);
        // A refused file leaves a fresh, empty store behind.
        if (!read)
            resetStore(state);
        return read;
    });
}

Result importTimeSeriesFile(const QString& path, ReplayState& state, int* versionOut) {
    // The path is kept in the model as CP932 text; one that cannot be kept whole is refused up front.
    QByteArray storedPath;
    if (Result storable = storableTimeSeriesPath(path, storedPath); !storable)
        return storable;

    // 1.
    if (Result loaded = loadContainer(path, state, versionOut); !loaded)
        return loaded;
    state.settings.loaded = 1;

    // 2.-3. The path; showing the file name is the window's business.
    storeCp932Field(state.settings.timeSeriesPath, sizeof state.settings.timeSeriesPath, storedPath);

    // 4.-7.
    applyImportDefaults(state);
    return Result::success();
}

} // namespace wl
