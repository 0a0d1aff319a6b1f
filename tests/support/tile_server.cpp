/*
 * Serves map tiles over HTTP on the loopback address from within the test process, and counts what
 * the client does. Each connection collects bytes in buffers_ until readFrom() can cut out whole
 * requests; after latencyMs_ a request goes to answer(), which picks an error, a redirect, a 304
 * or the tile. tileBody() supplies the PNG, drawn on first use and then kept in encoded_. The work
 * runs on signals and timers, so the thread's event loop must turn for a reply to leave.
 */
#include "support/tile_server.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace wl::test {

TileServer::TileServer(int tileSize) : tileSize_(tileSize) {
    // Port 0 lets the system pick a free port, so servers side by side do not collide; the URLs
    // ask serverPort() for it.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            mostConnections_ = std::max(mostConnections_, ++connections_);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --connections_;
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

TileServer::~TileServer() {
    // The sockets go first: their last signals would reach members already gone.
    const QList<QTcpSocket*> sockets = server_.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        // Deleting a connected socket can emit disconnected, whose handler would touch buffers_
        // and call deleteLater on it.
        QObject::disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

QString TileServer::urlTemplate() const {
    return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server_.serverPort());
}

QString TileServer::tileUrl(int z, int x, int y) const {
    return QStringLiteral("http://127.0.0.1:%1/%2/%3/%4.png").arg(server_.serverPort()).arg(z).arg(x).arg(y);
}

QRgb TileServer::tilePixel(int z, int x, int y, int i, int j) {
    // Tile 3/2/1 at pixel (5, 6), for example, has red 2 * 7 + 5 = 19, green 1 * 7 + 6 = 13 and
    // blue 30. Red and green wrap at 256.
    return qRgb((x * 7 + i) & 255, (y * 7 + j) & 255, z * 10);
}

QImage TileServer::tileImage(int z, int x, int y, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int j = 0; j < size; ++j) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < size; ++i)
            line[i] = tilePixel(z, x, y, i, j);
    }
    return image;
}

// Projects the place with Web Mercator into whole-world pixels, then splits them into tile and
// pixel. With 256-pixel tiles, lat 0, lon 0 at zoom 1 gives world 512 and px = py = 256, so tile
// 1/1, pixel (0, 0). Mark a place before its tile is first served, as tileBody() reuses the
// encoded picture.
void TileServer::markLandmark(double lat, double lon, int zoom) {
    const double world = std::ldexp(double(tileSize_), zoom);
    const double px = (lon + 180) / 360 * world;
    const double phi = lat * std::numbers::pi / 180;
    const double py = (1 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2 * world;
    const int gx = int(std::floor(px)), gy = int(std::floor(py));
    landmarks_.push_back({zoom, gx / tileSize_, gy / tileSize_, gx % tileSize_, gy % tileSize_});
}

void TileServer::resetCounts() {
    requests_ = revalidations_ = mostInFlight_ = 0;
    // Open connections outlive the reset, so the peak restarts from them and not from 0.
    mostConnections_ = connections_;
    userAgents_.clear();
    requestedTiles_.clear();
}

QByteArray TileServer::tileBody(int z, int x, int y) {
    const QString key = QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
    if (replaced_.contains(key))
        return replaced_[key];
    if (encoded_.contains(key))
        return encoded_[key];
    QImage image = tileImage(z, x, y, tileSize_);
    if (plainColour_)
        image.fill(*plainColour_);
    // A mark is a 5 x 5 magenta square; near an edge it is cut off and does not go on in the next
    // tile.
    for (const Landmark& mark : landmarks_)
        if (mark.z == z && mark.x == x && mark.y == y)
            for (int j = mark.j - 2; j <= mark.j + 2; ++j)
                for (int i = mark.i - 2; i <= mark.i + 2; ++i)
                    if (i >= 0 && j >= 0 && i < tileSize_ && j < tileSize_)
                        image.setPixel(i, j, qRgb(255, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    encoded_[key] = bytes;
    return bytes;
}

void TileServer::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // One read may hold part of a request or several, so whole ones are cut off the front and the
    // rest waits for the next readyRead.
    for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Pending request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        ++requests_;
        userAgents_ << request.headers.value("user-agent");
        mostInFlight_ = std::max(mostInFlight_, ++inFlight_);
        // The client may hang up during the delay and the socket be deleted; the pointer is then
        // null and only the in-flight count goes down.
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(latencyMs_, this, [this, alive, request] {
            if (alive)
                answer(alive, request);
            else
                --inFlight_;
        });
    }
}

void TileServer::answer(QTcpSocket* socket, const Pending& request) {
    static const QRegularExpression tilePath(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    const QRegularExpressionMatch match = tilePath.match(QString::fromLatin1(request.path));
    const QString tile =
        match.hasMatch()
            ? QStringLiteral("%1/%2/%3").arg(match.captured(1), match.captured(2), match.captured(3))
            : QString();
    // Noted when answered, not when read, so a request whose client left during the delay counts
    // in requests_ but is missing here.
    requestedTiles_ << tile;
    if (hanging_.contains(tile))
        return; // in flight for good: only the client's timeout or cancel ends it
    --inFlight_;
    auto reply = [socket](const QByteArray& status, const QByteArray& headers, const QByteArray& body) {
        // HTTP dates need English day and month names whatever the system's locale.
        const QByteArray date =
            QLocale::c()
                .toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss 'GMT'")
                .toLatin1();
        socket->write("HTTP/1.1 " + status + "\r\nDate: " + date + "\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    };
    if (!match.hasMatch())
        return reply("404 Not Found", {}, {});
    // Failures and redirects come before the tag check, so a revalidation meets them too.
    if (failures_.contains(tile))
        return reply(QByteArray::number(failures_[tile]) + " Failed on purpose", {}, "no");
    if (redirects_.contains(tile))
        return reply("302 Found", "Location: " + redirects_[tile] + "\r\n", {});
    const QByteArray etag = "\"" + tile.toLatin1() + "\"";
    const QByteArray headers =
        "Content-Type: image/png\r\nCache-Control: " + cacheControl_ + "\r\nETag: " + etag + "\r\n";
    if (request.headers.value("if-none-match") == etag) {
        ++revalidations_;
        return reply("304 Not Modified", "Cache-Control: " + cacheControl_ + "\r\nETag: " + etag + "\r\n",
                     {});
    }
    reply("200 OK", headers,
          tileBody(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()));
}

} // namespace wl::test
