#pragma once
// Tiles fetched over HTTP as a considerate client of a tile server does: a User-Agent naming the
// program and its version, at most two requests at once, a disk cache that serves a tile again while
// the server's cache headers say it is fresh (and revalidates it after), a timeout on every transfer,
// redirects followed only to http and https. The network manager lives in a local event loop of the
// calling thread, so that the command line's main thread and the window's worker threads fetch alike.
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace wl {

struct TileFetchOptions {
    QString cacheFolder = defaultTileCacheFolder(); // empty: no disk cache
    int transferTimeoutMs = 30000;                  // a transfer that stalls this long fails
    int maxInFlight = 2;                            // tile servers' usage policies ask for two at most
    // Asked as tiles arrive and a few times a second meanwhile: tiles done of total. False cancels:
    // every reply is aborted and the fetch ends with a quiet failure.
    std::function<bool(qint64 done, qint64 total)> progress;
    // Called with each tile's index as soon as its bytes are complete (before later tiles arrive).
    std::function<Result(std::size_t index, const QByteArray& bytes)> received;

    // The user's cache folder: the same for the window and the command line.
    static QString defaultTileCacheFolder();
};

// "Wayloom/VERSION".
QByteArray tileUserAgent();

// Fetches every URL in order of the list, handing each tile's bytes to options.received. The first
// tile that fails ends the fetch: msg::kOpenFailed with its URL and the HTTP status or the network's
// reason (and what received refused, as it refused it).
Result fetchTiles(const std::vector<QUrl>& urls, const TileFetchOptions& options);

} // namespace wl
