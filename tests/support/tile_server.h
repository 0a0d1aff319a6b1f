#pragma once
// A tile server of the tests' own on 127.0.0.1: PNG tiles at /{z}/{x}/{y}.png whose every pixel
// tells its tile and its place in it, with Cache-Control and ETag headers (and 304 to a request that
// names the tile's ETag). It counts requests, revalidations, the most requests in flight and the most
// connections open at once, and can fail, hang, redirect or replace one tile. It answers from the
// event loop of the thread it lives in, each request after a short latency, so that a client that
// asks for more at once is seen doing it.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

namespace wl::test {

class TileServer : public QObject {
public:
    explicit TileServer(int tileSize = 256);
    ~TileServer() override;

    // "http://127.0.0.1:PORT/{z}/{x}/{y}.png"
    QString urlTemplate() const;
    // The URL of one tile (as the template gives it).
    QString tileUrl(int z, int x, int y) const;

    // The colour of pixel (i, j) of tile (z, x, y): red and green count the tile's column and row
    // with the pixel's, blue the zoom (never above 220).
    static QRgb tilePixel(int z, int x, int y, int i, int j);
    static QImage tileImage(int z, int x, int y, int size);

    // Pure magenta (blue 255, which no tile pixel has) in a 5 x 5 square around the pixel of lat,
    // lon at zoom, in the tile that holds it.
    void markLandmark(double lat, double lon, int zoom);
    // Every tile one colour (the landmark still drawn), in place of the pattern.
    void setPlainColour(QRgb colour) {
        plainColour_ = colour;
        encoded_.clear();
    }
    void setCacheControl(const QByteArray& value) { cacheControl_ = value; }
    void setLatencyMs(int ms) { latencyMs_ = ms; }
    // "z/x/y" of the tile to treat otherwise.
    void failTile(const QString& tile, int status) { failures_[tile] = status; }
    void hangTile(const QString& tile) { hanging_.insert(tile); }
    void redirectTile(const QString& tile, const QByteArray& location) { redirects_[tile] = location; }
    void replaceTile(const QString& tile, const QByteArray& body) { replaced_[tile] = body; }

    int requests() const { return requests_; }
    int revalidations() const { return revalidations_; }
    int mostInFlight() const { return mostInFlight_; }
    int mostConnections() const { return mostConnections_; }
    const QList<QByteArray>& userAgents() const { return userAgents_; }
    const QStringList& requestedTiles() const { return requestedTiles_; }
    void resetCounts();

private:
    struct Pending {
        QByteArray method, path;
        QHash<QByteArray, QByteArray> headers;
    };
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Pending& request);
    QByteArray tileBody(int z, int x, int y);

    QTcpServer server_;
    int tileSize_;
    std::optional<QRgb> plainColour_;
    QByteArray cacheControl_ = "max-age=3600";
    int latencyMs_ = 3;
    QHash<QString, int> failures_;
    QSet<QString> hanging_;
    QHash<QString, QByteArray> redirects_;
    QHash<QString, QByteArray> replaced_;
    QHash<QString, QByteArray> encoded_;
    struct Landmark {
        int z, x, y, i, j;
    };
    QList<Landmark> landmarks_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    int requests_ = 0, revalidations_ = 0, inFlight_ = 0, mostInFlight_ = 0;
    int connections_ = 0, mostConnections_ = 0;
    QList<QByteArray> userAgents_;
    QStringList requestedTiles_;
};

} // namespace wl::test
