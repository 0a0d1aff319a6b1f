#include "gps/track_names.h"

#include "gps/track_replay_steps.h"
#include "model/records.h"
#include "model/replay_state.h"
#include "text/cp932.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace wl {
namespace {

// The tracks of each layer name carried more than once, in the order of the tracks.
QList<QList<std::size_t>> sharedNames(const std::vector<GpsTrack>& tracks) {
    QHash<QByteArray, QList<std::size_t>> byName;
    QList<QByteArray> order;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const QByteArray name = layerNameBytes(tracks[i].name);
        auto& same = byName[name];
        if (same.isEmpty())
            order << name;
        same << i;
    }
    QList<QList<std::size_t>> shared;
    for (const QByteArray& name : order)
        if (byName[name].size() > 1)
            shared << byName[name];
    return shared;
}

void prefixFileNames(std::vector<GpsTrack>& tracks, const QStringList& fileNames) {
    for (const QList<std::size_t>& same : sharedNames(tracks)) {
        const QString& firstFile = fileNames[static_cast<int>(same.first())];
        const bool filesDiffer = std::any_of(same.begin(), same.end(), [&](std::size_t i) {
            return fileNames[static_cast<int>(i)] != firstFile;
        });
        if (!filesDiffer)
            continue;
        for (std::size_t i : same)
            tracks[i].name = fileNames[static_cast<int>(i)] + QStringLiteral(": ") + tracks[i].name;
    }
}

// name with " (number)" after it, the name cut at a character so that both fit in a layer name.
QString numbered(const QString& name, int number) {
    const QString suffix = QStringLiteral(" (%1)").arg(number);
    const int room = kLayerNameBytes - static_cast<int>(toCp932Lossy(suffix).size());
    return fromCp932(clipCp932(toCp932Lossy(name), room)) + suffix;
}

void numberCollisions(std::vector<GpsTrack>& tracks) {
    QSet<QByteArray> taken;
    for (const GpsTrack& track : tracks)
        taken.insert(layerNameBytes(track.name));
    for (const QList<std::size_t>& same : sharedNames(tracks)) {
        // Counting on from the last number given keeps many tracks of one name linear.
        int number = 2;
        for (qsizetype k = 1; k < same.size(); ++k) {
            GpsTrack& track = tracks[same[k]];
            while (taken.contains(layerNameBytes(numbered(track.name, number))))
                ++number;
            track.name = numbered(track.name, number);
            taken.insert(layerNameBytes(track.name));
        }
    }
}

} // namespace

void distinguishTrackNames(std::vector<GpsTrack>& tracks, const QStringList& fileNames) {
    // More tracks than a replay holds are refused whole (makeTrackReplay): no names to tell apart.
    if (tracks.size() > static_cast<std::size_t>(kMaxLayers) ||
        fileNames.size() != static_cast<qsizetype>(tracks.size()))
        return;
    prefixFileNames(tracks, fileNames);
    numberCollisions(tracks);
}

} // namespace wl
