/*
 * Converts a parsed description into the records and encoded pictures of the route data. Positions
 * go through one MapProjection, which also fixes the size of the painted background, so nodes and
 * slips line up with the map. Layers, nodes and slips refer to each other by index: a node holds
 * the number of its layer and of its slip, while icons and slipPictures run parallel to layers and
 * slips. The description must have passed parseDescription, because texts are converted to CP932
 * here without another check.
 */
#include "sample_model.h"

#include "icon_painter.h"
#include "imaging/picture_draw.h"
#include "map_painter.h"
#include "map_projection.h"
#include "text/cp932.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageWriter>
#include <cmath>
#include <cstring>

namespace sample {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kIconDrawSize = 24;

// Returns an empty array when the writer fails. A negative quality leaves the format's default in
// place.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// OLE Automation date of a day's midnight: days since 1899-12-30.
double oleDate(const QDate& day) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(day));
}

// The size a text slip takes in the view: lines measured with the slip's font at 96 dpi.
QSize textSlipSize(const QString& text, const wl::TextStyle& style) {
    const QFont font = wl::makeFont(wl::fromCp932Field(style.fontFace, sizeof style.fontFace),
                                    style.fontPointSize, style.fontBold != 0, 96);
    const QFontMetrics fm(font);
    int widest = 0;
    int height = 0;
    for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        widest = std::max(widest, fm.horizontalAdvance(line));
        height += fm.height();
    }
    // Halving before doubling makes both sides even: with margin 5 and a widest line of 101 pixels
    // the width is 2 * (5 + 10 + 50) = 130.
    return {2 * (style.margin + 10 + widest / 2), 2 * (style.margin + height / 2)};
}

// Right and bottom are stored as left plus width and top plus height, one past the last pixel.
// QRect::right() would give one less, so it is not used.
wl::SlipRecord makeSlip(const QString& text, const QRect& rect, const wl::TextStyle& style) {
    wl::SlipRecord slip{};
    slip.rect[0] = rect.left();
    slip.rect[1] = rect.top();
    slip.rect[2] = rect.left() + rect.width();
    slip.rect[3] = rect.top() + rect.height();
    wl::storeCp932Field(slip.text, sizeof slip.text, *wl::toCp932(text));
    // Stays -1 even for a slip that belongs to a node; the link is recorded in the node's own slip
    // field.
    slip.node = -1;
    slip.pictureTransparentColor = wl::kNoColour;
    slip.style = style;
    return slip;
}

} // namespace

// Appends to the lists in model without clearing them, so it has to be given an empty one. After a
// failure the model keeps whatever was added up to that point and should be dropped.
bool buildSampleModel(const SampleDescription& d, SampleModel& model, QString& error) {
    const MapProjection projection(d.map);
    const QSize mapSize = projection.size();
    const QRect mapRect(QPoint(0, 0), mapSize);

    model.background = encode(paintMap(d.map, projection), "jpeg", 90);
    if (model.background.isEmpty()) {
        error = QStringLiteral("the map could not be encoded as JPEG");
        return false;
    }
    wl::MapSettings& map = model.map;
    map = wl::MapSettings{};
    map.zoom = 1.0f;
    map.hasBackground = 1;
    // Has to be the size of the encoded JPEG, since the file holds no other length for the
    // background.
    map.backgroundDataSize = static_cast<int32_t>(model.background.size());
    map.mapWidth = mapSize.width();
    map.mapHeight = mapSize.height();
    map.mapRealWidth = static_cast<int32_t>(std::lround(projection.realWidthMetres()));
    map.mapRealHeight = static_cast<int32_t>(std::lround(projection.realHeightMetres()));
    map.lonLeft = static_cast<float>(d.map.lonLeft);
    map.lonRight = static_cast<float>(d.map.lonRight);
    map.latTop = static_cast<float>(d.map.latTop);
    map.latBottom = static_cast<float>(d.map.latBottom);

    const double day = oleDate(d.date);
    for (int li = 0; li < d.layers.size(); ++li) {
        const LayerDescription& layer = d.layers[li];
        const QImage icon = paintIcon(layer.icon, layer.frames);
        if (icon.isNull()) {
            error = QStringLiteral("layers[%1]: unknown icon \"%2\"").arg(li).arg(layer.icon);
            return false;
        }
        model.icons.append(encode(icon, "bmp"));

        wl::LayerRecord record{};
        record.frameCount = layer.frames;
        record.shown = 1;
        // A stay at the first node shrinks to its departure: with 09:00-09:10 the layer starts at
        // 09:10. The parser guarantees that this node exists and is timed.
        const int start = layer.nodes.first().departure;
        // The time of day is the fraction of the date value: day 45000 with a start of 32400
        // seconds gives 45000.375. A start past 24:00 simply runs into the next day.
        record.baseTime = wl::TimeValue{day + start / kSecondsPerDay, 0};
        wl::storeCp932Field(record.name, sizeof record.name, *wl::toCp932(layer.name));
        record.rotateWithHeading = layer.icon == QLatin1String("gull") ? 2 : 1;
        // White is the colour treated as see-through, the same one paintPreview masks out of the
        // icon.
        record.transparentColor = 0xFFFFFF;
        record.iconDataSize = static_cast<int32_t>(model.icons.last().size());
        record.imageWidth = static_cast<uint16_t>(icon.width());
        record.imageHeight = static_cast<uint16_t>(icon.height());
        record.drawWidth = kIconDrawSize;
        record.drawHeight = kIconDrawSize;
        model.layers.push_back(record);

        for (int ni = 0; ni < layer.nodes.size(); ++ni) {
            const NodeDescription& node = layer.nodes[ni];
            const QPoint at = projection.toPixel(node.at).toPoint();
            // Pixels run from 0 to width - 1, so on a map 800 wide a node exactly on the right
            // edge projects to 800 and is refused. The bottom edge behaves alike.
            if (!mapRect.contains(at)) {
                error = QStringLiteral("layers[%1].nodes[%2] lies outside the map").arg(li).arg(ni);
                return false;
            }
            wl::NodeRecord record{};
            record.layer = static_cast<uint16_t>(li);
            record.slip = -1;
            record.x = at.x();
            record.y = at.y();
            // The first node is the layer's base time; untimed nodes carry 0 in both fields.
            if (node.timed && ni > 0) {
                // Times become offsets from the layer's start: with a start of 32400, a stay from
                // 33000 to 33600 is stored as 600 and 1200. The parser requires later times to
                // increase, so a timed node never gets arrival 0.
                record.arrivalSeconds = node.arrival - start;
                record.departureSeconds = node.departure - start;
            }
            if (!node.slip.isEmpty()) {
                // The index is taken before the slip is appended, so it is the place the new
                // record will occupy.
                record.slip = static_cast<int32_t>(model.slips.size());
                const QSize size = textSlipSize(node.slip, d.slipStyle);
                // Stored in map pixels up-left of the node; the import places it beside its node.
                const QRect rect(QPoint(std::max(0, at.x() - 100 - size.width()),
                                        std::max(0, at.y() - 100 - size.height())),
                                 size);
                model.slips.push_back(makeSlip(node.slip, rect, d.slipStyle));
                // The empty entry keeps slipPictures in step with slips; without it, later
                // pictures would sit at the wrong index.
                model.slipPictures.append(QByteArray());
            }
            model.nodes.push_back(record);
        }
    }

    // Free slips follow the ones attached to nodes, so the indexes already stored in the nodes
    // stay valid. Here the given position is the slip's top-left corner, and only that corner must
    // lie on the map.
    for (int si = 0; si < d.freeSlips.size(); ++si) {
        const FreeSlipDescription& free = d.freeSlips[si];
        const QPoint at = projection.toPixel(free.at).toPoint();
        if (!mapRect.contains(at)) {
            error = QStringLiteral("freeSlips[%1] lies outside the map").arg(si);
            return false;
        }
        if (free.picture.isEmpty()) {
            model.slips.push_back(
                makeSlip(free.text, QRect(at, textSlipSize(free.text, d.slipStyle)), d.slipStyle));
            model.slipPictures.append(QByteArray());
            continue;
        }
        const QImage picture = paintSlipPicture(free.picture, free.width, free.height);
        if (picture.isNull()) {
            error = QStringLiteral("freeSlips[%1]: unknown picture \"%2\"").arg(si).arg(free.picture);
            return false;
        }
        const QByteArray bytes = encode(picture, "jpeg", 92);
        wl::SlipRecord slip = makeSlip(free.text, QRect(at, picture.size()), d.slipStyle);
        // This flag makes writeRouteDataFile append the picture, so it has to be set together with
        // the size and the bytes.
        slip.hasPicture = 1;
        slip.pictureDataSize = static_cast<int32_t>(bytes.size());
        slip.captionPlace = static_cast<int16_t>(free.captionPlace);
        model.slips.push_back(slip);
        model.slipPictures.append(bytes);
    }
    // Checked on the totals at the end, because slips come from nodes as well as from the free
    // list.
    if (model.layers.size() > 1000 || model.nodes.size() > 10000 || model.slips.size() > 1000) {
        error = QStringLiteral("more records than the program accepts");
        return false;
    }
    return true;
}

} // namespace sample
