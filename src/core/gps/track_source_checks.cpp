/*
 * Answers questions about a typed zone name or tile source without opening a file, and works out a
 * picture's outer corners from its world file numbers.
 */
#include "gps/track_source_checks.h"

#include <array>

namespace wl {

std::optional<QTimeZone> timeZoneNamed(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QTimeZone zone(trimmed.toUtf8());
    return zone.isValid() ? std::optional(zone) : std::nullopt;
}

bool isMbtilesPath(const QString& source) {
    return source.trimmed().endsWith(QLatin1String(".mbtiles"), Qt::CaseInsensitive);
}

ProjectedCorners pictureCorners(const MapGeoreference& reference) {
    const std::array<double, 6>& w = reference.worldFile; // A, D, B, E, C, F
    const auto at = [&w](double col, double row) {
        return std::pair(w[0] * col + w[2] * row + w[4], w[1] * col + w[3] * row + w[5]);
    };
    // Whole numbers name pixel centres, so the outer edges lie half a pixel out: for a width of
    // 100, columns -0.5 and 99.5.
    const auto [left, top] = at(-0.5, -0.5);
    const auto [right, bottom] = at(reference.size.width() - 0.5, reference.size.height() - 0.5);
    return ProjectedCorners{left, top, right, bottom};
}

} // namespace wl
