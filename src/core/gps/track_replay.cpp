#include "gps/track_replay.h"

#include "gps/track_pictures.h"
#include "imaging/picture_decoder.h"
#include "imaging/png_writer.h"
#include "model/replay_state.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr int kIconDrawSize = 24;
constexpr double kSecondsPerDay = 86400.0;

// A node in the making: where it is (metres on the map's plane and pixels) and when.
struct PlannedNode {
    double xm = 0, ym = 0;
    int x = 0, y = 0;
    QDateTime arrival, departure;
};

struct Plane {
    GeoBounds bounds;
    QSize size;
    double metresPerLon = 0, metresPerLat = 0;

    PlannedNode place(const TrackPoint& p) const {
        PlannedNode node;
        node.xm = (p.lon - bounds.lonLeft) * metresPerLon;
        node.ym = (bounds.latTop - p.lat) * metresPerLat;
        const double fx = (p.lon - bounds.lonLeft) / (bounds.lonRight - bounds.lonLeft);
        const double fy = (bounds.latTop - p.lat) / (bounds.latTop - bounds.latBottom);
        node.x = std::clamp(static_cast<int>(std::lround(fx * size.width())), 0, size.width() - 1);
        node.y = std::clamp(static_cast<int>(std::lround(fy * size.height())), 0, size.height() - 1);
        node.arrival = node.departure = p.time;
        return node;
    }
};

double distance(const PlannedNode& a, const PlannedNode& b) {
    return std::hypot(a.xm - b.xm, a.ym - b.ym);
}

// The tracks' extent, widened by a twentieth on each side (and to at least about 500 m), so that no
// point sits on the edge.
GeoBounds extentOf(const std::vector<GpsTrack>& tracks) {
    GeoBounds b{180, -90, -180, 90};
    for (const GpsTrack& track : tracks)
        for (const TrackPoint& p : track.points) {
            b.lonLeft = std::min(b.lonLeft, p.lon);
            b.lonRight = std::max(b.lonRight, p.lon);
            b.latBottom = std::min(b.latBottom, p.lat);
            b.latTop = std::max(b.latTop, p.lat);
        }
    const double lonMargin = std::max((b.lonRight - b.lonLeft) / 20, 0.005);
    const double latMargin = std::max((b.latTop - b.latBottom) / 20, 0.005);
    return GeoBounds{std::max(-180.0, b.lonLeft - lonMargin), std::min(90.0, b.latTop + latMargin),
                     std::min(180.0, b.lonRight + lonMargin), std::max(-90.0, b.latBottom - latMargin)};
}

// Consecutive points within the stay distance of the stay's first point are one node, from the
// first point's time to the last one's.
std::vector<PlannedNode> mergeStays(std::vector<PlannedNode> nodes, double stayMetres) {
    std::vector<PlannedNode> merged;
    for (PlannedNode& node : nodes) {
        if (!merged.empty() && distance(merged.back(), node) < stayMetres) {
            if (node.departure.isValid())
                merged.back().departure = node.departure;
            if (!merged.back().arrival.isValid())
                merged.back().arrival = node.arrival;
            continue;
        }
        merged.push_back(std::move(node));
    }
    return merged;
}

// Ramer-Douglas-Peucker on the plane: the nodes that keep the line within tolerance metres.
std::vector<PlannedNode> simplified(const std::vector<PlannedNode>& nodes, double tolerance) {
    if (nodes.size() < 3)
        return nodes;
    std::vector<char> keep(nodes.size(), 0);
    keep.front() = keep.back() = 1;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, nodes.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const PlannedNode& a = nodes[first];
        const PlannedNode& b = nodes[last];
        const double dx = b.xm - a.xm, dy = b.ym - a.ym;
        const double length = std::hypot(dx, dy);
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const PlannedNode& p = nodes[i];
            const double d = length > 0 ? std::abs(dy * (p.xm - a.xm) - dx * (p.ym - a.ym)) / length
                                        : std::hypot(p.xm - a.xm, p.ym - a.ym);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = 1;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    std::vector<PlannedNode> kept;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (keep[i])
            kept.push_back(nodes[i]);
    return kept;
}

std::size_t countOf(const std::vector<std::vector<PlannedNode>>& layers) {
    std::size_t n = 0;
    for (const auto& layer : layers)
        n += layer.size();
    return n;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// The track's name as a layer name: characters CP932 cannot hold become '?', cut to the field.
QByteArray layerName(const QString& name) {
    QString text;
    for (const QChar c : name)
        text += toCp932(QString(c)) ? c : QLatin1Char('?');
    return clipCp932(*toCp932(text), static_cast<int>(sizeof(LayerRecord::name)) - 2);
}

double oleDate(const QDateTime& wallClock) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    // The wall-clock reading as if it were UTC: OLE dates have no zone.
    const QDateTime naive(wallClock.date(), wallClock.time(), QTimeZone::utc());
    return static_cast<double>(epoch.msecsTo(naive)) / (kSecondsPerDay * 1000.0);
}

} // namespace

std::optional<GeoBounds> parseBounds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    const GeoBounds bounds{v[0], v[1], v[2], v[3]};
    return bounds.isValid() ? std::optional(bounds) : std::nullopt;
}

Result makeTrackReplay(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options,
                       TrackReplay& out) {
    auto refuse = [](const QString& why) {
        return Result::failure(msg::kWrongFileFormat, why + QLatin1Char('\n'));
    };
    if (tracks.empty())
        return refuse(QString::fromUtf8("地点のあるトラックがありません"));
    if (static_cast<int>(tracks.size()) > kMaxLayers)
        return Result::failure(
            msg::kTooManyLayers,
            QString::fromUtf8("トラックが %1 本あります（最大 %2 本）\n").arg(tracks.size()).arg(kMaxLayers));
    Plane plane;
    plane.bounds = options.bounds ? *options.bounds : extentOf(tracks);
    if (!plane.bounds.isValid())
        return refuse(QString::fromUtf8("地図の範囲（経度・緯度）が正しくありません"));
    plane.metresPerLon = metresPerDegreeLongitude(plane.bounds.middleLatitude());
    plane.metresPerLat = metresPerDegreeLatitude(plane.bounds.middleLatitude());

    TrackReplay made;
    RouteDataContents& c = made.contents;
    if (!options.mapPicture.isEmpty()) {
        plane.size = readPictureHeader(options.mapPicture).size;
        if (!plane.size.isValid() || plane.size.isEmpty())
            return refuse(QString::fromUtf8("地図の画像が読めません"));
        c.background = options.mapPicture;
    } else {
        const int width = std::max(200, options.plainMapWidth);
        const int height =
            static_cast<int>(std::lround(width * plane.bounds.heightMetres() / plane.bounds.widthMetres()));
        plane.size = QSize(width, std::clamp(height, 100, 8 * width));
        QBuffer buffer(&c.background);
        buffer.open(QIODevice::WriteOnly);
        if (!writeFastPng(paintPlainMap(plane.bounds, plane.size), buffer))
            c.background.clear();
        if (c.background.isEmpty())
            return Result::failure(msg::kMemoryFailed, {}, MessageIcon::Error);
    }

    // Points on the map, stays merged.
    std::vector<std::vector<PlannedNode>> layers;
    int outside = 0;
    for (const GpsTrack& track : tracks) {
        std::vector<PlannedNode> nodes;
        nodes.reserve(track.points.size());
        for (const TrackPoint& p : track.points) {
            if (!plane.bounds.contains(p.lat, p.lon)) {
                ++outside;
                continue;
            }
            nodes.push_back(plane.place(p));
        }
        layers.push_back(mergeStays(std::move(nodes), options.stayMetres));
    }
    if (outside > 0)
        made.warnings << QString::fromUtf8("地図の範囲の外にある %1 地点を除きました").arg(outside);
    // More nodes than a replay holds: the lines are simplified, the tolerance doubled until they fit.
    if (countOf(layers) > static_cast<std::size_t>(kMaxNodes)) {
        const std::size_t before = countOf(layers);
        double tolerance = 1.0;
        std::vector<std::vector<PlannedNode>> thinned;
        do {
            thinned.clear();
            for (const auto& layer : layers)
                thinned.push_back(simplified(layer, tolerance));
            tolerance *= 2;
        } while (countOf(thinned) > static_cast<std::size_t>(kMaxNodes) && tolerance < 1e7);
        if (countOf(thinned) > static_cast<std::size_t>(kMaxNodes))
            return Result::failure(msg::kTooManyNodes, QString::fromUtf8("トラックの本数が多すぎます\n"));
        layers = std::move(thinned);
        made.warnings << QString::fromUtf8("%1 地点を %2 地点に間引きました（形の誤差 %3 m 以内）")
                             .arg(before)
                             .arg(countOf(layers))
                             .arg(tolerance / 2);
    }

    MapSettings& map = c.map;
    map.zoom = 1.0f;
    map.fitToWindow = 1;
    map.hasBackground = 1;
    map.backgroundDataSize = static_cast<int32_t>(c.background.size());
    map.mapWidth = plane.size.width();
    map.mapHeight = plane.size.height();
    map.mapRealWidth = static_cast<int32_t>(std::lround(plane.bounds.widthMetres()));
    map.mapRealHeight = static_cast<int32_t>(std::lround(plane.bounds.heightMetres()));
    map.lonLeft = static_cast<float>(plane.bounds.lonLeft);
    map.lonRight = static_cast<float>(plane.bounds.lonRight);
    map.latTop = static_cast<float>(plane.bounds.latTop);
    map.latBottom = static_cast<float>(plane.bounds.latBottom);

    // A track without any time starts with the earliest of the others, so that it does not stretch
    // the replay's range to a day of its own.
    QDateTime earliest;
    for (const auto& layer : layers)
        for (const PlannedNode& n : layer)
            if (n.arrival.isValid() && (!earliest.isValid() || n.arrival < earliest))
                earliest = n.arrival;
    int backwards = 0;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const std::vector<PlannedNode>& nodes = layers[li];
        const QImage icon = paintTrackIcon(static_cast<int>(li));
        c.icons.append(encoded(icon, "bmp"));
        LayerRecord layer{};
        layer.frameCount = 1;
        layer.shown = 1;
        // The layer's times count from its first time; a track without times starts at its file's day.
        QDateTime base;
        for (const PlannedNode& n : nodes)
            if (n.arrival.isValid()) {
                base = n.arrival.toTimeZone(options.timeZone);
                break;
            }
        if (!base.isValid())
            made.warnings << QString::fromUtf8("「%1」には時刻がありません: 最初の地点から動きません")
                                 .arg(tracks[li].name);
        const QDateTime start = base.isValid() ? base
                                : earliest.isValid()
                                    ? earliest.toTimeZone(options.timeZone)
                                    : QDateTime::currentDateTime().toTimeZone(options.timeZone);
        layer.baseTime = TimeValue{oleDate(start), 0};
        storeCp932Field(layer.name, sizeof layer.name, layerName(tracks[li].name));
        layer.rotateWithHeading = 1;
        layer.transparentColor = 0xFFFFFF;
        layer.iconDataSize = static_cast<int32_t>(c.icons.last().size());
        layer.imageWidth = static_cast<uint16_t>(icon.width());
        layer.imageHeight = static_cast<uint16_t>(icon.height());
        layer.drawWidth = kIconDrawSize;
        layer.drawHeight = kIconDrawSize;
        c.layers.push_back(layer);

        qint64 latest = 0;
        for (std::size_t ni = 0; ni < nodes.size(); ++ni) {
            const PlannedNode& n = nodes[ni];
            NodeRecord node{};
            node.layer = static_cast<uint16_t>(li);
            node.slip = -1;
            node.x = n.x;
            node.y = n.y;
            // Untimed points (and the first) carry 0: the list fills their times in by distance. A
            // time before the one above cannot be replayed and is left out the same way.
            if (ni > 0 && base.isValid() && n.arrival.isValid()) {
                const qint64 arrival = base.secsTo(n.arrival);
                const qint64 departure = std::max(arrival, base.secsTo(n.departure));
                if (arrival < latest || departure > std::numeric_limits<int32_t>::max()) {
                    ++backwards;
                } else {
                    node.arrivalSeconds = static_cast<int32_t>(arrival);
                    node.departureSeconds = static_cast<int32_t>(departure);
                    latest = departure;
                }
            } else if (ni == 0 && base.isValid() && n.departure.isValid()) {
                latest = std::max<qint64>(0, base.secsTo(n.departure));
            }
            c.nodes.push_back(node);
        }
    }
    if (backwards > 0)
        made.warnings
            << QString::fromUtf8("時刻が前の地点より前の %1 地点は時刻なしとして扱いました").arg(backwards);
    out = std::move(made);
    return Result::success();
}

} // namespace wl
