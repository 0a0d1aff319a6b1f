/*
 * Works out the extent and pixel size of the linear map and gives the warp its per-pixel
 * arithmetic. planLinearMap carries the picture's outline from source pixels through the world
 * file and the projection to longitudes and latitudes, then hands their bounds and enclosed area
 * to linearMapSize. Filling the map runs the other way: WorldFileInverse turns projected
 * coordinates into a source position, and sampleBilinear reads the colour there. Both directions
 * count pixel centres at whole numbers.
 */
#include "gps/map_projection.h"
#include "gps/map_warp_steps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wl {
namespace {

Result refused(const QString& detail) {
    return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
}

// Points along the picture's outer edges, clockwise from the top-left corner, as source pixel
// coordinates: about one every eight pixels, at least 16 and at most 1024 along an edge.
void outline(QSize size, std::vector<double>& cols, std::vector<double>& rows) {
    const double left = -0.5, top = -0.5, right = size.width() - 0.5, bottom = size.height() - 0.5;
    const auto along = [&](double c0, double r0, double c1, double r1, int side) {
        // Each side stops one step short of its end, because the next side starts at that corner.
        // A side of 800 pixels gives 100 points.
        const int steps = std::clamp(side / 8, 16, 1024);
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps;
            cols.push_back(c0 + (c1 - c0) * t);
            rows.push_back(r0 + (r1 - r0) * t);
        }
    };
    along(left, top, right, top, size.width());
    along(right, top, right, bottom, size.height());
    along(right, bottom, left, bottom, size.width());
    along(left, bottom, left, top, size.height());
}

} // namespace

// The numbers mean x = w[0] * col + w[2] * row + w[4] and y = w[1] * col + w[3] * row + w[5];
// apply divides by the determinant, so it must not be zero.
WorldFileInverse::WorldFileInverse(const std::array<double, 6>& numbers)
    : w(numbers), determinant(numbers[0] * numbers[3] - numbers[2] * numbers[1]) {}

void WorldFileInverse::apply(double x, double y, double& col, double& row) const {
    const double dx = x - w[4], dy = y - w[5];
    col = (w[3] * dx - w[2] * dy) / determinant;
    row = (w[0] * dy - w[1] * dx) / determinant;
}

QSize linearMapSize(double sourcePixels, double footprintArea, const GeoBounds& bounds) {
    const double extentArea = (bounds.lonRight - bounds.lonLeft) * (bounds.latTop - bounds.latBottom);
    // The picture's density is kept over the whole extent: 1,000,000 pixels covering 2 of 4 square
    // degrees ask for 2,000,000.
    const double pixels = sourcePixels * extentArea / footprintArea;
    const double aspect = bounds.widthMetres() / bounds.heightMetres();
    // From width * height = pixels and width / height = aspect: 2,000,000 pixels at aspect 2 give
    // 2000 by 1000.
    double width = std::sqrt(pixels * aspect);
    double height = width / aspect;
    // One factor for both sides keeps the aspect, and the 1.0 prevents enlarging.
    const double shrink = std::min({1.0, kLargestLinearMapSide / width, kLargestLinearMapSide / height});
    width = std::clamp(std::round(width * shrink), 1.0, double(kLargestLinearMapSide));
    height = std::clamp(std::round(height * shrink), 1.0, double(kLargestLinearMapSide));
    return QSize(int(width), int(height));
}

Result planLinearMap(const MapGeoreference& reference, const MapProjection& projection, LinearMapPlan& plan) {
    std::vector<double> xs, ys;
    outline(reference.size, xs, ys);
    const auto& w = reference.worldFile;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double col = xs[i], row = ys[i];
        xs[i] = w[0] * col + w[2] * row + w[4];
        ys[i] = w[1] * col + w[3] * row + w[5];
    }
    projection.toLonLat(xs.data(), ys.data(), xs.size());
    if (std::any_of(xs.begin(), xs.end(), [](double v) { return !std::isfinite(v); }))
        return refused(stringText(strings::kGeorefOffTheGlobe).arg(reference.crsName));
    // Longitudes continuous along the outline, so that one across the antimeridian stays whole.
    for (std::size_t i = 1; i < xs.size(); ++i)
        xs[i] -= 360 * std::round((xs[i] - xs[i - 1]) / 360);
    // Shoelace formula in square degrees; its sign depends only on the outline's direction.
    double area = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const std::size_t next = (i + 1) % xs.size();
        area += xs[i] * ys[next] - xs[next] * ys[i];
    }
    area = std::abs(area) / 2;
    GeoBounds& b = plan.bounds;
    b.lonLeft = *std::min_element(xs.begin(), xs.end());
    b.lonRight = *std::max_element(xs.begin(), xs.end());
    b.latBottom = std::max(-90.0, *std::min_element(ys.begin(), ys.end()));
    b.latTop = std::min(90.0, *std::max_element(ys.begin(), ys.end()));
    // An outline round a pole winds once round the globe: it holds every longitude, and the pole.
    const double closing = xs.front() - xs.back();
    // The sum of all steps including the closing one: 0 for an ordinary outline, 360 either way
    // round a pole.
    const double winding = xs.back() - xs.front() + closing - 360 * std::round(closing / 360);
    if (std::abs(winding) > 180) {
        if (b.latTop + b.latBottom > 0)
            b.latTop = 90;
        else
            b.latBottom = -90;
        b.lonLeft = -180;
        b.lonRight = 180;
        // The shoelace sum does not measure an outline that fails to close in longitude, so the
        // full extent stands in.
        area = (b.lonRight - b.lonLeft) * (b.latTop - b.latBottom);
    } else if (b.lonRight - b.lonLeft >= 360) {
        b.lonLeft = -180;
        b.lonRight = 180;
    }
    // Moves the left edge into -180 up to 180, keeping the width: 190 to 200 becomes -170 to -160,
    // while 170 to 190 stays.
    const double shift = 360 * std::floor((b.lonLeft + 180) / 360);
    b.lonLeft -= shift;
    b.lonRight -= shift;
    if (!b.isValid() || !(area > 0))
        return refused(stringText(strings::kGeorefNoArea));
    plan.size = linearMapSize(double(reference.size.width()) * reference.size.height(), area, plan.bounds);
    return Result::success();
}

QRgb sampleBilinear(const QImage& picture, double col, double row, QRgb outside) {
    const int width = picture.width(), height = picture.height();
    // Negated so that NaN also counts as outside, before any conversion to int.
    if (!(col >= -0.5 && col <= width - 0.5 && row >= -0.5 && row <= height - 0.5))
        return outside;
    const double c = std::floor(col), r = std::floor(row);
    const double fx = col - c, fy = row - r;
    // At col -0.3 both neighbours clamp to column 0, which repeats the edge pixel.
    const int c0 = std::clamp(int(c), 0, width - 1), c1 = std::clamp(int(c) + 1, 0, width - 1);
    const int r0 = std::clamp(int(r), 0, height - 1), r1 = std::clamp(int(r) + 1, 0, height - 1);
    const auto* top = reinterpret_cast<const QRgb*>(picture.constScanLine(r0));
    const auto* bottom = reinterpret_cast<const QRgb*>(picture.constScanLine(r1));
    const QRgb p00 = top[c0], p10 = top[c1], p01 = bottom[c0], p11 = bottom[c1];
    const double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    const auto channel = [&](int shift) {
        const double v = w00 * ((p00 >> shift) & 0xff) + w10 * ((p10 >> shift) & 0xff) +
                         w01 * ((p01 >> shift) & 0xff) + w11 * ((p11 >> shift) & 0xff);
        // The weights sum to 1, so the rounded value stays within 0 to 255 and needs no mask.
        return static_cast<unsigned>(v + 0.5);
    };
    return 0xff000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace wl
