/*
 * Turns the JSON text into a SampleDescription, checking values on the way so that the model
 * builder can rely on them. parseDescription walks the root object and hands each section to its
 * own parser, which reads members through small typed helpers. A helper that meets a bad value
 * throws Invalid with the place in the document, and parseDescription turns that into the error
 * text. The first problem found ends the parse, so no partly filled description is handed out.
 */
#include "sample_description.h"

#include "text/cp932.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace sample {
namespace {

// Carries the message for a refused value up to parseDescription, which catches this type alone;
// other exceptions pass through it.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message travels as UTF-8 in what() and is read back as UTF-8, so Japanese names quoted in it
// survive.
[[noreturn]] void fail(const QString& where, const QString& what) {
    throw Invalid((where + QStringLiteral(": ") + what).toStdString());
}

QJsonValue member(const QJsonObject& object, const char* name, const QString& where) {
    const QJsonValue value = object.value(QLatin1String(name));
    // Undefined means the key is absent. A key holding null is still present and is left to the
    // type check of the caller.
    if (value.isUndefined())
        fail(where, QStringLiteral("missing \"%1\"").arg(QLatin1String(name)));
    return value;
}

double number(const QJsonObject& object, const char* name, const QString& where) {
    const QJsonValue value = member(object, name, where);
    if (!value.isDouble())
        fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(name)));
    return value.toDouble();
}

// A whole number within [low, high]; anything else is refused before it is converted.
int integer(const QJsonObject& object, const char* name, const QString& where, int low, int high) {
    const double value = number(object, name, where);
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. Written as a negation, the test would refuse NaN too. With limits 1 to 10, both
    // 2.5 and 11 are refused while 2.0 passes as 2.
    if (!(value >= low && value <= high) || value != std::floor(value))
        fail(where, QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                        .arg(QLatin1String(name))
                        .arg(low)
                        .arg(high));
    return static_cast<int>(value);
}

QString text(const QJsonObject& object, const char* name, const QString& where) {
    const QJsonValue value = member(object, name, where);
    if (!value.isString())
        fail(where, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(name)));
    return value.toString();
}

GeoPoint point(const QJsonValue& value, const QString& where) {
    // A value that is not an array converts to an empty one, so it fails the size test and gets
    // the same message as a pair of the wrong length.
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        fail(where, QStringLiteral("a position is written [longitude, latitude]"));
    const GeoPoint p{pair[0].toDouble(), pair[1].toDouble()};
    if (!(std::abs(p.lon) <= 180 && std::abs(p.lat) <= 90))
        fail(where, QStringLiteral("a position lies outside the globe"));
    return p;
}

// A value that is not an array gives an empty list here, without an error; a caller that needs a
// minimum number of points has to check the size itself, as parseMap does for the land.
QList<GeoPoint> points(const QJsonValue& value, const QString& where) {
    QList<GeoPoint> result;
    for (const QJsonValue& item : value.toArray())
        result.append(point(item, where));
    return result;
}

// "HH:MM" as seconds after midnight; hours from 24 on are the next day.
int clockSeconds(const QString& clock, const QString& where) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto match = pattern.match(clock.trimmed());
    // Minutes stop at 59, but hours may take any two digits: "25:30" gives 25 * 3600 + 30 * 60 =
    // 91800, which is 01:30 on the following day.
    if (!match.hasMatch() || match.captured(2).toInt() > 59)
        fail(where, QStringLiteral("time \"%1\" is not HH:MM").arg(clock));
    return match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60;
}

wl::Colour colour(const QString& name, const QString& where) {
    const QColor c = QColor::fromString(name);
    if (!c.isValid())
        fail(where, QStringLiteral("\"%1\" is not a colour").arg(name));
    // Red goes into the lowest byte, the reverse of the order in "#RRGGBB": "#FF8000" becomes
    // 0x0080FF.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Japanese texts go into CP932 record fields; a character that field cannot hold is refused here.
void requireCp932(const QString& value, int maxBytes, const QString& where) {
    // The limit counts encoded bytes, not characters, and a kanji takes two of them in CP932. An
    // empty result means the text cannot be encoded. Passing this check is also what lets later
    // code dereference the result of toCp932 without testing it.
    const auto length = wl::cp932Length(value);
    if (!length)
        fail(where, QStringLiteral("\"%1\" has a character CP932 cannot hold").arg(value));
    if (*length > maxBytes)
        fail(where, QStringLiteral("\"%1\" is longer than %2 bytes").arg(value).arg(maxBytes));
}

// Fills the one style that buildSampleModel copies into each slip record. The limits given to
// integer keep the values well inside uint16_t, so the casts lose nothing.
wl::TextStyle parseStyle(const QJsonObject& o) {
    const QString where = QStringLiteral("slipStyle");
    wl::TextStyle s{};
    s.textColor = colour(text(o, "textColor", where), where);
    s.backColor = colour(text(o, "backColor", where), where);
    s.frameColor = colour(text(o, "frameColor", where), where);
    s.fontPointSize = static_cast<uint16_t>(integer(o, "pointSize", where, 7, 36));
    s.fontBold = member(o, "bold", where).toBool() ? 1 : 0;
    const QString face = text(o, "face", where);
    // Must stay ahead of the store below, which dereferences the conversion result unchecked.
    requireCp932(face, 31, where);
    wl::storeCp932Field(s.fontFace, sizeof s.fontFace, *wl::toCp932(face));
    s.textAlign = static_cast<uint16_t>(integer(o, "align", where, 0, 2));
    s.margin = static_cast<uint16_t>(integer(o, "margin", where, 1, 25));
    s.wordWrap = member(o, "wordWrap", where).toBool() ? 1 : 0;
    s.squareFrame = member(o, "squareFrame", where).toBool() ? 1 : 0;
    s.frameWidth = static_cast<uint16_t>(integer(o, "frameWidth", where, 0, 5));
    return s;
}

// Reads the extent first, then the shapes drawn on it. Islands, roads and places may be left out,
// since a missing key converts to an empty array; the land outline is required.
MapDescription parseMap(const QJsonObject& o) {
    const QString where = QStringLiteral("map");
    MapDescription m;
    m.title = text(o, "title", where);
    m.widthPixels = integer(o, "widthPixels", where, 100, 4000);
    m.lonLeft = number(o, "lonLeft", where);
    m.lonRight = number(o, "lonRight", where);
    m.latTop = number(o, "latTop", where);
    m.latBottom = number(o, "latBottom", where);
    // Both spans must be greater than zero because MapProjection divides by them. Equal edges are
    // refused along with swapped ones, so an extent whose left edge is east of its right edge, as
    // across the 180 degree line, cannot be described.
    if (!(m.lonRight > m.lonLeft) || !(m.latTop > m.latBottom) || m.latTop > 85 || m.latBottom < -85)
        fail(where, QStringLiteral("the map extent is not usable"));
    m.land = points(member(o, "land", where), where + QStringLiteral(".land"));
    if (m.land.size() < 3)
        fail(where, QStringLiteral("the land outline needs at least three points"));
    for (const QJsonValue& v : o.value(QLatin1String("islands")).toArray()) {
        const QJsonObject i = v.toObject();
        m.islands.append(
            {text(i, "name", where), point(member(i, "at", where), where), number(i, "radiusMeters", where)});
    }
    for (const QJsonValue& v : o.value(QLatin1String("roads")).toArray()) {
        const QJsonObject r = v.toObject();
        // A road without "tunnel" counts as an open one, since the missing value converts to
        // false.
        m.roads.append({text(r, "name", where), r.value(QLatin1String("tunnel")).toBool(),
                        points(member(r, "points", where), where)});
    }
    for (const QJsonValue& v : o.value(QLatin1String("places")).toArray()) {
        const QJsonObject p = v.toObject();
        m.places.append(
            {text(p, "name", where), point(member(p, "at", where), where), text(p, "size", where)});
    }
    return m;
}

// Reads one layer in two passes: the first parses each node by itself, the second compares the
// times along the route. The index serves only to name the place in error messages.
LayerDescription parseLayer(const QJsonObject& o, int index) {
    const QString where = QStringLiteral("layers[%1]").arg(index);
    LayerDescription layer;
    layer.name = text(o, "name", where);
    requireCp932(layer.name, 100, where);
    layer.icon = text(o, "icon", where);
    layer.frames = o.contains(QLatin1String("frames")) ? integer(o, "frames", where, 1, 10) : 1;
    const QJsonArray nodes = member(o, "nodes", where).toArray();
    for (int n = 0; n < nodes.size(); ++n) {
        const QString nodeWhere = where + QStringLiteral(".nodes[%1]").arg(n);
        const QJsonObject no = nodes[n].toObject();
        NodeDescription node;
        node.at = point(member(no, "at", nodeWhere), nodeWhere);
        if (no.contains(QLatin1String("time"))) {
            // A single time gives a list of one part, so first and last are the same and arrival
            // equals departure. "10:00-10:30" gives 36000 and 37800.
            const QStringList parts = text(no, "time", nodeWhere).split(QLatin1Char('-'));
            if (parts.size() > 2)
                fail(nodeWhere, QStringLiteral("a stay is written HH:MM-HH:MM"));
            node.timed = true;
            node.arrival = clockSeconds(parts.first(), nodeWhere);
            node.departure = clockSeconds(parts.last(), nodeWhere);
            // A stay across midnight has to keep counting hours: "23:50-24:10" is 85800 to 87000
            // and passes, while "23:50-00:10" is refused here.
            if (node.departure < node.arrival)
                fail(nodeWhere, QStringLiteral("departure before arrival"));
        }
        if (no.contains(QLatin1String("slip"))) {
            node.slip = text(no, "slip", nodeWhere);
            requireCp932(node.slip, 1000, nodeWhere);
        }
        layer.nodes.append(node);
    }
    // The size is tested first because first() and last() must not be called on an empty list. The
    // timed first node matters later too, as its departure becomes the layer's base time.
    if (layer.nodes.size() < 2 || !layer.nodes.first().timed || !layer.nodes.last().timed)
        fail(where, QStringLiteral("a layer needs at least two nodes, the first and the last with a time"));
    int last = layer.nodes.first().departure;
    for (int n = 1; n < layer.nodes.size(); ++n) {
        const NodeDescription& node = layer.nodes[n];
        // Untimed nodes leave last alone, so the next timed node is compared with the latest timed
        // one before it.
        if (!node.timed)
            continue;
        // A time equal to the layer's start would be stored as 0 seconds, which reads as "no time".
        if (node.arrival <= last)
            fail(where + QStringLiteral(".nodes[%1]").arg(n),
                 QStringLiteral("times must increase along the route"));
        // The next arrival must be later than this departure: after a stay of 10:00-10:30 a node
        // at 10:30 is refused and one at 10:31 passes.
        last = node.departure;
    }
    return layer;
}

FreeSlipDescription parseFreeSlip(const QJsonObject& o, int index) {
    const QString where = QStringLiteral("freeSlips[%1]").arg(index);
    FreeSlipDescription slip;
    slip.at = point(member(o, "at", where), where);
    slip.text = text(o, "text", where);
    requireCp932(slip.text, 1000, where);
    // Size and caption place are required only with a picture. A text slip keeps their zero
    // defaults, its size being measured from the text when the model is built.
    if (o.contains(QLatin1String("picture"))) {
        slip.picture = text(o, "picture", where);
        slip.width = integer(o, "width", where, 8, 1000);
        slip.height = integer(o, "height", where, 8, 1000);
        slip.captionPlace = integer(o, "captionPlace", where, 0, 2);
    }
    return slip;
}

} // namespace

// Leaves error untouched on success, so callers should test the returned optional and not the
// text.
std::optional<SampleDescription> parseDescription(const QByteArray& json, QString& error) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull() || !document.isObject()) {
        error = QStringLiteral("not a JSON object: %1 at offset %2")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return std::nullopt;
    }
    try {
        const QJsonObject root = document.object();
        SampleDescription d;
        d.date = QDate::fromString(text(root, "date", QStringLiteral("root")), Qt::ISODate);
        if (!d.date.isValid())
            fail(QStringLiteral("root"), QStringLiteral("\"date\" is not YYYY-MM-DD"));
        // A "map" that is not an object converts to an empty one, and the failure then names the
        // first member missing from it. The same holds for "slipStyle" and for each layer and free
        // slip.
        d.map = parseMap(member(root, "map", QStringLiteral("root")).toObject());
        d.slipStyle = parseStyle(member(root, "slipStyle", QStringLiteral("root")).toObject());
        const QJsonArray layers = member(root, "layers", QStringLiteral("root")).toArray();
        for (int i = 0; i < layers.size(); ++i)
            d.layers.append(parseLayer(layers[i].toObject(), i));
        const QJsonArray slips = root.value(QLatin1String("freeSlips")).toArray();
        for (int i = 0; i < slips.size(); ++i)
            d.freeSlips.append(parseFreeSlip(slips[i].toObject(), i));
        if (d.layers.isEmpty())
            fail(QStringLiteral("root"), QStringLiteral("no layers"));
        return d;
    } catch (const Invalid& invalid) {
        error = QString::fromStdString(invalid.what());
        return std::nullopt;
    }
}

} // namespace sample
