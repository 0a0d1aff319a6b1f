/*
 * Pulls XML from a device one token at a time while limiting the bytes fetched per token, the
 * nesting depth and the number of points. Bytes pass from the source through the counting device
 * into the stream reader, and the reading loops here advance only through next(), which applies
 * the limits. A false from next() can mean the end of the document or a stop, so failure() has to
 * be asked which it was.
 */
#include "gps/bounded_xml.h"

#include "gps/track_text.h"
#include "text/string_table.h"

namespace wl {

TokenBoundDevice::TokenBoundDevice(QIODevice& source) : source_(source) {
    // Unbuffered, so that QIODevice does not read ahead by itself and the count holds only what
    // the XML reader asked for.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TokenBoundDevice::readData(char* data, qint64 maxSize) {
    if (sinceMark_ >= allowance_) {
        // A source that ends exactly at the allowance is a normal end (0); only bytes still
        // waiting make it an error (-1).
        exceeded_ = !source_.atEnd();
        return exceeded_ ? -1 : 0;
    }
    const qint64 read = source_.read(data, std::min(maxSize, allowance_ - sinceMark_));
    if (read > 0)
        sinceMark_ += read;
    return read;
}

BoundedXmlReader::BoundedXmlReader(QIODevice& device, TrackReading& reading)
    : bounded_(device), xml_(&bounded_), reading_(reading) {}

void BoundedXmlReader::refuse(const QString& why) {
    // The first refusal wins; an empty reason becomes a quiet failure, as when goOn asks to stop.
    if (refusal_.ok())
        refusal_ = why.isEmpty() ? Result::quietFailure() : refusedTrackFile(why);
    xml_.raiseError(why);
}

bool BoundedXmlReader::next(qint64 allowance) {
    if (!refusal_.ok())
        return false;
    bounded_.mark(allowance);
    xml_.readNext();
    if (xml_.hasError())
        return false;
    if (xml_.isStartElement() && ++depth_ > kMaxXmlDepth) {
        refuse(stringText(strings::kGpsTooDeep).arg(line()).arg(kMaxXmlDepth));
        return false;
    }
    if (xml_.isEndElement())
        --depth_;
    if (++ticks_ % kTrackGoOnInterval == 0 && reading_.goOn && !reading_.goOn()) {
        refuse({});
        return false;
    }
    return !xml_.atEnd();
}

bool BoundedXmlReader::nextStartElement() {
    while (next()) {
        if (xml_.isStartElement())
            return true;
        if (xml_.isEndElement())
            return false;
    }
    return false;
}

// Recurses once per nested level; the depth limit in next() keeps the stack bounded.
void BoundedXmlReader::skipElement() {
    while (nextStartElement())
        skipElement();
}

QString BoundedXmlReader::elementText(int maxChars) {
    QString text;
    while (next()) {
        // Text past maxChars is still read but dropped: with maxChars 5, "abc" then "defg" gives
        // "abcde".
        if (xml_.isCharacters() && text.size() < maxChars)
            text += xml_.text().left(maxChars - text.size());
        else if (xml_.isStartElement())
            skipElement();
        else if (xml_.isEndElement())
            break;
    }
    return text;
}

bool BoundedXmlReader::readLongText(qint64 allowance,
                                    const std::function<bool(QStringView, qint64 line)>& take) {
    // Noted before each token is read, so take gets the line where the text starts, not where it
    // ends.
    qint64 line = lineNumber();
    while (next(allowance)) {
        if (xml_.isCharacters()) {
            if (!take(xml_.text(), line))
                return false;
        } else if (xml_.isStartElement()) {
            skipElement();
        } else if (xml_.isEndElement()) {
            return ok();
        }
        line = lineNumber();
    }
    return false;
}

bool BoundedXmlReader::takePoint(const QString& at) {
    if (reading_.pointsLeft <= 0) {
        refuse(stringText(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        return false;
    }
    --reading_.pointsLeft;
    return true;
}

Result BoundedXmlReader::failure() const {
    // The order matters: a refusal and an exceeded allowance also surface as XML errors, which
    // would hide the real cause.
    if (!refusal_.ok())
        return refusal_;
    if (bounded_.exceeded())
        return refusedTrackFile(stringText(strings::kGpsTokenTooLong).arg(line()).arg(bounded_.allowance()));
    if (xml_.hasError())
        return refusedTrackFile(stringText(strings::kGpsXmlUnreadable).arg(line(), xml_.errorString()));
    return Result::success();
}

} // namespace wl
