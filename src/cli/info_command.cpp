// wayloom-cli info FILE: the model after loading FILE, as one JSON object.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "text/cp932.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace wl::cli {
namespace {

// A JSON writer that keeps members in the order they are written.
class JsonOut {
public:
    // Opens an object or an array. It counts as an item of the enclosing level, so it may need a
    // comma before it; setting first_ afterwards keeps a comma away from its own first member. The
    // caller must close it with the matching bracket.
    JsonOut& begin(char bracket) {
        separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    // Does not call separate, because JSON allows no comma before a closing bracket. Clearing
    // first_ makes the next sibling start with a comma, even when the container just closed was
    // empty.
    JsonOut& end(char bracket) {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    // Must be followed by exactly one value, null, size or begin; a second key straight after it
    // would give invalid JSON.
    JsonOut& key(const char* name) {
        separate();
        appendString(QString::fromLatin1(name));
        out_ += ':';
        first_ = true; // the value follows without a comma
        return *this;
    }
    // Callers cast their integers to qint64: a plain int would convert equally well to qint64,
    // double and float, and the call would be ambiguous.
    JsonOut& value(qint64 v) {
        separate();
        out_ += QByteArray::number(v);
        return *this;
    }
    // Double and float stay separate overloads so that each is printed at its own precision: a
    // float 0.1 comes out as 0.1, not with the extra digits it gains when widened to double.
    JsonOut& value(double v) { return number(v); }
    JsonOut& value(float v) { return number(v); }
    JsonOut& value(const QString& text) {
        separate();
        appendString(text);
        return *this;
    }
    JsonOut& null() {
        separate();
        out_ += "null";
        return *this;
    }
    // Writes [width,height], for example [640,480], or null for a picture without an image, so the
    // key is present either way.
    JsonOut& size(const Picture& picture) {
        const QSize s = pictureSizeInPixels(picture);
        if (!picture.hasImage())
            return null();
        begin('[').value(qint64(s.width())).value(qint64(s.height()));
        return end(']');
    }
    const QByteArray& text() const { return out_; }

private:
    // Called before each item. Writing key a, value 1, key b, value 2 in an object gives
    // {"a":1,"b":2}: the comma before b comes from first_ being false after the value 1.
    void separate() {
        if (!first_)
            out_ += ',';
        first_ = false;
    }
    // Shortest text that reads back as the same value; a value JSON cannot hold is null.
    template <typename T> JsonOut& number(T v) {
        separate();
        // Infinity and NaN have no JSON number form, and to_chars would write them as words that
        // break the document.
        if (!std::isfinite(v)) {
            out_ += "null";
            return *this;
        }
        // to_chars ignores the locale, so the decimal sign is a point everywhere. It adds no
        // terminating zero, which is why the length is taken from result.ptr; the shortest form of
        // a double fits well within 64 bytes.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, int(result.ptr - buffer));
        return *this;
    }
    // Writes the text with its quotes. Quote, backslash and control characters must be escaped, or
    // the string would end early or be invalid JSON.
    void appendString(const QString& text) {
        out_ += '"';
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '"' || u == '\\') {
                out_ += '\\';
                out_ += char(u);
            } else if (u == '\n') {
                out_ += "\\n";
            } else if (u == '\r') {
                out_ += "\\r";
            } else if (u == '\t') {
                out_ += "\\t";
            } else if (u < 0x20) {
                out_ += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
            } else {
                out_ += QString(c).toUtf8();
            }
        }
        out_ += '"';
    }

    QByteArray out_;
    // True while the next item must not get a comma: at the start, after an opening bracket and
    // after a key. One flag is enough for any nesting depth, because closing a container leaves it
    // false for the level outside.
    bool first_ = true;
};

// N is deduced from the array, so the field's own size goes along with it. This needs a real array
// member; a char pointer does not match.
template <std::size_t N> QString field(const char (&text)[N]) {
    return fromCp932Field(text, N);
}

// Writes one whole object as a value, so the caller has to write the key first. The same holds for
// writeMap and writeSettings.
void writeStyle(JsonOut& j, const TextStyle& s) {
    j.begin('{');
    j.key("textColor").value(qint64(s.textColor));
    j.key("fontBold").value(qint64(s.fontBold));
    j.key("fontPointSize").value(qint64(s.fontPointSize));
    j.key("fontFace").value(field(s.fontFace));
    j.key("textAlign").value(qint64(s.textAlign));
    j.key("margin").value(qint64(s.margin));
    j.key("wordWrap").value(qint64(s.wordWrap));
    j.key("backColor").value(qint64(s.backColor));
    j.key("squareFrame").value(qint64(s.squareFrame));
    j.key("frameWidth").value(qint64(s.frameWidth));
    j.key("frameColor").value(qint64(s.frameColor));
    j.end('}');
}

void writeMap(JsonOut& j, const MapSettings& m) {
    j.begin('{');
    j.key("scrollX").value(qint64(m.scrollX));
    j.key("scrollY").value(qint64(m.scrollY));
    // Passed without a cast to keep its fraction; a zoom that is not finite comes out as null.
    j.key("zoom").value(m.zoom);
    j.key("fitToWindow").value(qint64(m.fitToWindow));
    j.key("mainLayer").value(qint64(m.mainLayer));
    j.key("hasBackground").value(qint64(m.hasBackground));
    j.key("backgroundDataSize").value(qint64(m.backgroundDataSize));
    j.key("mapWidth").value(qint64(m.mapWidth));
    j.key("mapHeight").value(qint64(m.mapHeight));
    j.key("mapRealWidth").value(qint64(m.mapRealWidth));
    j.key("mapRealHeight").value(qint64(m.mapRealHeight));
    j.key("lonLeft").value(m.lonLeft);
    j.key("lonRight").value(m.lonRight);
    j.key("latTop").value(m.latTop);
    j.key("latBottom").value(m.latBottom);
    j.end('}');
}

void writeSettings(JsonOut& j, const ReplaySettings& s) {
    j.begin('{');
    j.key("timeSeriesPath").value(field(s.timeSeriesPath));
    j.key("loaded").value(qint64(s.loaded));
    j.key("previousFilePath").value(field(s.previousFilePath));
    j.key("nextFilePath").value(field(s.nextFilePath));
    j.key("playForward").value(qint64(s.playForward));
    j.key("paused").value(qint64(s.paused));
    j.key("totalFrames").value(qint64(s.totalFrames));
    j.key("shownFrame").value(qint64(s.shownFrame));
    j.key("speedDivisor").value(qint64(s.speedDivisor));
    // The four times are written as the stored numbers, not as calendar text, so no precision is
    // lost to a date format.
    j.key("dataFirstTime").value(s.dataFirstTime.date);
    j.key("replayStart").value(s.replayStart.date);
    j.key("replayEnd").value(s.replayEnd.date);
    j.key("dataLastTime").value(s.dataLastTime.date);
    j.key("secondsPerFrame").value(s.secondsPerFrame);
    j.key("timelineColor").value(qint64(s.timelineColor));
    j.key("areaBackColor").value(qint64(s.areaBackColor));
    j.key("dayNightEnabled").value(qint64(s.dayNightEnabled));
    j.key("sunriseMinutes").value(qint64(s.sunriseMinutes));
    j.key("sunsetMinutes").value(qint64(s.sunsetMinutes));
    j.key("showFreeSlips").value(qint64(s.showFreeSlips));
    j.key("showLinkedSlips").value(qint64(s.showLinkedSlips));
    j.key("showLabels").value(qint64(s.showLabels));
    j.key("labelPosition").value(qint64(s.labelPosition));
    j.key("labelDistance").value(qint64(s.labelDistance));
    j.key("trackMainLayer").value(qint64(s.trackMainLayer));
    j.key("endAction").value(qint64(s.endAction));
    // The key stands alone because writeStyle supplies its value; nothing may be written between
    // the two.
    j.key("labelStyle");
    writeStyle(j, s.labelStyle);
    j.end('}');
}

// Builds the whole text in memory from a state it does not change. Members appear in the order of
// the calls below, so moving a call changes the output's order.
QByteArray modelJson(const ReplayState& state, const LoadedFile& loaded) {
    JsonOut j;
    j.begin('{');
    // Every kind other than TimeSeries is reported as wlm.
    j.key("kind").value(loaded.kind == ReplayFileKind::TimeSeries ? QStringLiteral("txa")
                                                                  : QStringLiteral("wlm"));
    j.key("version").value(qint64(loaded.version));
    j.key("map");
    writeMap(j, state.map);
    j.key("settings");
    writeSettings(j, state.settings);

    j.key("layers").begin('[');
    // layerCount bounds the loop, and the same index i picks the record and its picture, so both
    // arrays must stay in step.
    for (int i = 0; i < state.layerCount; ++i) {
        const LayerRecord& l = state.layers[i];
        j.begin('{');
        j.key("name").value(field(l.name));
        j.key("shown").value(qint64(l.shown));
        j.key("baseTime").value(l.baseTime.date);
        j.key("frameCount").value(qint64(l.frameCount));
        j.key("rotateWithHeading").value(qint64(l.rotateWithHeading));
        j.key("transparentColor").value(qint64(l.transparentColor));
        j.key("iconDataSize").value(qint64(l.iconDataSize));
        j.key("imageWidth").value(qint64(l.imageWidth));
        j.key("imageHeight").value(qint64(l.imageHeight));
        j.key("drawWidth").value(qint64(l.drawWidth));
        j.key("drawHeight").value(qint64(l.drawHeight));
        // This is the size of the picture held in memory, next to the sizes stored in the record,
        // so a difference between them shows in the output.
        j.key("picture").size(state.layerPictures[i]);
        j.end('}');
    }
    j.end(']');

    j.key("nodes").begin('[');
    // No index is written: an entry's place in the JSON array is its index in state.nodes.
    for (int k = 0; k < state.nodeCount; ++k) {
        const NodeRecord& n = state.nodes[k];
        j.begin('{');
        j.key("layer").value(qint64(n.layer));
        j.key("slip").value(qint64(n.slip));
        j.key("x").value(qint64(n.x));
        j.key("y").value(qint64(n.y));
        j.key("arrivalSeconds").value(qint64(n.arrivalSeconds));
        j.key("departureSeconds").value(qint64(n.departureSeconds));
        j.end('}');
    }
    j.end(']');

    j.key("slips").begin('[');
    for (int s = 0; s < state.slipCount; ++s) {
        const SlipRecord& r = state.slips[s];
        j.begin('{');
        j.key("node").value(qint64(r.node));
        // The edges go out as a plain array in their stored order, without names.
        j.key("rect").begin('[');
        for (int32_t edge : r.rect)
            j.value(qint64(edge));
        j.end(']');
        j.key("hasPicture").value(qint64(r.hasPicture));
        j.key("pictureDataSize").value(qint64(r.pictureDataSize));
        j.key("captionPlace").value(qint64(r.captionPlace));
        j.key("pictureTransparentColor").value(qint64(r.pictureTransparentColor));
        j.key("text").value(field(r.text));
        // Taken from slipPictures by the slip's own index; null here can stand beside any stored
        // hasPicture value, since the two are read separately.
        j.key("picture").size(state.slipPictures[s]);
        j.end('}');
    }
    j.end(']');

    j.key("background").size(state.backgroundPicture);
    j.end('}');
    // text returns a reference into j, but this function returns by value, so the bytes are copied
    // before j is destroyed.
    return j.text();
}

int runInfo(const QStringList& arguments) {
    CommandLine line("info", "FILE", "Prints the model after loading FILE (.txa or .wlm) as JSON.");
    line.takeInputFile("read");
    if (const auto status = line.parse(arguments))
        return *status;
    ReplayDocument document;
    LoadedFile loaded;
    // nullopt keeps the reproduction time that loading produced. loaded is filled on success, so
    // it must not be used after a false return.
    if (!loadReplay(line.inputFile(), document, ListStyles{}, std::nullopt, &loaded))
        return 1;
    // The JSON is complete before the first byte is written, so a failed load leaves stdout empty.
    const QByteArray json = modelJson(document.state(), loaded) + '\n';
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    // The flush makes a failure to write the buffered rest visible in the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("info", &runInfo, "FILE");

} // namespace
} // namespace wl::cli
