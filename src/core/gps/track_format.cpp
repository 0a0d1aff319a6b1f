#include "gps/track_format.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <algorithm>

namespace wl {
namespace {

bool isFit(const QByteArray& head) {
    const int headerSize = head.isEmpty() ? 0 : static_cast<unsigned char>(head[0]);
    return (headerSize == 12 || headerSize == 14) && head.size() >= headerSize && head.mid(8, 4) == ".FIT";
}

QByteArray withoutUtf8Mark(const QByteArray& head) {
    return head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
}

bool isXml(const QByteArray& head) {
    return withoutUtf8Mark(head).trimmed().startsWith('<') ||
           head.startsWith(QByteArrayLiteral("\xFF\xFE<\0")) ||
           head.startsWith(QByteArrayLiteral("\xFE\xFF\0<"));
}

// The root element's local name; empty when the head ends before it.
QString xmlRootName(const QByteArray& head) {
    QXmlStreamReader xml(head);
    while (!xml.atEnd() && !xml.hasError())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    return {};
}

TrackFormat xmlFormat(const QByteArray& head) {
    const QString root = xmlRootName(head);
    if (root == QLatin1String("TrainingCenterDatabase"))
        return TrackFormat::Tcx;
    if (root == QLatin1String("kml"))
        return TrackFormat::Kml;
    return TrackFormat::Gpx;
}

// The lines of the head (LF, CRLF or a lone CR ends them), the last (perhaps cut) one left out unless
// it is the only one.
QList<QByteArray> headLines(QByteArray text) {
    text.replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    if (lines.size() > 1)
        lines.removeLast();
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

bool isIgc(const QList<QByteArray>& lines) {
    if (lines.isEmpty() || !lines.first().startsWith('A'))
        return false;
    for (const QByteArray& line : lines)
        if (line.startsWith("HFDTE"))
            return true;
    return false;
}

// "$GPRMC,...", "$GNGGA,...": a talker and a sentence name, then a comma.
bool isNmeaSentence(const QByteArray& line) {
    return line.size() > 6 && line[0] == '$' && line[6] == ',';
}

// Most lines are sentences: a log may start in the middle of one (a capture begun while the receiver
// was writing) or with a line of the logging program's own.
bool isNmea(const QList<QByteArray>& lines) {
    const auto sentences = std::count_if(lines.begin(), lines.end(), isNmeaSentence);
    return sentences > 0 && 2 * sentences >= lines.size();
}

} // namespace

TrackFormat trackFormatOf(const QByteArray& head) {
    if (isFit(head))
        return TrackFormat::Fit;
    if (head.startsWith("PK\x03\x04"))
        return TrackFormat::Kmz;
    if (isXml(head))
        return xmlFormat(head);
    const QByteArray text = withoutUtf8Mark(head);
    const QByteArray trimmed = text.trimmed();
    if (trimmed.startsWith('{'))
        return TrackFormat::GeoJson;
    const QList<QByteArray> lines = headLines(text);
    if (isIgc(lines))
        return TrackFormat::Igc;
    if (isNmea(lines))
        return TrackFormat::Nmea;
    return TrackFormat::Csv;
}

TrackFormat trackFormatOf(QIODevice& device) {
    return trackFormatOf(device.peek(kTrackFormatHeadBytes));
}

} // namespace wl
