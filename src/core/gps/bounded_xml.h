#pragma once
// The XML side every XML track reader shares (GPX, TCX, KML): a stream read token by token within
// bounds that keep a hostile file's memory small (one token's bytes, the nesting depth), asking
// between tokens whether to go on, and stopping at the first refusal with the line at fault.
#include "gps/track_file_reader.h"
#include "text/result.h"

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <functional>

namespace wl {

// Bounds that real files never meet.
constexpr qint64 kMaxXmlTokenBytes = 1 << 20; // one element, text or comment
constexpr int kMaxXmlDepth = 64;              // nesting of elements

// Hands the XML reader at most an allowance of bytes between two marks, so that no single token (a
// text, an element with its attributes, a comment) can grow without bound inside the reader; past
// that it ends the stream and says so.
class TokenBoundDevice final : public QIODevice {
public:
    explicit TokenBoundDevice(QIODevice& source);

    // A token has been read: the next one starts a fresh allowance of so many bytes.
    void mark(qint64 allowance = kMaxXmlTokenBytes) {
        sinceMark_ = 0;
        allowance_ = allowance;
    }
    bool exceeded() const { return exceeded_; }
    // The allowance that was exceeded.
    qint64 allowance() const { return allowance_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    qint64 sinceMark_ = 0;
    qint64 allowance_ = kMaxXmlTokenBytes;
    bool exceeded_ = false;
};

// One stream of XML read through a TokenBoundDevice. Every token passes through next(), which keeps
// the nesting depth, the token allowance and the question whether to go on; a refusal stops the XML
// reader at once and is what failure() then returns. Element names are compared by their local
// names, as the readers match them.
class BoundedXmlReader {
public:
    BoundedXmlReader(QIODevice& device, TrackReading& reading);

    // The next token, of at most allowance bytes; false at the end, at an error or after a refusal.
    bool next(qint64 allowance = kMaxXmlTokenBytes);
    // As QXmlStreamReader::readNextStartElement: true at a child's start, false at the end of the
    // element being read (or at an error).
    bool nextStartElement();
    // The rest of the element just started, its children included.
    void skipElement();
    // The text of the element just started, its children skipped; beyond maxChars the rest is dropped.
    QString elementText(int maxChars);
    // The text of the element just started, handed to take piece by piece as the XML reader gives
    // it (a long list of coordinates, whole in one piece unless comments cut it): each piece may
    // take up to allowance bytes of the file. take gets the piece and the line it starts on, and
    // returns false to stop (having refused). Children are skipped.
    bool readLongText(qint64 allowance, const std::function<bool(QStringView, qint64 line)>& take);

    // Stops the reading: why (one line naming the line at fault) becomes the refusal; an empty why
    // is a quiet stop (the user cancelled).
    void refuse(const QString& why);
    // Takes one point from the budget of the replay's readings; refuses at line at when none is left.
    bool takePoint(const QString& at);
    // Why the reading stopped: a refusal, a token past its allowance, or the XML reader's own error;
    // success when none of them happened.
    Result failure() const;
    bool ok() const { return refusal_.ok() && !xml_.hasError(); }

    QString line() const { return QString::number(xml_.lineNumber()); }
    qint64 lineNumber() const { return xml_.lineNumber(); }
    bool isNamed(const char* localName) const { return xml_.name() == QLatin1String(localName); }
    QXmlStreamAttributes attributes() const { return xml_.attributes(); }

private:
    TokenBoundDevice bounded_;
    QXmlStreamReader xml_;
    TrackReading& reading_;
    Result refusal_ = Result::success();
    int depth_ = 0;
    int ticks_ = 0;
};

} // namespace wl
