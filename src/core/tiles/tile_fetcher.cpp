/*
 * Downloads a list of URLs in parallel and blocks the caller in a local event loop until the last
 * reply has finished. Fetch keeps up to maxInFlight requests running; a reply that finishes well
 * hands its bytes to the received callback and makes room for the next URL. The first problem, or
 * a progress callback returning false, sets stopping_, aborts the running replies and decides the
 * result. inFlight_ reaching zero is what ends the loop.
 */
#include "tiles/tile_fetcher.h"

#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/tile_grid.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace wl {
namespace {

// Enough for the tiles of many maps; QNetworkDiskCache drops the oldest beyond it.
constexpr qint64 kTileCacheBytes = qint64(512) * 1024 * 1024;
constexpr int kMaxRedirects = 5;
// How often a cancel is looked for while replies are awaited.
constexpr int kCancelPollMs = 50;

// QUrl keeps schemes in lower case, so a plain comparison is enough.
bool isWebScheme(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

Result failed(const QString& detail) {
    return Result::failure(msg::kOpenFailed, detail + QLatin1Char('\n'));
}

QNetworkRequest tileRequest(const QUrl& url, const TileFetchOptions& options) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, tileUserAgent());
    request.setTransferTimeout(options.transferTimeoutMs);
    // The cache answers while the server's headers say the tile is fresh and asks the server again
    // (conditionally, with its validators) once it is not.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    // Under this policy a redirect waits until redirectAllowed is emitted, which the handler in
    // start does for http and https targets only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    return request;
}

// What went wrong with a finished reply, if anything.
std::optional<Result> replyProblem(QNetworkReply& reply, bool tooLarge) {
    const QString url = reply.request().url().toDisplayString();
    // Tested first: the size limit is enforced by abort(), whose OperationCanceledError would
    // otherwise be reported as a timeout below.
    if (tooLarge)
        return failed(stringText(strings::kTileUndecodable).arg(url));
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Qt can report an expired transfer timeout as a cancelled operation. Replies aborted by stop
    // do not get this far, because finished skips them once stopping_ is set. The limit is shown
    // in seconds, 1500 ms as 1.5.
    if (reply.error() == QNetworkReply::OperationCanceledError ||
        reply.error() == QNetworkReply::TimeoutError)
        return failed(stringText(strings::kTileTimedOut)
                          .arg(url, QString::number(reply.request().transferTimeout() / 1000.0, 'g', 3)));
    // Qt follows redirects to http and https itself (redirected() checks once more); one it stops at
    // leads elsewhere.
    if (status >= 300 && status < 400)
        return failed(stringText(strings::kTileRedirectRefused)
                          .arg(QString::fromUtf8(reply.rawHeader(QByteArrayLiteral("Location")))));
    // A status of 0 means no HTTP answer arrived, which the network error below describes. Any
    // other status than 200 is a failure, 204 included.
    if (status != 0 && status != 200)
        return failed(stringText(strings::kTileHttpFailed).arg(url, QString::number(status), reason));
    if (reply.error() != QNetworkReply::NoError)
        return failed(stringText(strings::kTileNetworkFailed).arg(url, reply.errorString()));
    return std::nullopt;
}

// One fetch: the queue of tiles, the replies in flight, the first problem.
class Fetch {
public:
    // Both arguments are kept by reference and have to outlive the fetch.
    Fetch(const std::vector<QUrl>& urls, const TileFetchOptions& options) : urls_(urls), options_(options) {
        if (!options.cacheFolder.isEmpty()) {
            auto* cache = new QNetworkDiskCache(&manager_);
            cache->setCacheDirectory(options.cacheFolder);
            cache->setMaximumCacheSize(kTileCacheBytes);
            manager_.setCache(cache);
        }
    }

    Result run() {
        if (urls_.empty())
            return Result::success();
        QTimer poll;
        poll.setInterval(kCancelPollMs);
        QObject::connect(&poll, &QTimer::timeout, &loop_, [this] { askToGoOn(); });
        poll.start();
        startMore();
        // quit() has no effect before exec(), so entering the loop with nothing in flight would
        // leave no reply to end it.
        if (inFlight_ > 0)
            loop_.exec();
        if (cancelled_)
            return Result::quietFailure();
        return outcome_;
    }

private:
    void startMore() {
        while (!stopping_ && inFlight_ < options_.maxInFlight && next_ < urls_.size())
            start(next_++);
        if (inFlight_ == 0)
            loop_.quit();
    }

    void start(std::size_t index) {
        QNetworkReply* reply = manager_.get(tileRequest(urls_[index], options_));
        ++inFlight_;
        // Shared by the two handlers below: the progress handler sets it, the finished handler
        // reads it.
        auto tooLarge = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl& to) {
            if (isWebScheme(to)) {
                emit reply->redirectAllowed();
                return;
            }
            stop(failed(stringText(strings::kTileRedirectRefused).arg(to.toDisplayString())));
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, tooLarge](qint64 received, qint64) {
                             // The flag is set before abort(), which can emit finished before it
                             // returns.
                             if (received > kMaxTileBytes && !*tooLarge) {
                                 *tooLarge = true;
                                 reply->abort();
                             }
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply,
                         [this, reply, index, tooLarge] { finished(*reply, index, *tooLarge); });
    }

    void finished(QNetworkReply& reply, std::size_t index, bool tooLarge) {
        // The reply is still emitting its signal here, so it may not be deleted directly.
        reply.deleteLater();
        // Aborted replies are counted down here as well; otherwise the loop would not end after a
        // stop.
        --inFlight_;
        if (!stopping_) {
            // Replies may finish in any order, so the index tells the callback which URL the bytes
            // belong to. A failure it returns stops the fetch like a network problem, and without
            // a callback the bytes are dropped and the tile counts as done.
            if (std::optional<Result> problem = replyProblem(reply, tooLarge))
                stop(*problem);
            else if (Result taken =
                         options_.received ? options_.received(index, reply.readAll()) : Result::success();
                     !taken)
                stop(taken);
            else
                ++done_;
        }
        // After a cancel nothing more is to be started: stop has aborted the other replies and
        // quits the loop itself if none is left.
        if (!stopping_ && !askToGoOn())
            return;
        startMore();
    }

    // Called after each tile taken and by the poll timer, so a cancel is noticed even while a
    // server sends nothing. Once stopping, it returns true without calling progress again.
    bool askToGoOn() {
        if (stopping_ || !options_.progress || options_.progress(qint64(done_), qint64(urls_.size())))
            return true;
        cancelled_ = true;
        stop(Result::quietFailure());
        return false;
    }

    // Ends the fetch at the first problem: the replies still in flight are aborted.
    void stop(const Result& why) {
        if (stopping_)
            return;
        // Set before the aborts, since they can run finished from inside this loop; it then
        // neither reports those replies as problems nor starts new ones.
        stopping_ = true;
        outcome_ = why;
        // Replies are children of their manager. Finished ones may still be listed while they
        // await deletion, hence the isRunning test.
        const QList<QNetworkReply*> replies = manager_.findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            if (reply->isRunning())
                reply->abort();
        if (inFlight_ == 0)
            loop_.quit();
    }

    const std::vector<QUrl>& urls_;
    const TileFetchOptions& options_;
    QNetworkAccessManager manager_;
    QEventLoop loop_;
    // next_ is the first URL not yet requested. done_ counts only tiles that were taken, so it
    // reaches the total only when all succeeded.
    std::size_t next_ = 0, done_ = 0;
    int inFlight_ = 0;
    bool stopping_ = false, cancelled_ = false;
    Result outcome_;
};

} // namespace

QString TileFetchOptions::defaultTileCacheFolder() {
    // The program's settings go under the same maker and name (settings_store.cpp).
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QLatin1String("/Orvendal/Wayloom/tiles");
}

QByteArray tileUserAgent() {
    return QByteArrayLiteral("Wayloom/") + QByteArray(WAYLOOM_VERSION);
}

Result fetchTiles(const std::vector<QUrl>& urls, const TileFetchOptions& options) {
    Fetch fetch(urls, options);
    return fetch.run();
}

} // namespace wl
