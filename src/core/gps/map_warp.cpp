#include "gps/map_georeference.h"
#include "gps/map_projection.h"
#include "gps/map_warp_steps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace wl {
namespace {

// Control points every this many output pixels; between them the source position is interpolated.
constexpr int kGridStep = 16;
// The interpolation's largest error at a cell's middle, in source pixels, before the cell is split.
constexpr double kMostInterpolationError = 0.1;
constexpr unsigned kMostWarpThreads = 8;

Result refused(const QString& detail) {
    return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
}

// Where an output pixel's centre falls in the source picture; not valid where PROJ cannot say.
struct SourcePoint {
    double col = 0, row = 0;
    bool valid() const { return std::isfinite(col); }
};

SourcePoint lerp(const SourcePoint& a, const SourcePoint& b, double t) {
    return {a.col + (b.col - a.col) * t, a.row + (b.row - a.row) * t};
}

// The picture as the sampler reads it: opaque RGB32, transparent parts over the background colour.
QImage opaqueSource(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return opaque;
    opaque.fill(linearMapBackground());
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

// How far apart x repeats in a cylindrical projection (Mercator, plate carree: x linear in longitude
// whatever the latitude), whose maps may continue past its edge at the antimeridian while PROJ
// answers within it; 0 for any other.
double periodOfX(const MapProjection& projection, const GeoBounds& bounds) {
    // Three longitudes a degree apart from the map's middle towards the prime meridian, away from
    // the edge at the antimeridian; at two latitudes.
    double lon = (bounds.lonLeft + bounds.lonRight) / 2;
    lon -= 360 * std::round(lon / 360);
    const double towards = lon > 0 ? -1 : 1, lat = std::clamp(bounds.middleLatitude(), -60.0, 60.0);
    std::array<double, 6> xs{lon, lon + towards, lon + 2 * towards, lon, lon + towards, lon + 2 * towards};
    std::array<double, 6> ys{lat, lat, lat, lat + 10, lat + 10, lat + 10};
    projection.toProjected(xs.data(), ys.data(), xs.size());
    const double step = std::abs(xs[1] - xs[0]);
    const auto same = [step](double a, double b) { return std::abs(a - b) <= 1e-9 * step; };
    if (!std::isfinite(step) || step == 0 || !same(std::abs(xs[2] - xs[1]), step))
        return 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (!same(xs[i], xs[i + 3]) || ys[i] != ys[0] || ys[i + 3] != ys[3])
            return 0;
    return 360 * step;
}

// One thread's share of the warp: cell rows of the output, with a projection of its own.
class Warper {
public:
    Warper(const QImage& source, const MapGeoreference& reference, const LinearMapPlan& plan, double periodX,
           QImage& out)
        : source_(source), inverse_(reference.worldFile), plan_(plan), periodX_(periodX), out_(out) {}

    // Output rows top..bottom (bottom included only for the last cell row).
    void fillCellRow(const MapProjection& projection, int top, int bottom, bool lastRow) const {
        std::vector<int> columns;
        for (int x = 0; x < out_.width() - 1; x += kGridStep)
            columns.push_back(x);
        columns.push_back(std::max(out_.width() - 1, columns.empty() ? 1 : columns.back() + 1));
        const std::vector<SourcePoint> upper = nodes(projection, columns, top);
        const std::vector<SourcePoint> lower = nodes(projection, columns, bottom);
        const int lastFilledRow = lastRow ? std::min(bottom, out_.height() - 1) : bottom - 1;
        for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
            Cell cell{
                columns[k],   columns[k + 1], top,
                bottom,       upper[k],       upper[k + 1],
                lower[k],     lower[k + 1],   k + 2 == columns.size() ? out_.width() - 1 : columns[k + 1] - 1,
                lastFilledRow};
            fill(projection, cell);
        }
    }

private:
    // A rectangle of output pixels between control points (x0, y0)..(x1, y1), filling x0..lastX and
    // y0..lastY: its right and bottom nodes belong to the next cell, except at the map's edges.
    struct Cell {
        int x0, x1, y0, y1;
        SourcePoint n00, n10, n01, n11;
        int lastX, lastY;
    };

    void toSource(double* xs, double* ys, std::size_t n) const {
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(xs[i])) {
                xs[i] = ys[i] = HUGE_VAL;
                continue;
            }
            const double x = xs[i], y = ys[i];
            inverse_.apply(x, y, xs[i], ys[i]);
            if (periodX_ != 0)
                nearestRepeat(x, y, xs[i], ys[i]);
        }
    }

    // Of the places x repeats at, the one nearest the picture's middle: where its world file writes
    // the coordinates past the projection's edge.
    void nearestRepeat(double x, double y, double& col, double& row) const {
        const double middleCol = (source_.width() - 1) / 2.0, middleRow = (source_.height() - 1) / 2.0;
        double best = std::hypot(col - middleCol, row - middleRow);
        for (const double shift : {-periodX_, periodX_}) {
            double c = 0, r = 0;
            inverse_.apply(x + shift, y, c, r);
            if (const double distance = std::hypot(c - middleCol, r - middleRow); distance < best) {
                best = distance;
                col = c;
                row = r;
            }
        }
    }

    double lonOf(int x) const {
        const GeoBounds& b = plan_.bounds;
        return b.lonLeft + (x + 0.5) / out_.width() * (b.lonRight - b.lonLeft);
    }
    double latOf(int y) const {
        const GeoBounds& b = plan_.bounds;
        return b.latTop - (y + 0.5) / out_.height() * (b.latTop - b.latBottom);
    }

    std::vector<SourcePoint> nodes(const MapProjection& projection, const std::vector<int>& columns,
                                   int y) const {
        std::vector<double> xs(columns.size()), ys(columns.size(), latOf(y));
        for (std::size_t i = 0; i < columns.size(); ++i)
            xs[i] = lonOf(columns[i]);
        projection.toProjected(xs.data(), ys.data(), xs.size());
        toSource(xs.data(), ys.data(), xs.size());
        std::vector<SourcePoint> points(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            points[i] = {xs[i], ys[i]};
        return points;
    }

    SourcePoint node(const MapProjection& projection, int x, int y) const {
        double lon = lonOf(x), lat = latOf(y);
        projection.toProjected(&lon, &lat, 1);
        toSource(&lon, &lat, 1);
        return {lon, lat};
    }

    void put(int x, int y, const SourcePoint& p) const {
        auto* line = reinterpret_cast<QRgb*>(out_.scanLine(y));
        line[x] =
            p.valid() ? sampleBilinear(source_, p.col, p.row, linearMapBackground()) : linearMapBackground();
    }

    static bool allValid(const Cell& c) {
        return c.n00.valid() && c.n10.valid() && c.n01.valid() && c.n11.valid();
    }

    static SourcePoint interpolated(const Cell& c, int x, int y) {
        const double s = double(x - c.x0) / (c.x1 - c.x0), t = double(y - c.y0) / (c.y1 - c.y0);
        return lerp(lerp(c.n00, c.n01, t), lerp(c.n10, c.n11, t), s);
    }

    void fillInterpolated(const Cell& c) const {
        for (int y = c.y0; y <= c.lastY; ++y) {
            const double t = double(y - c.y0) / (c.y1 - c.y0);
            const SourcePoint left = lerp(c.n00, c.n01, t), right = lerp(c.n10, c.n11, t);
            const double dc = (right.col - left.col) / (c.x1 - c.x0),
                         dr = (right.row - left.row) / (c.x1 - c.x0);
            auto* line = reinterpret_cast<QRgb*>(out_.scanLine(y));
            for (int x = c.x0; x <= c.lastX; ++x) {
                const double k = x - c.x0;
                line[x] =
                    sampleBilinear(source_, left.col + dc * k, left.row + dr * k, linearMapBackground());
            }
        }
    }

    // A cell whose corners are its only pixels.
    void fillCorners(const Cell& c) const {
        for (int y = c.y0; y <= c.lastY; ++y)
            for (int x = c.x0; x <= c.lastX; ++x)
                put(x, y, x == c.x0 ? (y == c.y0 ? c.n00 : c.n01) : (y == c.y0 ? c.n10 : c.n11));
    }

    void fill(const MapProjection& projection, const Cell& c) const {
        if (c.lastX < c.x0 || c.lastY < c.y0)
            return;
        if (c.x1 - c.x0 <= 1 && c.y1 - c.y0 <= 1) {
            fillCorners(c);
            return;
        }
        const int xm = (c.x0 + c.x1) / 2, ym = (c.y0 + c.y1) / 2;
        const SourcePoint middle = node(projection, xm, ym);
        if (allValid(c) && middle.valid()) {
            const SourcePoint guess = interpolated(c, xm, ym);
            if (std::hypot(guess.col - middle.col, guess.row - middle.row) <= kMostInterpolationError) {
                fillInterpolated(c);
                return;
            }
        }
        split(projection, c, xm, ym, middle);
    }

    // The cell in halves or quarters, the new control points transformed exactly.
    void split(const MapProjection& projection, const Cell& c, int xm, int ym,
               const SourcePoint& middle) const {
        const bool acrossX = c.x1 - c.x0 > 1, acrossY = c.y1 - c.y0 > 1;
        if (acrossX && acrossY) {
            const SourcePoint top = node(projection, xm, c.y0), bottom = node(projection, xm, c.y1);
            const SourcePoint left = node(projection, c.x0, ym), right = node(projection, c.x1, ym);
            fill(projection, {c.x0, xm, c.y0, ym, c.n00, top, left, middle, xm - 1, ym - 1});
            fill(projection, {xm, c.x1, c.y0, ym, top, c.n10, middle, right, c.lastX, ym - 1});
            fill(projection, {c.x0, xm, ym, c.y1, left, middle, c.n01, bottom, xm - 1, c.lastY});
            fill(projection, {xm, c.x1, ym, c.y1, middle, right, bottom, c.n11, c.lastX, c.lastY});
        } else if (acrossX) {
            const SourcePoint top = node(projection, xm, c.y0), bottom = node(projection, xm, c.y1);
            fill(projection, {c.x0, xm, c.y0, c.y1, c.n00, top, c.n01, bottom, xm - 1, c.lastY});
            fill(projection, {xm, c.x1, c.y0, c.y1, top, c.n10, bottom, c.n11, c.lastX, c.lastY});
        } else {
            const SourcePoint left = node(projection, c.x0, ym), right = node(projection, c.x1, ym);
            fill(projection, {c.x0, c.x1, c.y0, ym, c.n00, c.n10, left, right, c.lastX, ym - 1});
            fill(projection, {c.x0, c.x1, ym, c.y1, left, right, c.n01, c.n11, c.lastX, c.lastY});
        }
    }

    const QImage& source_;
    WorldFileInverse inverse_;
    const LinearMapPlan& plan_;
    double periodX_;
    QImage& out_;
};

// The output's cell rows: (top, bottom) rows of control points.
std::vector<std::pair<int, int>> cellRows(int height) {
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < height - 1; y += kGridStep)
        rows.emplace_back(y, std::min(y + kGridStep, height - 1));
    if (rows.empty())
        rows.emplace_back(0, 1);
    return rows;
}

// Every cell row filled by up to kMostWarpThreads threads pulling rows in turn, each with a projection
// of its own. The calling thread asks goOn once for each row done (goOn need not be thread-safe);
// rows no thread could take (none could make its projection) it fills itself.
bool warpRows(const QImage& source, const MapGeoreference& reference, const LinearMapPlan& plan,
              const MapProjection& projection, QImage& out, const std::function<bool()>& goOn) {
    const Warper warper(source, reference, plan, periodOfX(projection, plan.bounds), out);
    const std::vector<std::pair<int, int>> rows = cellRows(out.height());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    const auto work = [&](const MapProjection& own, const std::function<void()>& rowDone) {
        for (std::size_t i = next++; i < rows.size() && !cancelled; i = next++) {
            warper.fillCellRow(own, rows[i].first, rows[i].second, i + 1 == rows.size());
            rowDone();
        }
    };
    unsigned running = std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()),
                                           kMostWarpThreads, static_cast<unsigned>(rows.size())});
    std::vector<std::thread> threads;
    for (unsigned t = running; t > 0; --t)
        threads.emplace_back([&] {
            const MapProjection own(reference.crs);
            if (own.isValid())
                work(own, [&] {
                    const std::lock_guard lock(mutex);
                    ++finished;
                    changed.notify_one();
                });
            const std::lock_guard lock(mutex);
            --running;
            changed.notify_one();
        });
    {
        std::unique_lock lock(mutex);
        for (std::size_t asked = 0;;) {
            changed.wait(lock, [&] { return finished > asked || running == 0; });
            for (; asked < finished && !cancelled; ++asked) {
                lock.unlock();
                const bool go = !goOn || goOn();
                lock.lock();
                if (!go)
                    cancelled = true;
            }
            // Rows finished after a cancel are not asked about.
            if (cancelled)
                asked = finished;
            if (running == 0 && asked >= finished)
                break;
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    work(projection, [&] {
        if (goOn && !goOn())
            cancelled = true;
    });
    return !cancelled;
}

} // namespace

Result warpToLinearMap(const QImage& picture, const MapGeoreference& reference, LinearMap& out,
                       const std::function<bool()>& goOn) {
    const bool fits = picture.width() <= kLargestLinearMapSide && picture.height() <= kLargestLinearMapSide;
    if (isLinearLonLat(reference) && fits && picture.size() == reference.size) {
        out.bounds = linearLonLatBounds(reference);
        if (!out.bounds.isValid())
            return refused(stringText(strings::kGeorefOffTheGlobe).arg(reference.crsName));
        out.image = picture;
        out.unchanged = true;
        return Result::success();
    }
    if (picture.size() != reference.size)
        return refused(stringText(strings::kGeorefPictureSize)
                           .arg(picture.width())
                           .arg(picture.height())
                           .arg(reference.size.width())
                           .arg(reference.size.height()));
    const MapProjection projection(reference.crs);
    if (!projection.isValid())
        return refused(stringText(strings::kGeorefBadProjection).arg(reference.crsName, projection.error()));
    LinearMapPlan plan;
    if (Result planned = planLinearMap(reference, projection, plan); !planned)
        return planned;
    const QImage source = opaqueSource(picture);
    QImage image(plan.size, QImage::Format_RGB32);
    if (source.isNull() || image.isNull())
        return Result::failure(msg::kMemoryFailed, stringText(strings::kDetailMapImage), MessageIcon::Error);
    if (!warpRows(source, reference, plan, projection, image, goOn))
        return Result::quietFailure();
    out.bounds = plan.bounds;
    out.image = std::move(image);
    out.unchanged = false;
    return Result::success();
}

} // namespace wl
