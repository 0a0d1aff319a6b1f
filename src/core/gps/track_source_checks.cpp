#include "gps/track_source_checks.h"

#include <QRegularExpression>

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

bool isTileTemplate(const QString& source) {
    return source.contains(QLatin1String("{z}")) && source.contains(QLatin1String("{x}")) &&
           source.contains(QLatin1String("{y}"));
}

bool isGpsbabelFormatName(const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("^[A-Za-z0-9_]+(,[A-Za-z0-9_]+(=[A-Za-z0-9_.:+-]*)?)*$"));
    return form.match(name).hasMatch();
}

ProjectedCorners pictureCorners(const MapGeoreference& reference) {
    const auto& [a, d, b, e, c, f] = reference.worldFile;
    const auto at = [&](double col, double row) {
        return std::pair(a * col + b * row + c, d * col + e * row + f);
    };
    const auto [left, top] = at(-0.5, -0.5);
    const auto [right, bottom] = at(reference.size.width() - 0.5, reference.size.height() - 0.5);
    return ProjectedCorners{left, top, right, bottom};
}

} // namespace wl
