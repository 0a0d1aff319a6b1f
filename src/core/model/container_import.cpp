#include "model/container_import.h"

#include "model/cabinet_worker.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "model/slip_attachment.h"
#include "model/working_folder.h"
#include "text/cp932.h"
#include "text/message.h"

#include <QDir>
#include <QFile>

namespace wl {
namespace {

// After a refused file nothing of it may stay visible: the tables are re-created and emptied.
void resetStore(ReplayState& state) {
    allocateStore(state);
    state.layerCount = 0;
    state.nodeCount = 0;
    state.slipCount = 0;
    state.backgroundPicture.clear();
    state.map = MapSettings{};
    state.settings.loaded = 0;
}

} // namespace

bool loadContainer(const QString& path, ReplayState& state, ImportHost* host, int* versionOut) {
    // 1. Folder and file name.
    const QString normalised = QDir::fromNativeSeparators(path);
    const int cut = normalised.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return false;
    const QString folder = normalised.left(cut + 1);
    const QString fileName = normalised.mid(cut + 1);

    // 2. Working folder.
    QString working = getWorkingFolder();
    if (working.isEmpty())
        return false;
    working += QLatin1Char('/');

    // 3. Extraction.
    CShoriDlg worker;
    worker.mode = CShoriDlg::kExtract;
    worker.extractFolder = working;
    worker.sourceCabinetName = fileName;
    worker.sourceCabinetFolder = folder;
    if (worker.run() != kOk)
        return false;
    state.innerFileName = worker.innerFileName;

    // 4.-5. The extracted route data file.
    const QString extracted = working + state.innerFileName;
    QFile file(extracted);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(30026, nullptr, QDir::toNativeSeparators(path) + QLatin1Char('\n'), MessageIcon::Error);
        QFile::remove(extracted);
        return false;
    }
    if (!allocateStore(state)) {
        file.close();
        QFile::remove(extracted);
        return false;
    }
    const bool read = readRouteDataFile(file, state, host, versionOut);
    file.close();

    // 6. A refused file leaves a fresh, empty store behind.
    if (!read)
        resetStore(state);

    // 7. The extracted copy never outlives the import.
    QFile::remove(extracted);
    return read;
}

bool importTimeSeriesFile(const QString& path, const QString& fileName, ReplayState& state, ImportHost* host,
                          int* versionOut) {
    // The path is kept in the model as CP932 text; one that cannot be kept whole is refused up front.
    const std::optional<QByteArray> storedPath = toCp932(QDir::toNativeSeparators(path));
    if (!storedPath || storedPath->size() >= int(sizeof state.settings.timeSeriesPath)) {
        showMessage(30026, nullptr,
                    QDir::toNativeSeparators(path) + QLatin1Char('\n') +
                        (storedPath ? QStringLiteral("パスが長すぎます（259 バイトまで）\n")
                                    : QStringLiteral("パスに Shift_JIS で表せない文字があります\n")),
                    MessageIcon::Error);
        return false;
    }

    // 1.
    if (!loadContainer(path, state, host, versionOut))
        return false;
    state.settings.loaded = 1;

    // 2.-3.
    if (host)
        host->showTimeSeriesFileName(fileName);
    storeCp932Field(state.settings.timeSeriesPath, sizeof state.settings.timeSeriesPath, *storedPath);

    // 4.-5.
    state.map.zoom = 1.0f;
    state.map.fitToWindow = 0;
    if (host)
        host->setZoomControl(state.map.zoom);
    state.map.mainLayer = 0;

    // 6. Layer defaults.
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

    // 7. Every slip goes to the first node that names it; a slip no node names is free.
    std::vector<int> firstNodeOfSlip(size_t(state.slipCount), -1);
    for (int k = state.nodeCount - 1; k >= 0; --k) {
        const int slip = state.nodes[k].slip;
        if (slip >= 0 && slip < state.slipCount)
            firstNodeOfSlip[size_t(slip)] = k;
    }
    for (int j = 0; j < state.slipCount; ++j) {
        if (firstNodeOfSlip[size_t(j)] >= 0)
            AttachSlipToNode(state, j, firstNodeOfSlip[size_t(j)]);
        else
            state.slips[j].node = -1;
    }

    // Without a view the import ends with the model complete.
    if (!host)
        return true;

    // 8.-10.
    if (!host->prepareMapImage())
        return false;
    if (!host->rebuildFrames(true))
        return false;
    host->markModified();
    return true;
}

} // namespace wl
